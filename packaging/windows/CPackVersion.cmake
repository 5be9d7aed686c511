# Read by cpack when it runs: the package file is named by the version it makes.
set(CPACK_PACKAGE_FILE_NAME kargolek-${CPACK_PACKAGE_VERSION}-win64)
