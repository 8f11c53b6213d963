# The Debian package: `cpack -G DEB` in a build (scripts/package makes a release one).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME terraglob)
set(CPACK_PACKAGE_VENDOR Brimvale)
set(CPACK_PACKAGE_CONTACT "Brimvale <games@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D merge puzzle: raise a country's landmark")
set(CPACK_PACKAGE_DESCRIPTION
  "Buildings slide on a four by four board and merge tier by tier until a country's landmark\n\
stands. Three countries, items, missions, gifts and a collection; mouse, keyboard or touch.\n\
Includes terraglob-server, the optional backup server.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${TG_HOMEPAGE_URL})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the programs link come from dpkg-shlibdeps; what they open at run time is named
# here: the OpenGL driver (SDL loads it), libcurl (opened at the first web exchange), SDL_mixer
# (opened with the sound device), the fonts the text draws with, the icon font's name table, and
# gdbus for desktop notifications.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libgl1-mesa-dri, libcurl4, \
libsdl2-mixer-2.0-0, fonts-roboto, fonts-nanum, fonts-nanum-extra, fonts-noto-core, \
fonts-noto-cjk, fonts-dejavu-core, fonts-material-design-icons-iconfont")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libglib2.0-bin")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
