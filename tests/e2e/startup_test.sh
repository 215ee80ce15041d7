#!/usr/bin/env bash
# The real player under D-Bus and Xvfb: single instance, ShowKesto/CloseKesto, the start counter,
# the installation id, and a start without a session bus.
source "$(dirname "$0")/lib/session.sh"
e2e_enter_session "$@"

quarvel="$E2E_BIN_DIR/quarvel"
uuid_re='^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$'
# This session has no tray: the installation's first start says so once, in a note some seconds
# after start (three here: the settings shorten the ten a user waits); later starts say nothing of
# it. Other messages are counted apart.
tray_message="Failed to load Quarvel tray icon"
e2e_set_setting Options/TrayHostWait 3000
other_messages() { grep -v -c -F "$tray_message" "$QUARVEL_MESSAGE_LOG" || true; }

# 1. First start owns the name and shows its window; a fresh installation stores its start values.
started=$(date +%s%N)
e2e_start_player
[[ "$(e2e_setting UseTime)" == 1 ]] || e2e_fail "UseTime after the first start: $(e2e_setting UseTime)"
[[ "$(e2e_setting 'Quarvel UID')" =~ $uuid_re ]] || e2e_fail "Quarvel UID: $(e2e_setting 'Quarvel UID')"
[[ "$(e2e_setting Options/TrayIcon)" == 0 ]] || e2e_fail "TrayIcon was not written as 0"
# The note is due three seconds after start; a window that took most of that to come proves nothing.
if ((($(date +%s%N) - started) / 1000000 < 2500)); then
    [[ ! -s "$QUARVEL_MESSAGE_LOG" ]] || e2e_fail "a message was shown at start"
fi
e2e_wait_for '[[ -s "$QUARVEL_MESSAGE_LOG" ]]' 25 || e2e_fail "no note about the missing tray"
[[ "$(cat "$QUARVEL_MESSAGE_LOG")" == *"$tray_message"* && "$(wc -l <"$QUARVEL_MESSAGE_LOG")" == 1 ]] ||
    e2e_fail "expected the no-tray note once, got: $(cat "$QUARVEL_MESSAGE_LOG")"
[[ "$(e2e_setting Options/NoTrayHostSaid)" == 1 ]] || e2e_fail "the note was not recorded as said"
e2e_pass "first start"

# 2. A second start ends at once with status 0, shows nothing and changes no setting.
before="$(md5sum "$(e2e_settings_file)")"
messages_before="$(wc -l <"$QUARVEL_MESSAGE_LOG")"
started=$(date +%s%N)
status=0
timeout 5 "$quarvel" || status=$?
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
((status == 0)) || e2e_fail "second start ended with status $status"
((elapsed_ms < 2000)) || e2e_fail "second start took ${elapsed_ms} ms"
[[ "$(md5sum "$(e2e_settings_file)")" == "$before" ]] || e2e_fail "the second start changed the settings"
[[ "$(e2e_visible_windows '^Quarvel$')" == 1 ]] || e2e_fail "expected exactly the first player's window"
kill -0 "$PLAYER_PID" || e2e_fail "the first player ended"
[[ "$(wc -l <"$QUARVEL_MESSAGE_LOG")" == "$messages_before" ]] || e2e_fail "a message was shown"
e2e_pass "second start (${elapsed_ms} ms)"

# 3. CloseKesto ends the first player with status 0, its settings saved.
e2e_close_player
e2e_bus_has_owner Kesto.Application && e2e_fail "the name is still owned"
[[ "$(e2e_setting UseTime)" == 1 ]] || e2e_fail "settings lost at exit"
e2e_pass "CloseKesto"

# 4. Alt+F4 in the player's window ends it as well (no tray to hide in).
e2e_start_player
window="$(timeout 5 xdotool search --onlyvisible --name '^Quarvel$' | head -1)"
timeout 5 xdotool windowfocus --sync "$window" || e2e_fail "could not focus the player's window"
timeout 5 xdotool key alt+F4
e2e_wait_exit "$PLAYER_PID" 10 || e2e_fail "Alt+F4 did not end the player"
e2e_pass "Alt+F4"

# 5. Twelve starts in all leave the counter at 1, 2, ... 11, 11.
counts="$(e2e_setting UseTime)"
for _ in $(seq 3 12); do
    e2e_start_player
    e2e_close_player
    counts+=" $(e2e_setting UseTime)"
done
[[ "1 $counts" == "1 2 3 4 5 6 7 8 9 10 11 11" ]] || e2e_fail "UseTime over twelve starts: 1 $counts"
e2e_pass "start counter"

# 6. An empty installation id is replaced by a new one.
sed -i 's/^Quarvel%20UID=.*/Quarvel%20UID=/' "$(e2e_settings_file)"
e2e_start_player
[[ "$(e2e_setting 'Quarvel UID')" =~ $uuid_re ]] || e2e_fail "empty Quarvel UID was not replaced"
e2e_close_player
e2e_pass "empty installation id replaced"

# 7. Without a session bus the player starts and says once that it could not register.
DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_ROOT/no-bus" "$quarvel" &
PLAYER_PID=$!
E2E_PIDS+=("$PLAYER_PID")
e2e_wait_for '[[ $(e2e_visible_windows "^Quarvel$") -ge 1 ]]' 20 || e2e_fail "no window without a bus"
[[ "$(grep -c 'Failed to Register Application - Quarvel' "$QUARVEL_MESSAGE_LOG")" == 1 ]] ||
    e2e_fail "registration message not shown exactly once"
[[ "$(other_messages)" == 1 ]] || e2e_fail "other messages were shown"
kill "$PLAYER_PID"
wait "$PLAYER_PID" 2>/dev/null || true
e2e_pass "no session bus"
