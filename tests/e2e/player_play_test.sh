#!/usr/bin/env bash
# The real player end to end: under D-Bus and Xvfb, with a private PulseAudio null sink and a
# local live stream, preset 1 is clicked, the tone is heard at the sink, Stop silences it,
# CloseKesto saves the settings and the next start restores the selection and the position.
source "$(dirname "$0")/lib/session.sh"
e2e_enter_session "$@"
source "$QUARVEL_SOURCE_DIR/tools/streams/lib.sh"

qs_init
trap 'qs_cleanup; e2e_cleanup' EXIT
quarvel="$E2E_BIN_DIR/quarvel"
catalogue="$E2E_BIN_DIR/../data/quarvel_catalogue"
check="$QUARVEL_SOURCE_DIR/tools/streams/tone_check.py"
export QUARVEL_STATUS_LOG="$E2E_ROOT/status.log"
: >"$QUARVEL_STATUS_LOG"

qs_start_pulse
files="$QS_DIR/files"
mkdir -p "$files"
qs_start_live_server "$files" || e2e_fail "the stream server did not start"

# A catalogue whose playlist holds the local stations.
sources="$E2E_ROOT/sources"
mkdir -p "$sources"
cp "$QUARVEL_SOURCE_DIR/data/countries.csv" "$QUARVEL_SOURCE_DIR/data/genres.csv" "$sources/"
cat >"$sources/stations.csv" <<CSV
Station Name,Frequency,GenreOne,GenreTwo,GenreThree,StationURL,StreamURL,City,State,Country,LanguageOne,LanguageTwo
Loopback Tone,,Jazz,,,,http://127.0.0.1:$QS_HTTP_PORT/live.asf,Oslo,,Norway,English,
Loopback Mp3,,Rock,,,,http://127.0.0.1:$QS_HTTP_PORT/live.mp3,Oslo,,Norway,English,
CSV
printf 'Loopback Tone\nLoopback Mp3\n' >"$sources/playlist.csv"
"$catalogue" build --sources "$sources" --version 3 --output "$QUARVEL_DATA_DIR/quarvel.dat" >/dev/null ||
    e2e_fail "could not build the test catalogue"

rec="$QS_DIR/sink.raw"
qs_start_recorder "$rec"

start_player() {
    "$quarvel" &
    PLAYER_PID=$!
    E2E_PIDS+=("$PLAYER_PID")
    e2e_wait_for "e2e_bus_has_owner Kesto.Application" 20 || e2e_fail "the player did not start"
    e2e_wait_for '[[ $(e2e_visible_windows "^Quarvel$") -ge 1 ]]' 20 || e2e_fail "no player window"
    WINDOW="$(timeout 5 xdotool search --onlyvisible --name '^Quarvel$' | head -1)"
    eval "$(timeout 5 xdotool getwindowgeometry --shell "$WINDOW")" # X, Y
}

# click DX DY: a click at a point of the main window.
click() {
    timeout 5 xdotool mousemove "$((X + $1))" "$((Y + $2))"
    sleep 0.2
    timeout 5 xdotool click 1
}

status_seen() { grep -qF "$1" "$QUARVEL_STATUS_LOG"; }

start_player
[[ "$X,$Y" == "300,50" ]] || e2e_fail "a fresh player stands at $X,$Y, not 300,50"
status_seen "Quarvel - 100% Pure Radio" || e2e_fail "no idle status text"

# Preset 1 tunes in the local stream: the status says so and the tone is at the sink.
click 47 90
e2e_wait_for 'status_seen "You are tuned to Loopback Tone"' 15 || e2e_fail "never tuned in"
status_seen "Tuning to Loopback Tone, please wait..." || e2e_fail "no tuning text"
tuned="$(qs_recorded_seconds "$rec")"
sleep 2.5
python3 "$check" "$rec" --from "$tuned" --to "$(qs_recorded_seconds "$rec")" --expect 440 ||
    e2e_fail "no 440 Hz tone at the sink while playing"
e2e_pass "preset 1 plays"

# Stop silences it.
click 205 86
sleep 1.5
stopped="$(qs_recorded_seconds "$rec")"
sleep 1
python3 "$check" "$rec" --from "$stopped" --to "$(qs_recorded_seconds "$rec")" --silent ||
    e2e_fail "still sound after Stop"
e2e_wait_for 'status_seen "Loopback Tone selected, press Play to tune-in."' 5 || e2e_fail "no stopped text"
e2e_pass "Stop"

# Move the window, then CloseKesto: settings saved and the player ends with 0.
timeout 5 xdotool windowmove "$WINDOW" 420 130
sleep 0.5
gdbus call --session --dest Kesto.Application --object-path / --method Kesto.Application.CloseKesto >/dev/null ||
    e2e_fail "CloseKesto failed"
e2e_wait_exit "$PLAYER_PID" 10 || e2e_fail "the player did not end"
status=0
wait "$PLAYER_PID" || status=$?
((status == 0)) || e2e_fail "the player ended with $status"
[[ "$(e2e_setting 'Playlist/Current Playlist ID')" == 1 ]] || e2e_fail "selection not saved"
[[ "$(e2e_setting 'Windows/Player Left'),$(e2e_setting 'Windows/Player Top')" == "420,130" ]] ||
    e2e_fail "position not saved: $(e2e_setting 'Windows/Player Left'),$(e2e_setting 'Windows/Player Top')"
e2e_pass "CloseKesto saves the settings"

# The next start comes back where it was, with the station selected.
: >"$QUARVEL_STATUS_LOG"
start_player
[[ "$X,$Y" == "420,130" ]] || e2e_fail "restarted at $X,$Y"
e2e_wait_for 'status_seen "Loopback Tone selected, press Play to tune-in."' 5 || e2e_fail "selection not restored"
e2e_pass "restart restores selection and position"
