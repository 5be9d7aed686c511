# Compiles through ccache when it is installed, so that a fresh clone on a machine that built the
# project before compiles only what changed. Paths are hashed relative to the checkout and the
# working folder is left out of the hash, so clones in other folders share the cache.
option(KARGOLEK_CCACHE "Compile through ccache when it is installed" ON)
find_program(KARGOLEK_CCACHE_PROGRAM ccache)
if(KARGOLEK_CCACHE AND KARGOLEK_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
        ${KARGOLEK_CCACHE_PROGRAM})
endif()
