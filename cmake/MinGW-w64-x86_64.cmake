# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (posix threads, so std::thread and
# std::mutex work): cmake -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KARGOLEK_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KARGOLEK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KARGOLEK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KARGOLEK_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KARGOLEK_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs carry the compiler's runtime (libstdc++, libgcc, winpthread) inside them, so they
# run on a Windows machine, or under wine, without the compiler's DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Built programs run under wine, for the tests.
find_program(KARGOLEK_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(KARGOLEK_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KARGOLEK_WINE})
endif()

# With the Qt that scripts/setup-windows builds (-DKARGOLEK_WINDOWS_QT=<its folder>), the whole
# program is built; Qt's tools (moc, rcc, uic) are the host's own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KARGOLEK_WINDOWS_QT)
if(KARGOLEK_WINDOWS_QT)
    list(APPEND CMAKE_FIND_ROOT_PATH ${KARGOLEK_WINDOWS_QT})
    set(QT_HOST_PATH /usr)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
