# The Windows install tree: the programs, the Qt DLLs and plugins they load, the compiler's runtime
# that the Qt DLLs need, Qt's Polish texts and the dictionaries, all in one folder. `cpack` in the
# build folder (scripts/package-windows) makes kargolek-<version>-win64.exe from it with Debian's
# makensis; packaging/windows/make-msi makes the MSI from the same tree.

set(KARGOLEK_WINDOWS_QT "" CACHE PATH "Qt for Windows, as scripts/setup-windows builds it")
set(qt ${KARGOLEK_WINDOWS_QT})

foreach(dll Qt6Core Qt6Gui Qt6Widgets Qt6Network Qt6PrintSupport
            libstdc++-6 libgcc_s_seh-1 libwinpthread-1)
    install(FILES ${qt}/bin/${dll}.dll DESTINATION .)
endforeach()
# Qt looks for its plugins in folders beside the program (qt.conf says so) and reads its Polish
# texts for the standard buttons from translations/.
install(FILES ${qt}/plugins/platforms/qwindows.dll DESTINATION platforms)
install(FILES ${qt}/plugins/styles/qwindowsvistastyle.dll DESTINATION styles)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/qt.conf DESTINATION .)
install(FILES /usr/share/qt6/translations/qtbase_pl.qm DESTINATION translations)
install(FILES data/combo.kgl DESTINATION ${KARGOLEK_INSTALL_DATADIR})

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME kargolek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kargolek")
set(CPACK_PACKAGE_FILE_NAME kargolek-${PROJECT_VERSION}-win64)
# The installer's script is the project's own (packaging/windows/NSIS.template.in): per user by
# default, for all users on request, an upgrade in place with one uninstall entry. The package
# file's name follows the version cpack is given, so that a second cpack run with
# -D CPACK_PACKAGE_VERSION=<next> makes the next version from the same build.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/windows/CPackVersion.cmake)
set(CPACK_NSIS_MUI_ICON ${CMAKE_BINARY_DIR}/src/gui/kargolek.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_BINARY_DIR}/src/gui/kargolek.ico)
set(CPACK_STRIP_FILES ON)

include(CPack)
