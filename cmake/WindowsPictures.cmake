# Qt for Windows is built here without its SVG module: the program's SVG pictures are rendered to
# PNGs (at four times their size, so that they stay sharp when drawn smaller) and the program's
# icon to an .ico, when the build is configured. rsvg-convert and ImageMagick's convert do it.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(IMAGEMAGICK_CONVERT convert REQUIRED)

# Writes a resource file beside the build's PNGs with the same names as `qrc` lists, each .svg
# given as .png, and sets `output` to it.
function(KargolekPngResources qrc output)
    get_filename_component(source_dir ${qrc} DIRECTORY)
    set(png_dir ${CMAKE_CURRENT_BINARY_DIR}/png)
    file(MAKE_DIRECTORY ${png_dir})
    file(STRINGS ${qrc} lines REGEX "<file")
    set(entries "")
    foreach(line ${lines})
        if(NOT line MATCHES "<file( alias=\"([^\"]+)\")?>([^<]+)</file>")
            continue()
        endif()
        set(file "${CMAKE_MATCH_3}")
        set(alias "${CMAKE_MATCH_2}")
        if(NOT alias)
            set(alias "${file}")
        endif()
        string(REGEX REPLACE "\\.svg$" ".png" png ${file})
        string(REGEX REPLACE "\\.svg$" ".png" png_alias ${alias})
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source_dir}/${file})
        execute_process(COMMAND ${RSVG_CONVERT} -z 4 -o ${png_dir}/${png} ${source_dir}/${file}
                        RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "rsvg-convert could not render ${file}")
        endif()
        string(APPEND entries "    <file alias=\"${png_alias}\">png/${png}</file>\n")
    endforeach()
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/kargolek.qrc)
    file(WRITE ${generated}
         "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/res\">\n${entries}"
         "  </qresource>\n</RCC>\n")
    set(${output} ${generated} PARENT_SCOPE)

    # The program's icon, in the sizes the Explorer, the Start menu and the taskbar take.
    set(ico ${CMAKE_CURRENT_BINARY_DIR}/kargolek.ico)
    set(sizes "")
    foreach(size 16 24 32 48 64 128 256)
        execute_process(COMMAND ${RSVG_CONVERT} -w ${size} -h ${size}
                                -o ${png_dir}/icon-${size}.png ${source_dir}/kargolek.svg)
        list(APPEND sizes ${png_dir}/icon-${size}.png)
    endforeach()
    execute_process(COMMAND ${IMAGEMAGICK_CONVERT} ${sizes} ${ico} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "convert could not make the program's icon")
    endif()
    # For the programs' version resources (cmake/WindowsVersion.cmake).
    set_property(GLOBAL PROPERTY KARGOLEK_WINDOWS_ICON ${ico})
endfunction()
