#!/usr/bin/env bash
# The station finder end to end: under D-Bus and Xvfb, with a private PulseAudio null sink and a
# local live stream, the playlist window's Add button opens the finder; the country is chosen and
# the station selected by keyboard; Test Play is heard at the sink and Stop Play silences it; the
# station goes on the playlist; after Close its preset is enabled and plays it.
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

# The playlist holds one station; the tone station is the only one of its country.
sources="$E2E_ROOT/sources"
mkdir -p "$sources"
cp "$QUARVEL_SOURCE_DIR/data/countries.csv" "$QUARVEL_SOURCE_DIR/data/genres.csv" "$sources/"
cat >"$sources/stations.csv" <<CSV
Station Name,Frequency,GenreOne,GenreTwo,GenreThree,StationURL,StreamURL,City,State,Country,LanguageOne,LanguageTwo
Loopback Mp3,,Rock,,,,http://127.0.0.1:$QS_HTTP_PORT/live.mp3,Oslo,,Norway,English,
Loopback Tone,,Jazz,,,,http://127.0.0.1:$QS_HTTP_PORT/live.asf,,,Iceland,English,
CSV
printf 'Loopback Mp3\n' >"$sources/playlist.csv"
"$catalogue" build --sources "$sources" --version 3 --output "$QUARVEL_DATA_DIR/quarvel.dat" >/dev/null ||
    e2e_fail "could not build the test catalogue"

rec="$QS_DIR/sink.raw"
qs_start_recorder "$rec"

# No tray host in this session: without the icon the player starts with no message at all.
printf '[Options]\nTrayIcon=1\n' >>"$(e2e_settings_file)"
"$quarvel" &
PLAYER_PID=$!
E2E_PIDS+=("$PLAYER_PID")
e2e_wait_for "e2e_bus_has_owner Kesto.Application" 20 || e2e_fail "the player did not start"
e2e_wait_for '[[ $(e2e_visible_windows "^Quarvel$") -ge 1 ]]' 20 || e2e_fail "no player window"
main="$(timeout 5 xdotool search --onlyvisible --name '^Quarvel$' | head -1)"

# click WINDOW DX DY: a click at a point of a window.
click() {
    local X Y WINDOW SCREEN
    eval "$(timeout 5 xdotool getwindowgeometry --shell "$1")"
    timeout 5 xdotool mousemove "$((X + $2))" "$((Y + $3))"
    sleep 0.2
    timeout 5 xdotool click 1
}
key() {
    timeout 5 xdotool key --delay 150 "$@"
    sleep 0.3
}
status_seen() { grep -qF "$1" "$QUARVEL_STATUS_LOG"; }
heard() { # heard FROM --expect 440 | --silent
    local from="$1"
    shift
    python3 "$check" "$rec" --from "$from" --to "$(qs_recorded_seconds "$rec")" "$@"
}

# The playlist window, then its Add button: the finder opens.
click "$main" 258 81
e2e_wait_for '[[ $(e2e_visible_windows "^Quarvel Playlist$") -ge 1 ]]' 10 || e2e_fail "no playlist window"
playlist="$(timeout 5 xdotool search --onlyvisible --name '^Quarvel Playlist$' | head -1)"
click "$playlist" 23 233
e2e_wait_for '[[ $(e2e_visible_windows "^Get your favorite radio stations$") -ge 1 ]]' 10 ||
    e2e_fail "the finder did not open"
finder="$(timeout 5 xdotool search --onlyvisible --name '^Get your favorite radio stations$' | head -1)"
timeout 5 xdotool windowfocus --sync "$finder"
sleep 0.5
e2e_pass "Add opens the finder"

# Country by its mnemonic, the country by typing its name, the list by Tab, the row by Enter;
# then Tab, Tab to Test Play.
key alt+c
timeout 5 xdotool type --delay 60 "Icel"
sleep 0.5
key Tab Down Return Tab Tab
started="$(qs_recorded_seconds "$rec")"
key space
sleep 4
heard "$started" --expect 440 || e2e_fail "no 440 Hz tone at the sink during Test Play"
e2e_pass "Test Play is heard"

# Stop Play has the focus while the test play runs.
key space
sleep 1.5
stopped="$(qs_recorded_seconds "$rec")"
sleep 1
heard "$stopped" --silent || e2e_fail "still sound after Stop Play"
e2e_pass "Stop Play silences it"

# Back to Add to Playlist, then Enter for the default button, Close.
key shift+Tab space
key Return
e2e_wait_for '[[ $(e2e_visible_windows "^Get your favorite radio stations$") -eq 0 ]]' 10 ||
    e2e_fail "Close did not close the finder"
e2e_pass "Add to Playlist and Close"

# The playlist window's second row feeds preset 2, now enabled: it plays the new station.
click "$main" 68 90
e2e_wait_for 'status_seen "You are tuned to Loopback Tone"' 15 ||
    e2e_fail "preset 2 did not play the added station"
e2e_pass "the new playlist row and its preset"

[[ ! -s "$QUARVEL_MESSAGE_LOG" ]] || e2e_fail "unexpected messages"
gdbus call --session --dest Kesto.Application --object-path / --method Kesto.Application.CloseKesto >/dev/null ||
    e2e_fail "CloseKesto failed"
e2e_wait_exit "$PLAYER_PID" 10 || e2e_fail "the player did not end"
status=0
wait "$PLAYER_PID" || status=$?
((status == 0)) || e2e_fail "the player ended with $status"
