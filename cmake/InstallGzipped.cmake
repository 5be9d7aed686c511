find_program(GZIP gzip REQUIRED)

# Installs FILE into DESTINATION compressed as Debian wants manual pages and changelogs: gzip -9
# without a name or a time stamp in the header, so that two builds give the same bytes.
function(KargolekInstallGzipped file destination)
    get_filename_component(name ${file} NAME)
    set(directory ${CMAKE_CURRENT_BINARY_DIR}/gzipped)
    set(gz ${directory}/${name}.gz)
    add_custom_command(OUTPUT ${gz}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${directory}
        COMMAND ${CMAKE_COMMAND} -E copy ${file} ${directory}/${name}
        COMMAND ${GZIP} -9nf ${directory}/${name}
        DEPENDS ${file} VERBATIM)
    string(MAKE_C_IDENTIFIER "gzip_${name}" target)
    add_custom_target(${target} ALL DEPENDS ${gz})
    set_property(GLOBAL APPEND PROPERTY KARGOLEK_INSTALLED_TARGETS ${target})
    install(FILES ${gz} DESTINATION ${destination})
endfunction()
