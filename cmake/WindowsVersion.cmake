# The version resource of a Windows program: its icon and the version, name and description that
# the Explorer's properties and the Task Manager show, from the project's version.
function(KargolekVersionResource target description)
    get_property(KARGOLEK_RC_ICON GLOBAL PROPERTY KARGOLEK_WINDOWS_ICON)
    set(KARGOLEK_RC_NAME ${target})
    set(KARGOLEK_RC_DESCRIPTION "${description}")
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/version.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
endfunction()
