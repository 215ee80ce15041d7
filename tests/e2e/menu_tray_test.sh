#!/usr/bin/env bash
# The real player with a real tray: trayer (an XEmbed tray) and openbox (a window manager that
# applies _NET_WM_STATE requests). The icon docks, a left click brings the hidden window back, the
# Menu button and a right click open the pop-up menu, the options dialog turns always on top off,
# Exit from the tray menu ends the player with its settings saved. Without a tray the player shows its
# window and nothing else, says so in a note once some seconds on, and its window's close ends it; a
# tray that comes later gets the icon.
source "$(dirname "$0")/lib/session.sh"
e2e_enter_session "$@"

quarvel="$E2E_BIN_DIR/quarvel"
tray_message="Failed to load Quarvel tray icon"
closing_line="Closing the Quarvel window will end the player."
# The note that no tray came is due three seconds after start here (ten for a user).
e2e_set_setting Options/TrayHostWait 3000

openbox --sm-disable >"$E2E_ROOT/openbox.log" 2>&1 &
E2E_PIDS+=("$!")
# The tray host is this test's scaffolding, not the player: a trayer that shows no panel (seen once
# in a CI run, its log lost) is shown with its log and started once more.
start_trayer() {
    trayer --edge top --align right --widthtype request --height 24 --SetDockType true \
        >"$E2E_ROOT/trayer.log" 2>&1 &
    TRAYER_PID=$!
    E2E_PIDS+=("$TRAYER_PID")
    e2e_wait_for 'timeout 5 xdotool search --name "^panel$"' 10
}
if ! start_trayer; then
    echo "trayer showed no panel; its log:" >&2
    cat "$E2E_ROOT/trayer.log" >&2
    kill "$TRAYER_PID" 2>/dev/null || true
    wait "$TRAYER_PID" 2>/dev/null || true
    start_trayer || e2e_fail "trayer did not start"
fi

start_player() {
    "$quarvel" &
    PLAYER_PID=$!
    E2E_PIDS+=("$PLAYER_PID")
    e2e_wait_for '[[ $(e2e_visible_windows "^Quarvel$") -ge 1 ]]' 20 || e2e_fail "no player window"
    MAIN="$(timeout 5 xdotool search --onlyvisible --name '^Quarvel$' | head -1)"
}

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }
# The icon's window inside trayer's panel.
tray_icon() {
    local panel
    panel="$(timeout 5 xdotool search --name '^panel$' | head -1)"
    xwininfo -tree -id "$panel" | awk '/"Quarvel"/ { print $1; exit }'
}
# Visible windows of the player: the main window, a menu or a dialog.
player_windows() { timeout 5 xdotool search --onlyvisible --pid "$PLAYER_PID" 2>/dev/null | wc -l; }
above() { xprop -id "$MAIN" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }

# 1. The icon docks in the tray, and nothing is said about it.
start_player
e2e_wait_for '[[ -n "$(tray_icon)" ]]' 10 || e2e_fail "no icon in the tray"
ICON="$(tray_icon)"
[[ ! -s "$QUARVEL_MESSAGE_LOG" ]] || e2e_fail "a message was shown at start"
e2e_pass "icon in the tray"

# 2. Closing the window hides it (the tray says so, once); the player goes on; a second start and
#    a left click on the icon bring it back.
timeout 5 xdotool windowactivate --sync "$MAIN" || e2e_fail "could not activate the player"
timeout 5 xdotool key alt+F4
e2e_wait_for '! viewable "$MAIN"' 10 || e2e_fail "closing did not hide the window"
sleep 0.5
kill -0 "$PLAYER_PID" || e2e_fail "closing ended the player although it has a tray icon"
[[ "$(e2e_setting Options/TrayNoteSaid)" == 1 ]] || e2e_fail "the first hide into the tray was not said"
# A second start, as from the desktop's menu, shows the hidden window; closing hides it again.
timeout 10 "$E2E_BIN_DIR/quarvel" || e2e_fail "the second start failed"
e2e_wait_for 'viewable "$MAIN"' 10 || e2e_fail "a second start did not show the hidden window"
timeout 5 xdotool windowactivate --sync "$MAIN" || e2e_fail "could not activate the player"
timeout 5 xdotool key alt+F4
e2e_wait_for '! viewable "$MAIN"' 10 || e2e_fail "closing did not hide the window again"
e2e_pass "the first hide is said once; a second start shows the hidden window"
timeout 5 xdotool mousemove --window "$ICON" 11 11 click 1
e2e_wait_for 'viewable "$MAIN"' 10 || e2e_fail "a left click on the icon did not bring the window back"
e2e_pass "left click restores the hidden window"

