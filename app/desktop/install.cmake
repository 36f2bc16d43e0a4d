# Where `cmake --install` puts the desktop game, laid out as a Debian game package is:
#   games/trainpuzzle                              the executable
#   share/games/trainpuzzle/assets/                pictures, sounds, catalogue, settings, icon
#   share/applications/ID.desktop                  the menu entry
#   share/icons/hicolor/NxN/apps/ID.png            the icon, 16 to 256 pixels
#   share/metainfo/ID.metainfo.xml                 what software centres show
#   share/man/man6/trainpuzzle.6.gz                the manual page
#   share/doc/trainpuzzle/                         copyright (DEP-5) and changelog.Debian.gz
# with ID = jp.example.topiro.trainpuzzle, the game's store identifier. The executable
# finds the assets from its own place (../share/games/trainpuzzle/assets), so an install
# under any prefix runs from any folder. `cpack -G DEB` (tools/package) packs the same
# files under /usr, with the shared libraries found by dpkg-shlibdeps as dependencies.
include(GNUInstallDirs)

set(TP_APP_ID jp.example.topiro.trainpuzzle)
set(TP_INSTALL_ASSETS "${CMAKE_INSTALL_DATADIR}/games/trainpuzzle/assets")

install(TARGETS trainpuzzle RUNTIME DESTINATION games)
# assets/web holds the web app's icons and assets/atlas its atlas pages, which the desktop
# game never reads.
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${TP_INSTALL_ASSETS}" PATTERN "web" EXCLUDE
        PATTERN "atlas" EXCLUDE)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/${TP_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
foreach(size IN ITEMS 16 32 48 64 128 256)
  install(FILES "${CMAKE_SOURCE_DIR}/assets/icon/trainpuzzle_${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" RENAME "${TP_APP_ID}.png")
endforeach()
file(READ "${CMAKE_SOURCE_DIR}/assets/settings.json" tp_settings)
string(JSON TP_MAKER_HOST GET "${tp_settings}" maker_site_host)
configure_file("${CMAKE_CURRENT_LIST_DIR}/${TP_APP_ID}.metainfo.xml.in" "${CMAKE_BINARY_DIR}/${TP_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/${TP_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The package's version: the game's, with the Debian revision of its packaging.
set(TP_DEB_RELEASE 1)
set(TP_DEB_VERSION "${PROJECT_VERSION}-${TP_DEB_RELEASE}")
# The manual page and the changelog go in gzipped as Debian wants them: at the highest
# compression, without a name or a time stamp, so a second build gives the same bytes.
find_program(TP_GZIP gzip REQUIRED)
set(tp_doc "${CMAKE_BINARY_DIR}/package-doc")
configure_file("${CMAKE_CURRENT_LIST_DIR}/trainpuzzle.6" "${tp_doc}/trainpuzzle.6" @ONLY)
configure_file("${CMAKE_CURRENT_LIST_DIR}/changelog.Debian.in" "${tp_doc}/changelog.Debian" @ONLY)
configure_file("${CMAKE_CURRENT_LIST_DIR}/copyright.in" "${tp_doc}/copyright" @ONLY)
foreach(doc IN ITEMS trainpuzzle.6 changelog.Debian)
  add_custom_command(OUTPUT "${tp_doc}/${doc}.gz" COMMAND ${TP_GZIP} -9nf -k "${tp_doc}/${doc}"
                     DEPENDS "${tp_doc}/${doc}" VERBATIM)
  list(APPEND tp_doc_gz "${tp_doc}/${doc}.gz")
endforeach()
add_custom_target(tp_package_doc ALL DEPENDS ${tp_doc_gz})
install(FILES "${tp_doc}/trainpuzzle.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${tp_doc}/copyright" "${tp_doc}/changelog.Debian.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
install(FILES "${CMAKE_CURRENT_LIST_DIR}/lintian-overrides" DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
        RENAME trainpuzzle)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trainpuzzle)
set(CPACK_PACKAGE_VENDOR TOPIRO)
set(CPACK_PACKAGE_CONTACT "TOPIRO <info@${TP_MAKER_HOST}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual puzzle of three shuffled trains")
# The long description only: cpack puts the summary before it as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Three short trains of three cars stand on the board and some of the cars
are shuffled. Drag a car along its row or its column onto another car to
swap the two until every train is whole; then the trains run off and the
next three are dealt. The texts are Japanese on a Japanese system and
English elsewhere, and the game shows ads for the maker's other games.")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TP_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${TP_MAKER_HOST}/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The shared libraries by name from the executable (dpkg-shlibdeps); the font the labels
# are drawn with and fc-match, which finds it, are read at run time and named here, and
# so is SDL_mixer, which the game loads once its first frame is shown.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fontconfig, libsdl2-mixer-2.0-0 (>= 2.6)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
