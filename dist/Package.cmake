# The Debian packages, one a component: `cpack -G DEB` in a build (scripts/package makes a
# release one). terraglob is the game, terraglob-server the backup server.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME terraglob)
set(CPACK_PACKAGE_VENDOR Brimvale)
set(CPACK_PACKAGE_CONTACT "Brimvale <games@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${TG_HOMEPAGE_URL})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME terraglob)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_COMPONENT_GAME_DESCRIPTION "3D merge puzzle: raise a country's landmark
Buildings slide on a four by four board and merge tier by tier until a
country's landmark stands. Three countries, items, missions, gifts and a
collection; mouse, keyboard, touch or a game controller.")
# The libraries the game links come from dpkg-shlibdeps; what it opens at run time is named
# here: the GL and EGL dispatchers (SDL loads them; the driver behind them is the machine's),
# libcurl (opened at the first web exchange), SDL_mixer (opened with the sound device), and the
# fonts of Latin text and icons. The fonts of other scripts are recommended: without them the
# game draws with what fontconfig offers. xdg-utils opens shared pictures and links, gdbus
# shows notifications.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "libgl1, libegl1, libcurl4, libsdl2-mixer-2.0-0, \
fonts-roboto, fonts-dejavu-core, fonts-material-design-icons-iconfont")
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "fonts-noto-core, fonts-noto-cjk, fonts-nanum, \
fonts-nanum-extra, xdg-utils, libglib2.0-bin")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME terraglob-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_COMPONENT_SERVER_DESCRIPTION "backup server for the Terraglob game
Keeps the players' backups of Terraglob, their desktop accounts and transfer
codes, over HTTPS, in SQLite or PostgreSQL. Ships a hardened systemd unit
that runs it as its own system user.")
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser")
# The maintainer scripts make the service's system user and stop the service on removal.
set(server_control ${CMAKE_CURRENT_SOURCE_DIR}/server-control)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA ${server_control}/postinst ${server_control}/prerm
  ${server_control}/postrm ${server_control}/conffiles)
include(CPack)