# 3. The Menu button opens the pop-up; "Quarvel Options" (tenth from the end) opens the dialog,
#    and unchecking always on top takes _NET_WM_STATE_ABOVE off the main window.
above || e2e_fail "a fresh player is not above other windows"
eval "$(timeout 5 xdotool getwindowgeometry --shell "$MAIN")" # X, Y
windows="$(player_windows)"
timeout 5 xdotool mousemove "$((X + 9))" "$((Y + 9))"
sleep 0.2
timeout 5 xdotool click 1
e2e_wait_for '(( $(player_windows) > windows ))' 10 || e2e_fail "the Menu button opened no menu"
sleep 0.3
timeout 5 xdotool key Up Up Up Up Up Up Up Up Up Up Return
e2e_wait_for '[[ $(e2e_visible_windows "^Quarvel Options$") -ge 1 ]]' 10 || e2e_fail "no options dialog"
dialog="$(timeout 5 xdotool search --onlyvisible --name '^Quarvel Options$' | head -1)"
timeout 5 xdotool windowactivate --sync "$dialog" || true
timeout 5 xdotool key space Return # the first box is always on top
e2e_wait_for '[[ $(e2e_visible_windows "^Quarvel Options$") -eq 0 ]]' 10 || e2e_fail "the dialog did not close"
e2e_wait_for '! above' 10 || e2e_fail "the window is still above others"
[[ "$(e2e_setting Options/AlwaysOnTop)" == 0 ]] || e2e_fail "AlwaysOnTop not saved as 0"
e2e_pass "Menu button, options, always on top off"

# 4. A right click on the icon opens the menu; its Exit (the last entry) ends the player even
#    though the icon is shown, with the settings saved.
windows="$(player_windows)"
timeout 5 xdotool mousemove --window "$ICON" 10 10 click 3
e2e_wait_for '(( $(player_windows) > windows ))' 10 || e2e_fail "a right click opened no menu"
sleep 0.3
timeout 5 xdotool key Up Return
e2e_wait_exit "$PLAYER_PID" 10 || e2e_fail "Exit from the tray menu did not end the player"
status=0
wait "$PLAYER_PID" || status=$?
((status == 0)) || e2e_fail "the player ended with status $status"
[[ -n "$(e2e_setting 'Windows/Player Left')" && "$(e2e_setting 'Options/Show Quarvel')" == 1 ]] ||
    e2e_fail "settings not saved at exit"
[[ ! -s "$QUARVEL_MESSAGE_LOG" ]] || e2e_fail "a message was shown"
e2e_pass "Exit from the tray menu"

# 5. Without a tray: nothing at start, one note after the wait (its first line the old message, its
#    second that closing ends the player), and closing the window ends the player.
kill "$TRAYER_PID"
wait "$TRAYER_PID" 2>/dev/null || true
started=$(date +%s%N)
start_player
# The note is due three seconds after start; a window that took most of that to come proves nothing.
if ((($(date +%s%N) - started) / 1000000 < 2500)); then
    [[ ! -s "$QUARVEL_MESSAGE_LOG" ]] || e2e_fail "a message was shown at start without a tray"
fi
e2e_wait_for '[[ -s "$QUARVEL_MESSAGE_LOG" ]]' 25 || e2e_fail "no note without a tray"
# The log gives each message one line, its line breaks turned into spaces.
[[ "$(cat "$QUARVEL_MESSAGE_LOG")" == *"$tray_message $closing_line" ]] &&
    [[ "$(wc -l <"$QUARVEL_MESSAGE_LOG")" == 1 ]] ||
    e2e_fail "expected the no-tray note once, got: $(cat "$QUARVEL_MESSAGE_LOG")"
timeout 5 xdotool windowactivate --sync "$MAIN" || e2e_fail "could not activate the player"
timeout 5 xdotool key alt+F4
e2e_wait_exit "$PLAYER_PID" 10 || e2e_fail "closing the window did not end a player without a tray"
[[ "$(wc -l <"$QUARVEL_MESSAGE_LOG")" == 1 ]] || e2e_fail "the note was shown again"
e2e_pass "no tray"

# 6. A tray that comes later. Messages are shown for real this time (not logged), so a box would be
#    a window of its own: the player shows its main window only, and docks its icon once trayer
#    runs; from then on closing the window hides it. (The note was said in 5: none is due.)
env -u QUARVEL_MESSAGE_LOG "$quarvel" &
PLAYER_PID=$!
E2E_PIDS+=("$PLAYER_PID")
e2e_wait_for '[[ $(e2e_visible_windows "^Quarvel$") -ge 1 ]]' 20 || e2e_fail "no player window"
sleep 1 # a box at start would be up by now
[[ "$(player_windows)" == 1 ]] || e2e_fail "expected the main window alone, got $(player_windows) windows"
MAIN="$(timeout 5 xdotool search --onlyvisible --pid "$PLAYER_PID" | head -1)"
start_trayer || e2e_fail "trayer did not start"
e2e_wait_for '[[ -n "$(tray_icon)" ]]' 10 || e2e_fail "the icon did not dock in a tray that came later"
ICON="$(tray_icon)"
timeout 5 xdotool windowactivate --sync "$MAIN" || e2e_fail "could not activate the player"
timeout 5 xdotool key alt+F4
e2e_wait_for '! viewable "$MAIN"' 10 || e2e_fail "closing did not hide the window once the icon docked"
sleep 0.5
kill -0 "$PLAYER_PID" || e2e_fail "closing ended the player although its icon docked"
timeout 5 xdotool mousemove --window "$ICON" 11 11 click 1
e2e_wait_for 'viewable "$MAIN"' 10 || e2e_fail "a left click on the late icon did not bring the window back"
e2e_close_player
e2e_pass "late tray"
