# The Debian package: everything the install rules put under the prefix, plus the documents
# Debian asks every package to carry. `cpack` in the build folder (scripts/package) makes
# kargolek_<version>_<arch>.deb.

set(KARGOLEK_PACKAGE_MAINTAINER "Kargolek <kargolek@example.org>"
    CACHE STRING "Maintainer of the Debian package: name <e-mail>")

install(FILES data/combo.kgl DESTINATION ${KARGOLEK_INSTALL_DATADIR})

set(KARGOLEK_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/kargolek)
install(FILES packaging/copyright DESTINATION ${KARGOLEK_DOC_DIR})
install(FILES packaging/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME kargolek)
configure_file(packaging/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog @ONLY)
KargolekInstallGzipped(${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog ${KARGOLEK_DOC_DIR})

# What the install rules take from the build, so the package can be made without building the
# tests: `cmake --build B --target kargolek_installed`.
get_property(KARGOLEK_GZIPPED GLOBAL PROPERTY KARGOLEK_INSTALLED_TARGETS)
add_custom_target(kargolek_installed)
add_dependencies(kargolek_installed kargolek kargolek-cli kargolek_icons ${KARGOLEK_GZIPPED})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kargolek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kargolek")
set(CPACK_PACKAGE_CONTACT ${KARGOLEK_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KARGOLEK_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The shared libraries come from dpkg-shlibdeps; Qt's Polish texts for the standard buttons are
# loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
# Without a secret service the password is not remembered, so it is only recommended.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | kwalletmanager | keepassxc")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "client of a road-freight exchange / klient giełdy transportowej
Kargolek logs in to a cargo and vehicle exchange, keeps a local copy of its
ads and of the user's messages, announces news from the tray, lists, sorts
and filters the ads, publishes the user's own ads, sends messages and edits
the company profile. Its interface is Polish.

Kargolek loguje się do giełdy ładunków i pojazdów, trzyma lokalną kopię
ogłoszeń i wiadomości użytkownika, ogłasza nowości z zasobnika, wyświetla,
sortuje i filtruje ogłoszenia, publikuje własne ogłoszenia użytkownika,
wysyła wiadomości i zmienia profil firmy.")

include(CPack)
