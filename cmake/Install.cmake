# What `cmake --install` puts where, and the Debian package CPack makes of
# it (`cpack -G DEB` in the build folder).
#
#   bin/quiltane                      the driver
#   lib/quiltane/                     the plug-in, its help PDF beside it (the
#                                     property sheet's Help looks there), and
#                                     the platform library both load
#   share/quiltane/js/                the three scripts the plug-in carries
#   share/doc/quiltane/               README and the user documents
#   share/man/man1/quiltane.1         the manual page, from docs/driver.md
#   share/bash-completion/completions/quiltane, share/zsh/vendor-completions/_quiltane
#   share/applications/quiltane.desktop, share/mime/packages/, share/pixmaps/
include(GNUInstallDirs)
set(QUILTANE_INSTALL_PLUGIN_DIR lib/quiltane)

# Installed, the driver finds the platform library (and the plug-in,
# driver/Plugin.cpp) in ../lib/quiltane from its own folder.
set_target_properties(quiltane PROPERTIES INSTALL_RPATH "$ORIGIN/../${QUILTANE_INSTALL_PLUGIN_DIR}")
set_target_properties(quiltane_plugin corvaneplatform PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS quiltane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS quiltane_plugin corvaneplatform
  LIBRARY DESTINATION ${QUILTANE_INSTALL_PLUGIN_DIR}
  RUNTIME DESTINATION ${QUILTANE_INSTALL_PLUGIN_DIR})
install(FILES ${CMAKE_BINARY_DIR}/quiltane.pdf DESTINATION ${QUILTANE_INSTALL_PLUGIN_DIR})
install(FILES ${QUILTANE_RUNTIME_JS} ${QUILTANE_ANIME_JS} ${QUILTANE_IMAGESLOADED_JS}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/quiltane/js)
install(FILES README.md docs/driver.md docs/fields.md docs/project-format.md docs/publishing.md
              docs/publishing.svg docs/site-format.md docs/user-guide.md
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quiltane)
install(FILES ${QUILTANE_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${QUILTANE_BASH_COMPLETION} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${QUILTANE_ZSH_COMPLETION} DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES resources/desktop/quiltane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/desktop/quiltane-project.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES resources/logo.xpm DESTINATION ${CMAKE_INSTALL_DATADIR}/pixmaps RENAME quiltane.xpm)

set(CPACK_PACKAGE_NAME quiltane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "Quiltane developers <quiltane@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The dependencies are those of the shared libraries the programs link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps has to find our own platform library, which no other
# package provides.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
# Qt loads its platform plug-ins (display, off screen) at run time, which
# the libraries do not show.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_PACKAGE_DESCRIPTION "The quiltane.ucvx plug-in makes slideshows in which every slide has its own \
layout. The quiltane program loads it as the host application does: it edits projects, prints the page \
code, and publishes pages.")
set(CPACK_STRIP_FILES ON)
include(CPack)
