#!/usr/bin/env bash
# The skinned main window on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2 under Xvfb): the
# window is twice the size, its shape exactly twice the 1x shape, and no pixel of a keying colour
# reaches the screen.
source "$(dirname "$0")/lib/session.sh"
e2e_enter_session "$@"

here="$QUARVEL_SOURCE_DIR/tests/e2e"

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
    gdbus call --session --dest Kesto.Application --object-path / \
        --method Kesto.Application.CloseKesto >/dev/null || e2e_fail "CloseKesto failed"
    e2e_wait_exit "$pid" 10 || e2e_fail "the player did not end"
}

shape_of 1 "$E2E_ROOT/one"
shape_of 2 "$E2E_ROOT/two"
python3 "$here/compare_shapes.py" "$E2E_ROOT/one" "$E2E_ROOT/two" || e2e_fail "the 2x shape is not twice the 1x shape"
e2e_pass "the 2x window and its shape are exactly twice the 1x ones"

# The screenshot covers the window's bounding box: outside the shape X shows the root, never a key.
shot="$E2E_ROOT/two.png"
for key in '#0000ff' '#ff0000' '#00ff00'; do
    share=$(convert "$shot" -fuzz 3.2% -fill black +opaque "$key" -fill white -opaque "$key" \
        -colorspace gray -format '%[fx:mean]' info:)
    [[ "$share" == "0" ]] || e2e_fail "the 2x window shows the keying colour $key ($share of its pixels)"
done
(($(convert "$shot" -format '%k' info:) > 200)) || e2e_fail "the 2x screenshot looks empty"
e2e_pass "no keying colour at 2x"
