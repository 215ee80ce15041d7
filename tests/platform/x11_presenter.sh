#!/usr/bin/env bash
# The X11 presenter's tests need a real X server: a private Xvfb.
set -euo pipefail
unset DISPLAY WAYLAND_DISPLAY
exec xvfb-run -a -s '-screen 0 640x480x24' env QT_QPA_PLATFORM=xcb \
    "${QUARVEL_BIN_DIR:?}/x11_presenter_tests" "$@"
