# The Debian package (scripts/package runs cpack): everything `cmake --install` puts under /usr,
# its Depends found by dpkg-shlibdeps from what the programs and the stream module link, so that
# apt pulls in exactly the libraries they run with. The user's settings and database live in the
# home folder and are none of the package's business: removing it leaves them alone.
include(GNUInstallDirs)

set(QUARVEL_PACKAGE_MAINTAINER "Tolvane Global <support@tolvane-global.example>" CACHE STRING
    "Maintainer of the Debian package")

# Debian wants the changelog and the copyright in /usr/share/doc/<package>, the changelog gzipped
# without a time stamp (gzip is found with the manual pages). The version has no Debian revision
# (a native package), whose changelog is changelog.gz rather than changelog.Debian.gz.
set(_changelog ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${_changelog}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
    COMMAND ${QUARVEL_GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${_changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_target(quarvel_package_docs ALL DEPENDS ${_changelog})
install(FILES ${_changelog} ${PROJECT_SOURCE_DIR}/packaging/copyright
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quarvel)

get_property(_website GLOBAL PROPERTY QUARVEL_WEBSITE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarvel)
set(CPACK_PACKAGE_VENDOR "Tolvane Global")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUARVEL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${_website}/products/quarvel/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (the message boxes' Yes and No, the file dialog) in the language Quarvel speaks;
# without them those stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Internet radio with six presets and an offline station finder")
# The synopsis is the summary above; this is the extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quarvel is a small, skinned Internet-radio player. Stations sit behind six
preset buttons and a playlist; the finder looks up new ones in a local,
encrypted station catalogue by country, state, city or genre, offline.
Streams (MP3, AAC, Ogg Vorbis, Opus, WMA, FLAC, HLS) play through PulseAudio
or PipeWire; the desktop's media controls reach the player through MPRIS.
.
The companion program quarvelsync updates the station catalogue from the
maker's server without losing the playlist.")
include(CPack)
