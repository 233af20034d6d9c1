# What `cmake --install` lays down, in the places a desktop expects a game:
#   bin/pinaveli                                  the game
#   share/pinaveli/                               its content stores and shipped settings
#   share/applications/pinaveli.desktop           the menu entry
#   share/icons/hicolor/512x512/apps/pinaveli.png the icon, artgen's app icon
#   share/metainfo/<app id>.metainfo.xml          what software centres list
#   share/man/man6/pinaveli.6                     the manual page
#   share/doc/pinaveli/                           copyright and changelog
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

# Who answers for the package, and where the game is presented; an installation of its own names its
# own (-DPINAVELI_MAINTAINER=...).
set(PINAVELI_MAINTAINER "The Pinaveli developers <pinaveli@example.org>" CACHE STRING
    "The maintainer named by the Debian package")
set(PINAVELI_HOMEPAGE "https://pinaveli.example.org/" CACHE STRING
    "The game's home page (with a trailing slash); the software centre's screenshots lie under it")
set(PINAVELI_APP_ID "org.example.pinaveli" CACHE STRING "The AppStream id, a reverse domain name under the project's own domain")
set(PINAVELI_DESKTOP_ID "pinaveli.desktop")
set(packaging_dir "${PROJECT_SOURCE_DIR}/packaging")
configure_file("${packaging_dir}/pinaveli.6.in" "${PROJECT_BINARY_DIR}/packaging/pinaveli.6" @ONLY)
configure_file("${packaging_dir}/pinaveli.metainfo.xml.in"
               "${PROJECT_BINARY_DIR}/packaging/${PINAVELI_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/packaging/pinaveli.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${PROJECT_BINARY_DIR}/packaging/${PINAVELI_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${packaging_dir}/debian/copyright" "${packaging_dir}/debian/changelog"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/pinaveli")
# The changelog's newest entry is the release being built: a version bumped in one place only would
# give a package that contradicts itself.
file(STRINGS "${packaging_dir}/debian/changelog" changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^pinaveli \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog starts with '${changelog_top}', not version ${PROJECT_VERSION}")
endif()

# `cpack -G DEB` in the build folder: a Debian package installing under /usr. The libraries the game
# links come from dpkg-shlibdeps; SDL opens the GL stack at run time, so that is named by hand (the
# Mesa drivers are what a headless run draws with).
set(CPACK_PACKAGE_NAME pinaveli)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual portrait game about running a manicure parlour")
# The extended description under the summary; CPack indents it and marks the empty line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Customers come to the parlour one by one, each with her own wish. Clean her
nails with the drill, rub on the powder polish, file them to shape and finish
them with a stencil, an accessory, a marble pattern or a painting.

Photograph the finished hand, see how she grades it, and spend what she pays
on new tools and a finer parlour. The game runs in a portrait window, or
headless with an autoplayer for tests.")
set(CPACK_PACKAGE_VENDOR "The Pinaveli developers")
set(CPACK_PACKAGE_CONTACT "${PINAVELI_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PINAVELI_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, libgl1, libegl-mesa0, libgl1-mesa-dri, fonts-comfortaa")
# Debian's own layout, laid over what `cmake --install` puts down (which stays as it is for a prefix of
# one's own): the program under games/, the fonts from fonts-comfortaa instead of a copy, the manual
# page and changelog compressed.
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/DebianLayout.cmake")
include(CPack)
