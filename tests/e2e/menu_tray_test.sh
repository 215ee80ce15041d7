#!/usr/bin/env bash
# The real player with a real tray: trayer (an XEmbed tray) and openbox (a window manager that
# applies _NET_WM_STATE requests). The icon docks, a left click brings the hidden window back, the
# Menu button and a right click open the pop-up menu, the options dialog turns always on top off,
# Exit from the tray menu ends the player with its settings saved; without a tray the player says
# so once and its window's close ends it.
source "$(dirname "$0")/lib/session.sh"
e2e_enter_session "$@"

quarvel="$E2E_BIN_DIR/quarvel"
tray_message="Failed to load Quarvel tray icon"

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

# 2. Closing the window hides it; the player goes on; a left click on the icon brings it back.
timeout 5 xdotool windowactivate --sync "$MAIN" || e2e_fail "could not activate the player"
timeout 5 xdotool key alt+F4
e2e_wait_for '! viewable "$MAIN"' 10 || e2e_fail "closing did not hide the window"
sleep 0.5
kill -0 "$PLAYER_PID" || e2e_fail "closing ended the player although it has a tray icon"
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

# 5. Without a tray: the message once, and closing the window ends the player.
kill "$TRAYER_PID"
wait "$TRAYER_PID" 2>/dev/null || true
start_player
e2e_wait_for '[[ -s "$QUARVEL_MESSAGE_LOG" ]]' 10 || e2e_fail "no message without a tray"
[[ "$(cat "$QUARVEL_MESSAGE_LOG")" == *"$tray_message" && "$(wc -l <"$QUARVEL_MESSAGE_LOG")" == 1 ]] ||
    e2e_fail "expected the no-tray message once, got: $(cat "$QUARVEL_MESSAGE_LOG")"
timeout 5 xdotool windowactivate --sync "$MAIN" || e2e_fail "could not activate the player"
timeout 5 xdotool key alt+F4
e2e_wait_exit "$PLAYER_PID" 10 || e2e_fail "closing the window did not end a player without a tray"
[[ "$(wc -l <"$QUARVEL_MESSAGE_LOG")" == 1 ]] || e2e_fail "the message was shown again"
e2e_pass "no tray"
