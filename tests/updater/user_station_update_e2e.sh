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
# preset_two_plays_my_tone: preset 2 tunes to My Tone and its 440 Hz tone is heard at the sink.
preset_two_plays_my_tone() {
    local started
    started="$(qs_recorded_seconds "$rec")"
    e2e_click "$main" 68 90 # preset 2
    e2e_wait_for "grep -qF 'You are tuned to My Tone' '$QUARVEL_STATUS_LOG'" 15 ||
        e2e_fail "preset 2 did not tune to My Tone"
    sleep 4
    heard "$started" --expect 440 || e2e_fail "no 440 Hz tone at the sink from preset 2"
}

# 1. The user adds "My Tone" (the 440 Hz stream, Iceland) with the station editor.
start_player
e2e_click "$main" 258 81 # Open Playlist
playlist="$(window_of '^Quarvel Playlist$')"
e2e_click "$playlist" 23 233 # Add
finder="$(window_of '^Get your favorite radio stations$')"
e2e_click "$finder" 327 391 # Add new Station (the middle of the button: its edges move with the font)
editor="$(window_of '^Add a Station$')"
e2e_click "$editor" 169 73 # Station Name
type_text "My Tone"
e2e_key Tab Tab # Genre 1, chosen by typing
type_text "Jazz"
e2e_click "$editor" 239 218 # Streaming URL
type_text "http://127.0.0.1:$QS_HTTP_PORT/live.asf"
e2e_click "$editor" 251 266 # Language One
type_text "English"
e2e_key Tab Tab # Country
type_text "Iceland"
e2e_click "$editor" 335 411 # Save
e2e_wait_for '[[ $(e2e_visible_windows "^Quarvel$") -ge 2 ]]' 10 || e2e_fail "Save asked nothing"
e2e_key alt+y
e2e_wait_for '[[ $(e2e_visible_windows "^Add a Station$") -eq 0 ]]' 10 || e2e_fail "the editor stayed open"
e2e_pass "the editor adds My Tone"

# 2. In the finder: Iceland, its one station, Add to Playlist, Close. Preset 2 plays it.
timeout 5 xdotool windowfocus --sync "$finder"
e2e_key alt+c
type_text "Icel"
e2e_key Tab Down Return
e2e_click "$finder" 81 391 # Add to Playlist
e2e_click "$finder" 592 427 # Close
e2e_wait_for '[[ $(e2e_visible_windows "^Get your favorite radio stations$") -eq 0 ]]' 10 ||
    e2e_fail "Close did not close the finder"
preset_two_plays_my_tone
[[ "$(e2e_visible_windows '^Quarvel$')" == 1 ]] || e2e_fail "a message box is open"
close_player
mark=$((0x55535452))
old_id="$(e2e_station_sql "$database" "SELECT RadioID FROM Radio WHERE [Station Name] = 'My Tone' AND ReserveThree = $mark;")"
[[ -n "$old_id" ]] || e2e_fail "My Tone was not stored as a user station"
[[ "$(e2e_station_sql "$database" "SELECT PlaylistID FROM Playlist WHERE RadioID = $old_id;")" == 2 ]] ||
    e2e_fail "My Tone is not the playlist's second entry"
e2e_pass "My Tone is on preset 2 and plays"

# 3. Catalogue 4 drops a station, and gives My Tone's RadioID to a different station (the 550 Hz
#    stream, also in Iceland). quarvelsync installs it.
e2e_station_sql "$E2E_ROOT/new.dat" "UPDATE DBVersion SET DBVersionNo = 4;
DELETE FROM Radio WHERE [Station Name] = 'Filler Two';
INSERT INTO Radio (RadioID, [Station Name], GenreOne, StreamURL, StreamFormat, Country, LanguageOne, Active)
VALUES ($old_id, 'Impostor', 'Jazz', 'http://127.0.0.1:$QS_HTTP_PORT/live.mp3', 'WMP', 'Iceland', 'English', 1);" ||
    e2e_fail "could not prepare the new catalogue"
e2e_publish_catalogue "$E2E_ROOT/new.dat" 4 "$site"
export TMPDIR="$E2E_ROOT/tmp"
mkdir -p "$TMPDIR"
# shellcheck disable=SC2034 # read by the e2e_wait_for condition below
before="$(md5sum <"$database")"
e2e_updater_start 3
e2e_wait_for '[[ "$(md5sum <"$database")" != "$before" ]]' 30 || e2e_fail "quarvel.dat was not replaced"
e2e_wait_for '[[ -z "$(find "$QUARVEL_DATA_DIR" -mindepth 1 ! -name quarvel.dat)" ]]' 10 ||
    e2e_fail "the update left files beside quarvel.dat"
e2e_updater_close
[[ "$(e2e_station_sql "$database" 'SELECT DBVersionNo FROM DBVersion;')" == 4 ]] ||
    e2e_fail "quarvel.dat does not hold catalogue 4"
new_id="$(e2e_station_sql "$database" "SELECT RadioID FROM Radio WHERE [Station Name] = 'My Tone' AND ReserveThree = $mark AND Playlist = 1;")"
[[ -n "$new_id" && "$new_id" != "$old_id" ]] || e2e_fail "My Tone was not carried over as a user station (id '$new_id')"
# What the finder searches by: country, first genre and the format.
[[ "$(e2e_station_sql "$database" "SELECT Country, GenreOne, StreamFormat FROM Radio WHERE RadioID = $new_id;")" == \
    "Iceland|Jazz|WMP" ]] || e2e_fail "My Tone lost what the finder finds it by"
playlist="$(e2e_station_sql "$database" 'SELECT RadioID, PlaylistID FROM Playlist;' | tr '\n' ' ')"
[[ "$playlist" == "1|1 $new_id|2 " ]] || e2e_fail "playlist after the update: $playlist"
[[ "$(e2e_station_sql "$database" "SELECT Playlist FROM Radio WHERE RadioID = $old_id;")" == 0 ]] ||
    e2e_fail "the station on My Tone's old RadioID is marked as on the playlist"
e2e_pass "the update carries My Tone over"

# 4. The player again: preset 2 is still My Tone, and plays it.
: >"$QUARVEL_STATUS_LOG"
start_player
preset_two_plays_my_tone
[[ "$(e2e_visible_windows '^Quarvel$')" == 1 ]] || e2e_fail "a message box is open"
close_player
[[ ! -s "$QUARVEL_MESSAGE_LOG" ]] || e2e_fail "unexpected messages"
e2e_pass "after the update preset 2 still plays My Tone"
