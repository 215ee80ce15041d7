# Shared by the screenshot scripts that drive the real player's windows under openbox (after
# tests/e2e/lib/session.sh and e2e_enter_session).

# QUARVEL_SHOT_SCALE=2 takes the shots on a screen of device pixel ratio 2, named NAME-2x.png.
SHOT_SCALE="${QUARVEL_SHOT_SCALE:-1}"
export QT_SCALE_FACTOR="$SHOT_SCALE"

# shot_name NAME: the file name for this scale.
shot_name() {
    if [[ $SHOT_SCALE == 1 ]]; then echo "$1"; else echo "${1%.png}-${SHOT_SCALE}x.png"; fi
}

# Starts the player and waits for its main window (E2E_MAIN, with its place in X and Y).
shots_start_player() {
    e2e_start_player
    eval "$(timeout 5 xdotool getwindowgeometry --shell "$E2E_MAIN")" # X, Y
    sleep 1
}

# shot NAME WINDOW: the window with its frame, into DOCS_DIR.
shot() { import -frame -window "$2" "$DOCS_DIR/$(shot_name "$1")"; }

# The pop-up menu, from a click on the main window's logo corner.
open_menu() {
    timeout 5 xdotool mousemove "$((X + 9 * SHOT_SCALE))" "$((Y + 9 * SHOT_SCALE))"
    sleep 0.3
    timeout 5 xdotool click 1
    sleep 0.8
}

# wait_window TITLE: waits for a visible window of that title and prints its id.
wait_window() {
    e2e_wait_for "[[ \$(e2e_visible_windows '^$1\$') -ge 1 ]]" 10 || e2e_fail "no window $1"
    sleep 0.8
    timeout 5 xdotool search --onlyvisible --name "^$1\$" | head -1
}
