#!/usr/bin/env bash
# The real player end to end: under D-Bus and Xvfb, with a private PulseAudio null sink and a
# local live stream, preset 1 is clicked, the tone is heard at the sink, preset 2 switches to the
# other stream without showing a stopped player between them, Stop silences it, CloseKesto saves the settings and the next start restores the selection and the position.
source "$(dirname "$0")/lib/session.sh"
e2e_enter_session "$@"
source "$(dirname "$0")/lib/sound.sh"

e2e_start_sound

# A catalogue whose playlist holds the local stations.
e2e_build_catalogue "$QUARVEL_DATA_DIR/quarvel.dat" "Loopback Tone" "Loopback Mp3" <<CSV ||
Loopback Tone,,Jazz,,,,http://127.0.0.1:$QS_HTTP_PORT/live.asf,Oslo,,Norway,English,
Loopback Mp3,,Rock,,,,http://127.0.0.1:$QS_HTTP_PORT/live.mp3,Oslo,,Norway,English,
CSV
    e2e_fail "could not build the test catalogue"

start_player() {
    e2e_start_player
    eval "$(timeout 5 xdotool getwindowgeometry --shell "$E2E_MAIN")" # X, Y
}

# click DX DY: a click at a point of the main window.
click() {
    timeout 5 xdotool mousemove "$((X + $1))" "$((Y + $2))"
    sleep 0.2
    timeout 5 xdotool click 1
}

start_player
[[ "$X,$Y" == "300,50" ]] || e2e_fail "a fresh player stands at $X,$Y, not 300,50"
e2e_status_seen "Quarvel - 100% Pure Radio" || e2e_fail "no idle status text"

# Preset 1 tunes in the local stream: the status says so and the tone is at the sink.
click 47 90
e2e_wait_for 'e2e_status_seen "You are tuned to Loopback Tone"' 15 || e2e_fail "never tuned in"
e2e_status_seen "Tuning to Loopback Tone, please wait..." || e2e_fail "no tuning text"
tuned="$(qs_recorded_seconds "$E2E_REC")"
sleep 2.5
e2e_heard "$tuned" --expect 440 ||
    e2e_fail "no 440 Hz tone at the sink while playing"
e2e_pass "preset 1 plays"

# Preset 2 while preset 1 plays: straight from one station to the other. The first one's stop is
# not shown (the stop that reports late would also mark the new station as not playing): no stopped
# text between them.
: >"$QUARVEL_STATUS_LOG"
click 68 90
e2e_wait_for 'e2e_status_seen "You are tuned to Loopback Mp3"' 15 || e2e_fail "preset 2 never tuned in"
if grep -F "press Play to tune-in" "$QUARVEL_STATUS_LOG"; then
    e2e_fail "a stopped player was shown between the two stations"
fi
switched="$(qs_recorded_seconds "$E2E_REC")"
sleep 2
e2e_heard "$switched" --expect 550 || e2e_fail "no 550 Hz tone after the switch"
e2e_pass "preset 2 switches stations"

# Stop silences it.
click 205 86
sleep 1.5
stopped="$(qs_recorded_seconds "$E2E_REC")"
sleep 1
e2e_heard "$stopped" --silent ||
    e2e_fail "still sound after Stop"
e2e_wait_for 'e2e_status_seen "Loopback Mp3 selected, press Play to tune-in."' 5 || e2e_fail "no stopped text"
e2e_pass "Stop"

# Move the window, then CloseKesto: settings saved and the player ends with 0.
timeout 5 xdotool windowmove "$E2E_MAIN" 420 130
sleep 0.5
e2e_close_player
[[ "$(e2e_setting 'Playlist/Current Playlist ID')" == 2 ]] || e2e_fail "selection not saved"
[[ "$(e2e_setting 'Windows/Player Left'),$(e2e_setting 'Windows/Player Top')" == "420,130" ]] ||
    e2e_fail "position not saved: $(e2e_setting 'Windows/Player Left'),$(e2e_setting 'Windows/Player Top')"
e2e_pass "CloseKesto saves the settings"

# The next start comes back where it was, with the station selected.
: >"$QUARVEL_STATUS_LOG"
start_player
[[ "$X,$Y" == "420,130" ]] || e2e_fail "restarted at $X,$Y"
e2e_wait_for 'e2e_status_seen "Loopback Mp3 selected, press Play to tune-in."' 5 || e2e_fail "selection not restored"
e2e_pass "restart restores selection and position"
