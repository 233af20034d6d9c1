# What `cmake --install` lays down, in the places a desktop expects a game:
#   bin/pinaveli                                  the game
#   share/pinaveli/                               its content stores and shipped settings
#   share/applications/pinaveli.desktop           the menu entry
#   share/icons/hicolor/512x512/apps/pinaveli.png the icon, artgen's app icon
# The game looks for share/pinaveli beside its bin/ before the build tree (startup/ContentRoot.h).
install(TARGETS pinaveli RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

set(installed_content_dir "${CMAKE_INSTALL_DATADIR}/pinaveli")
# The stores are generated at build time; the folder also holds CMake's own files, so the stores are
# named one by one rather than the whole folder copied.
install(DIRECTORY "${PINAVELI_CONTENT_DIR}/Resources" "${PINAVELI_CONTENT_DIR}/StreamingAssets"
                  "${PINAVELI_CONTENT_DIR}/Templates"
        DESTINATION "${installed_content_dir}")
install(FILES "${PINAVELI_CONTENT_DIR}/settings.json" "${PINAVELI_CONTENT_DIR}/sdk-settings.json"
        DESTINATION "${installed_content_dir}")

install(FILES "${PROJECT_SOURCE_DIR}/app/pinaveli.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${PINAVELI_CONTENT_DIR}/Resources/UI/AppIcon.png"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps" RENAME pinaveli.png)

# `cpack -G DEB` in the build folder: a Debian package installing under /usr. The libraries the game
# links come from dpkg-shlibdeps; SDL opens the GL stack at run time, so that is named by hand (the
# Mesa drivers are what a headless run draws with).
set(CPACK_PACKAGE_NAME pinaveli)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A casual portrait game about running a manicure parlour")
set(CPACK_PACKAGE_VENDOR "The Pinaveli developers")
set(CPACK_PACKAGE_CONTACT "The Pinaveli developers <pinaveli@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, libgl1, libegl-mesa0, libgl1-mesa-dri")
include(CPack)
