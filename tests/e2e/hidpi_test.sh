#!/usr/bin/env bash
# The skinned main window on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2 under Xvfb): the
# window is twice the size, its shape exactly twice the 1x shape, and no pixel of a keying colour
# reaches the screen. At scale 2 AT-SPI reports the window and its Play button where the screen
# shows them (the button inside the window), and offers one Play and one Stop.
source "$(dirname "$0")/lib/session.sh"
e2e_enter_session "$@"

here="$QUARVEL_SOURCE_DIR/tests/e2e"
driver="/usr/bin/python3 $here/atspi_driver.py"
/usr/libexec/at-spi-bus-launcher --launch-immediately &
E2E_PIDS+=("$!")
e2e_wait_for 'gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress' 10 ||
    e2e_fail "no accessibility bus"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# accessible_places WINDOW: at scale 2, Play and its window as AT-SPI reports them against X's
# geometry of the window.
accessible_places() {
    local X Y WIDTH HEIGHT SCREEN WINDOW places
    eval "$(timeout 5 xdotool getwindowgeometry --shell "$1")"
    places="$($driver extents Play)" || e2e_fail "could not read Play's extents"
    (($(wc -l <<<"$places") == 2)) || e2e_fail "not exactly one showing Play: $places"
    read -r bx by bw bh <<<"$(sed -n 1p <<<"$places")"
    [[ "$(sed -n 2p <<<"$places")" == "$X $Y $WIDTH $HEIGHT" ]] ||
        e2e_fail "AT-SPI puts the window at $(sed -n 2p <<<"$places"), X at $X $Y $WIDTH $HEIGHT"
    ((bx >= X && by >= Y && bx + bw <= X + WIDTH && by + bh <= Y + HEIGHT && bw > 30)) ||
        e2e_fail "Play reported at $bx $by ${bw}x$bh, outside its window at $X $Y ${WIDTH}x$HEIGHT"
    (($($driver buttons | grep -c '^push button|Stop|') == 1)) || e2e_fail "not exactly one Stop offered"
}

# shape_of SCALE OUT: starts a fresh player at that scale, writes its main window's shape to OUT
# and a screenshot of the window to OUT.png, and closes it.
shape_of() {
    rm -rf "$XDG_CONFIG_HOME"/*
    QT_SCALE_FACTOR="$1" "$E2E_BIN_DIR/quarvel" &
    local pid=$!
    E2E_PIDS+=("$pid")
    e2e_wait_for '[[ $(e2e_visible_windows "^Quarvel$") -ge 1 ]]' 20 || e2e_fail "no window at scale $1"
    sleep 1 # the first paint
    local window
    window="$(timeout 5 xdotool search --onlyvisible --name '^Quarvel$' | head -1)"
    /usr/bin/python3 "$here/window_shape.py" "$window" >"$2" || e2e_fail "could not read the shape at scale $1"
    timeout 10 import -window "$window" "$2.png" || e2e_fail "no screenshot at scale $1"
    [[ $1 != 2 ]] || accessible_places "$window"
    gdbus call --session --dest Kesto.Application --object-path / \
        --method Kesto.Application.CloseKesto >/dev/null || e2e_fail "CloseKesto failed"
    e2e_wait_exit "$pid" 10 || e2e_fail "the player did not end"
}

shape_of 1 "$E2E_ROOT/one"
shape_of 2 "$E2E_ROOT/two"
python3 "$here/compare_shapes.py" "$E2E_ROOT/one" "$E2E_ROOT/two" || e2e_fail "the 2x shape is not twice the 1x shape"
e2e_pass "the 2x window and its shape are exactly twice the 1x ones; AT-SPI places Play inside it"

# The screenshot covers the window's bounding box: outside the shape X shows the root, never a key.
shot="$E2E_ROOT/two.png"
for key in '#0000ff' '#ff0000' '#00ff00'; do
    share=$(convert "$shot" -fuzz 3.2% -fill black +opaque "$key" -fill white -opaque "$key" \
        -colorspace gray -format '%[fx:mean]' info:)
    [[ "$share" == "0" ]] || e2e_fail "the 2x window shows the keying colour $key ($share of its pixels)"
done
(($(convert "$shot" -format '%k' info:) > 200)) || e2e_fail "the 2x screenshot looks empty"
e2e_pass "no keying colour at 2x"
