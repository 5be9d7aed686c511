# The Windows installer: the programs, the Qt DLLs and plugins they load, the compiler's runtime
# that the Qt DLLs need, Qt's Polish texts and the dictionaries, all in one folder under Program
# Files. `cpack` in the build folder (scripts/package-windows) makes kargolek-<version>-win64.exe
# with Debian's makensis.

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
set(CPACK_PACKAGE_INSTALL_DIRECTORY Kargolek)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME Kargolek)
set(CPACK_NSIS_DISPLAY_NAME Kargolek)
# makensis makes a 32-bit installer unless told; wine64 runs that one as a silent no-op.
set(CPACK_NSIS_DEFINES "  Target amd64-unicode")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_MUI_ICON ${CMAKE_BINARY_DIR}/src/gui/kargolek.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_BINARY_DIR}/src/gui/kargolek.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME kargolek.exe)
# The Start menu entry starts the program where it is installed, at the top of the folder (CPack's
# own entries would name bin\). The uninstaller removes what was installed and leaves the user's
# data (kept in the user's folder, never under Program Files) with the remembered password; it
# takes the autostart value away only when that value starts this installation's program.
set(CPACK_NSIS_CREATE_ICONS_EXTRA
    "  CreateShortCut '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\Kargolek.lnk' '$INSTDIR\\\\kargolek.exe'")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "  Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\Kargolek.lnk'")
set(run_key "Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Run")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "  ReadRegStr $0 HKCU '${run_key}' 'Kargolek'
  StrCmp $0 '\\\"$INSTDIR\\\\kargolek.exe\\\"' 0 +2
    DeleteRegValue HKCU '${run_key}' 'Kargolek'")
# The project has no licence to agree to; an interactive install ends offering to start the
# program (a silent one never starts it).
set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
string(APPEND CPACK_NSIS_DEFINES "
  !define MUI_FINISHPAGE_RUN \\\"$INSTDIR\\\\kargolek.exe\\\"
  !define MUI_FINISHPAGE_RUN_TEXT \\\"Uruchom program Kargolek\\\"")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_STRIP_FILES ON)

include(CPack)
