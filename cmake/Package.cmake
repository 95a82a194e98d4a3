# The Debian package of the suite: `cpack -G DEB` in the build folder (bash pimelo.sh package) makes
# pimelo_<version>_amd64.deb. It holds the installation folder in /usr/lib/pimelo (programs stripped,
# voices, noises and pictures), the commands pimelo and pimelo-suivelo, two menu entries with their
# icons, and the copyright and changelog files Debian asks for. Run-time libraries are found by
# dpkg-shlibdeps; what the programs load by name (fonts, Qt's platform plugins and translations) is
# listed here.
set(PIM_MAINTAINER "Pimelo <pimelo@example.org>")
string(TIMESTAMP PIM_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

set(PIM_DOC_DIR ${CMAKE_BINARY_DIR}/debian-doc)
file(MAKE_DIRECTORY ${PIM_DOC_DIR})
configure_file(${CMAKE_SOURCE_DIR}/data/debian/changelog.in ${PIM_DOC_DIR}/changelog @ONLY)
# Debian wants the changelog compressed with gzip -9n (no name, no time stamp: a reproducible file).
find_program(PIM_GZIP gzip)
if(PIM_GZIP)
  add_custom_command(OUTPUT ${PIM_DOC_DIR}/changelog.gz
    COMMAND ${PIM_GZIP} -9nc ${PIM_DOC_DIR}/changelog > ${PIM_DOC_DIR}/changelog.gz
    DEPENDS ${PIM_DOC_DIR}/changelog VERBATIM)
  add_custom_target(pimelo_changelog ALL DEPENDS ${PIM_DOC_DIR}/changelog.gz)
  add_dependencies(pimelo_runtime pimelo_changelog)
  install(FILES ${PIM_DOC_DIR}/changelog.gz DESTINATION share/doc/pimelo)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/data/debian/copyright DESTINATION share/doc/pimelo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pimelo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${PIM_MAINTAINER}")
set(CPACK_PACKAGE_VENDOR "Pimelo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "activités éducatives pour la maternelle et le début du primaire")
set(CPACK_PACKAGE_DESCRIPTION "Pimelo est une suite d'activités éducatives en français pour les enfants de
l'école maternelle et du début de l'école élémentaire : trier, compter,
observer, se souvenir, écouter, lire, se repérer dans l'espace. Un sommaire
lance les activités ; un gestionnaire permet à l'enseignant de tenir les
listes de prénoms et les fichiers d'évaluation du suivi des élèves.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-noto-color-emoji, fonts-dejavu-core, qt6-qpa-plugins, qt6-translations-l10n, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build.*/;/\\\\.git/")
include(CPack)
