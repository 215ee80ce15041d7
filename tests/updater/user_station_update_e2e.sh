#!/usr/bin/env bash
# A station the user added survives a full database update, end to end: under D-Bus and Xvfb with
# a private PulseAudio null sink, a local live stream and the local update server. The user adds
# a station with the real station editor (playlist window → Add → finder → Add New Station), puts
# it on the playlist behind preset 2 and closes the player. quarvelsync then installs a new
# catalogue that does not hold the station and gives its old RadioID to a different station.
# Started again, the player still has the user's station behind preset 2, and it plays.
source "$QUARVEL_SOURCE_DIR/tests/e2e/lib/session.sh"
e2e_enter_session "$@"
source "$QUARVEL_SOURCE_DIR/tests/e2e/lib/update.sh"
source "$QUARVEL_SOURCE_DIR/tools/streams/lib.sh"

qs_init
trap 'qs_cleanup; e2e_cleanup' EXIT
quarvel="$E2E_BIN_DIR/quarvel"
check="$QUARVEL_SOURCE_DIR/tools/streams/tone_check.py"
export QUARVEL_STATUS_LOG="$E2E_ROOT/status.log"
: >"$QUARVEL_STATUS_LOG"

qs_start_pulse
files="$QS_DIR/files"
mkdir -p "$files"
qs_start_live_server "$files" || e2e_fail "the stream server did not start"
site="$E2E_ROOT/site"
e2e_start_update_server "$site"
database="$QUARVEL_DATA_DIR/quarvel.dat"

# Catalogue 3: the 550 Hz MP3 station behind preset 1 and two more; nothing in Iceland.
sources="$E2E_ROOT/sources"
mkdir -p "$sources"
cp "$QUARVEL_SOURCE_DIR/data/countries.csv" "$QUARVEL_SOURCE_DIR/data/genres.csv" "$sources/"
cat >"$sources/stations.csv" <<CSV
Station Name,Frequency,GenreOne,GenreTwo,GenreThree,StationURL,StreamURL,City,State,Country,LanguageOne,LanguageTwo
Loopback Mp3,,Rock,,,,http://127.0.0.1:$QS_HTTP_PORT/live.mp3,Oslo,,Norway,English,
Filler One,,Rock,,,,http://127.0.0.1:9/one,Oslo,,Norway,English,
Filler Two,,Rock,,,,http://127.0.0.1:9/two,Oslo,,Norway,English,
CSV
printf 'Loopback Mp3\n' >"$sources/playlist.csv"
"$E2E_BIN_DIR/../data/quarvel_catalogue" build --sources "$sources" --version 3 --output "$database" >/dev/null ||
    e2e_fail "could not build the test catalogue"
cp "$database" "$E2E_ROOT/new.dat"

rec="$QS_DIR/sink.raw"
qs_start_recorder "$rec"

click() { # click WINDOW DX DY: a click at a point of a window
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
type_text() {
    timeout 10 xdotool type --delay 40 "$1"
    sleep 0.3
}
window_of() { # window_of TITLE-REGEX: waits for the window and prints its id
    e2e_wait_for "[[ \$(e2e_visible_windows '$1') -ge 1 ]]" 10 || e2e_fail "no window '$1'"
    timeout 5 xdotool search --onlyvisible --name "$1" | head -1
}
heard() { # heard FROM --expect HZ | --silent
    local from="$1"
    shift
    python3 "$check" "$rec" --from "$from" --to "$(qs_recorded_seconds "$rec")" "$@"
}
start_player() {
    # The editor's question is answered in a real message box: the message log would answer No.
    env -u QUARVEL_MESSAGE_LOG "$quarvel" &
    PLAYER_PID=$!
    E2E_PIDS+=("$PLAYER_PID")
    e2e_wait_for "e2e_bus_has_owner Kesto.Application" 20 || e2e_fail "the player did not start"
    main="$(window_of '^Quarvel$')"
}
close_player() {
    gdbus call --session --dest Kesto.Application --object-path / --method Kesto.Application.CloseKesto \
        >/dev/null || e2e_fail "CloseKesto failed"
    e2e_wait_exit "$PLAYER_PID" 10 || e2e_fail "the player did not end"
    local status=0
    wait "$PLAYER_PID" || status=$?
    ((status == 0)) || e2e_fail "the player ended with $status"
}
# plays_preset N NAME: preset N tunes to NAME and the 440 Hz tone is heard at the sink.
plays_preset() {
    local started
    started="$(qs_recorded_seconds "$rec")"
    click "$main" $((38 + 15 * $1)) 90
    e2e_wait_for "grep -qF 'You are tuned to $2' '$QUARVEL_STATUS_LOG'" 15 || e2e_fail "preset $1 did not tune to $2"
    sleep 4
    heard "$started" --expect 440 || e2e_fail "no 440 Hz tone at the sink from preset $1"
}

# 1. The user adds "My Tone" (the 440 Hz stream, Iceland) with the station editor.
start_player
click "$main" 258 81
playlist="$(window_of '^Quarvel Playlist$')"
click "$playlist" 23 233
finder="$(window_of '^Get your favorite radio stations$')"
EDITOR_STEPS_HERE
