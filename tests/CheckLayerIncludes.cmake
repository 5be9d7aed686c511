# Each layer includes only itself and the layers below it, named from src/ ("core/store/X.h"):
# the core nothing else, the desktop services the core, the terminal tool and the GUI the core and
# the desktop services. A project header named without its layer is an error too.
#   cmake -DSRC_DIR=<src> -P CheckLayerIncludes.cmake
cmake_minimum_required(VERSION 3.25)
set(ALLOWED_core core)
set(ALLOWED_desktop core desktop)
set(ALLOWED_cli core desktop cli)
set(ALLOWED_gui core desktop gui)

if(NOT SRC_DIR)
    message(FATAL_ERROR "SRC_DIR is not set")
endif()

set(violations "")
foreach(layer core desktop cli gui)
    file(GLOB_RECURSE files ${SRC_DIR}/${layer}/*.h ${SRC_DIR}/${layer}/*.cpp)
    foreach(file ${files})
        file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        file(RELATIVE_PATH name ${SRC_DIR} ${file})
        foreach(line ${includes})
            string(REGEX MATCH "\"([^\"/]+)/" ignored "${line}")
            set(target "${CMAKE_MATCH_1}")
            if(target STREQUAL "")
                list(APPEND violations "${name}: ${line} names no layer")
            elseif(NOT target IN_LIST ALLOWED_${layer})
                list(APPEND violations "${name}: ${line} reaches ${target}/ from ${layer}/")
            endif()
        endforeach()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
