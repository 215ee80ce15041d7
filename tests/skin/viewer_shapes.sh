#!/usr/bin/env bash
# Under Xvfb, the skin viewer's windows are shaped: no pixel of the blue window key or the red
# button key reaches the screen.
set -euo pipefail
viewer="${QUARVEL_BIN_DIR:?}/quarvel-skinviewer"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"${QUARVEL_SOURCE_DIR:?}/tools/skinviewer/screenshots.sh" "$viewer" "$work" >/dev/null
for view in full mini playlist; do
    shot="$work/skin-$view.png"
    [[ -s "$shot" ]] || { echo "no picture of $view"; exit 1; }
    for key in '#0000ff' '#ff0000'; do
        # Share of pixels within 8 steps of the key (8/255 = 3.1%).
        share=$(convert "$shot" -fuzz 3.2% -fill black +opaque "$key" -fill white -opaque "$key" \
            -colorspace gray -format '%[fx:mean]' info:)
        if [[ "$share" != "0" ]]; then
            echo "$view shows the keying colour $key ($share of its pixels)"
            exit 1
        fi
    done
    # And the window is really there: the picture is not just the desktop.
    colours=$(convert "$shot" -format '%k' info:)
    ((colours > 200)) || { echo "$view looks empty ($colours colours)"; exit 1; }
done
echo "all views shaped"
