# Every library the build finds. The Debian packages behind them are listed in scripts/packages.txt.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Network DBus Test)
find_package(PkgConfig REQUIRED)
# SQLCipher carries its own SQLite: never link -lsqlite3 beside it.
pkg_check_modules(SQLCIPHER REQUIRED IMPORTED_TARGET sqlcipher)
# The database key's derivation, done as SQLCipher does it (it links the same library).
pkg_check_modules(LIBCRYPTO REQUIRED IMPORTED_TARGET libcrypto)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswresample)
pkg_check_modules(LIBARCHIVE REQUIRED IMPORTED_TARGET libarchive)
# The stream player talks to the sound server itself: it must reconnect after a server restart.
pkg_check_modules(PULSE REQUIRED IMPORTED_TARGET libpulse)
# The status line scrolls through the X server's own copies where it runs on X11.
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
if(QUARVEL_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()
if(QUARVEL_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()
