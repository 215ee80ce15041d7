#!/usr/bin/env bash
# The desktop's media controls against the real player: on a private session bus, with Xvfb, a
# PulseAudio null sink and a local Icecast, playerctl finds the player, starts the selected
# station (heard at the sink), follows its status and titles (Buffering until the sound plays,
# Reconnecting while a stalled server gives none), sets the volume (the slider and
# the output follow), finds no station after the last, and stops it. dbus-monitor counts the
# PropertiesChanged signals: one per change.
source "$(dirname "$0")/lib/session.sh"
e2e_enter_session "$@"
source "$QUARVEL_SOURCE_DIR/tools/streams/lib.sh"

qs_init
trap 'qs_cleanup; e2e_cleanup' EXIT
quarvel="$E2E_BIN_DIR/quarvel"
check="$QUARVEL_SOURCE_DIR/tools/streams/tone_check.py"
signals="$QUARVEL_SOURCE_DIR/tests/e2e/mpris_signals.py"
export QUARVEL_STATUS_LOG="$E2E_ROOT/status.log"
: >"$QUARVEL_STATUS_LOG"

qs_start_pulse
qs_start_icecast 65536 || e2e_fail "Icecast did not start"
ice="http://127.0.0.1:$QS_ICE_PORT"

# Two stations on the playlist, the first one selected; no tray host, so no tray icon.
sources="$E2E_ROOT/sources"
mkdir -p "$sources"
cp "$QUARVEL_SOURCE_DIR/data/countries.csv" "$QUARVEL_SOURCE_DIR/data/genres.csv" "$sources/"
cat >"$sources/stations.csv" <<CSV
Station Name,Frequency,GenreOne,GenreTwo,GenreThree,StationURL,StreamURL,City,State,Country,LanguageOne,LanguageTwo
Ice Mp3,,Jazz,,,,$ice/tone.mp3,Oslo,,Norway,English,
Ice Aac,,Rock,,,,$ice/tone.aac,Oslo,,Norway,English,
CSV
printf 'Ice Mp3\nIce Aac\n' >"$sources/playlist.csv"
"$E2E_BIN_DIR/../data/quarvel_catalogue" build --sources "$sources" --version 3 \
    --output "$QUARVEL_DATA_DIR/quarvel.dat" >/dev/null || e2e_fail "could not build the test catalogue"
# The volume slider at the top: full volume.
printf '[Options]\nTrayIcon=1\n[Playlist]\nCurrent%%20Playlist%%20ID=1\n[Miscellaneous]\nVolume=0\n' \
    >>"$(e2e_settings_file)"

rec="$QS_DIR/sink.raw"
qs_start_recorder "$rec"

monitor="$E2E_ROOT/monitor.log"
dbus-monitor --session \
    "type='signal',interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',path='/org/mpris/MediaPlayer2'" \
    >"$monitor" 2>/dev/null &
E2E_PIDS+=("$!")

"$quarvel" &
PLAYER_PID=$!
E2E_PIDS+=("$PLAYER_PID")

pc() { timeout 5 playerctl -p quarvel "$@" 2>/dev/null; }
mpris_get() {
    timeout 5 gdbus call --session --dest org.mpris.MediaPlayer2.quarvel --object-path /org/mpris/MediaPlayer2 \
        --method org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player "$1"
}
status_seen() { grep -qF "$1" "$QUARVEL_STATUS_LOG"; }
# The properties each PropertiesChanged since the mark announced, one signal a line.
mark() { MARK=$(($(wc -l <"$monitor") + 1)); }
announced() { python3 "$signals" "$monitor" "$MARK"; }
# count_with NAME: how many signals since the mark announced NAME.
count_with() { announced | tr ',' '\n' | grep -cx "$1" || true; }
# said TEXT: how many signals since the mark carried the string TEXT.
said() { tail -n "+$MARK" "$monitor" | grep -cF "string \"$1\"" || true; }
title_is() { [[ "$(pc metadata --format '{{title}}')" == "$1" ]]; }
rms_of() { python3 "$check" "$rec" --from "$1" --to "$2" --expect 660 | awk '{print $2}'; }

e2e_wait_for 'timeout 5 playerctl -l 2>/dev/null | grep -qx quarvel' 20 || e2e_fail "playerctl does not list quarvel"
e2e_wait_for 'status_seen "Ice Mp3 selected, press Play to tune-in."' 10 || e2e_fail "the station is not selected"
[[ "$(pc status)" == "Stopped" ]] || e2e_fail "a fresh player is $(pc status)"
[[ "$(pc metadata --format '{{title}}')" == "Ice Mp3" ]] ||
    e2e_fail "the title is \"$(pc metadata --format '{{title}}')\", not the selected station"
mpris_get CanPause | grep -q true || e2e_fail "CanPause is not true"
e2e_pass "playerctl lists quarvel, Stopped, the selected station as its title"

# Play tunes in the selected station: the window says so, the tone is at the sink, and the
# status follows the window's within a second.
sleep 0.5
mark
pc play || e2e_fail "playerctl play failed"
e2e_wait_for 'status_seen "You are tuned to Ice Mp3"' 15 || e2e_fail "play did not tune in"
e2e_wait_for '[[ "$(pc status)" == Playing ]]' 1 || e2e_fail "status is $(pc status) while the window plays"
tuned="$(qs_recorded_seconds "$rec")"
sleep 2.5
loud="$(qs_recorded_seconds "$rec")"
python3 "$check" "$rec" --from "$tuned" --to "$loud" --expect 660 || e2e_fail "no 660 Hz tone at the sink"
full_rms="$(rms_of "$tuned" "$loud")"
sleep 0.5
[[ "$(count_with PlaybackStatus)" == 1 ]] || e2e_fail "PlaybackStatus announced $(count_with PlaybackStatus) times: $(announced)"
# Until the sound plays, the title says so, as the status line does: announced once.
[[ "$(said "Buffering Ice Mp3, please wait...")" == 1 ]] ||
    e2e_fail "the Buffering title was announced $(said "Buffering Ice Mp3, please wait...") times"
e2e_pass "play: heard, Playing, one PlaybackStatus change, Buffering as the title until sound"

# A title from the stream: artist and title split, the station as album, announced once.
mark
timeout 5 curl -s -o /dev/null -u admin:quarvel \
    "$ice/admin/metadata?mount=/tone.mp3&mode=updinfo&charset=UTF-8&song=Nina%20Simone%20-%20Feeling%20Good"
e2e_wait_for '[[ "$(pc metadata --format "{{title}}")" == "Feeling Good" ]]' 5 ||
    e2e_fail "the stream title did not arrive: \"$(pc metadata --format '{{title}}')\""
[[ "$(pc metadata --format '{{artist}}|{{album}}')" == "Nina Simone|Ice Mp3" ]] ||
    e2e_fail "artist and album: $(pc metadata --format '{{artist}}|{{album}}')"
sleep 0.5
[[ "$(count_with Metadata)" == 1 ]] || e2e_fail "Metadata announced $(count_with Metadata) times: $(announced)"
e2e_pass "stream title as Metadata, announced once"

# The server stops answering: PlaybackStatus stays Playing (MPRIS has no Buffering), and the title
# says what the status line says: Reconnecting, once, 3 s after the sound ran out (Buffering before
# it only when data was still coming as it ran out); the stream's title is back once sound plays.
mark
kill -STOP "$QS_ICE_PID"
e2e_wait_for 'title_is "Reconnecting to Ice Mp3..."' 15 ||
    { kill -CONT "$QS_ICE_PID"; e2e_fail "no Reconnecting title: \"$(pc metadata --format '{{title}}')\""; }
status_then="$(pc status)"
kill -CONT "$QS_ICE_PID"
[[ "$status_then" == Playing ]] || e2e_fail "status is $status_then while reconnecting"
e2e_wait_for 'title_is "Feeling Good"' 15 ||
    e2e_fail "the stream title did not come back: \"$(pc metadata --format '{{title}}')\""
sleep 0.5
[[ "$(said "Reconnecting to Ice Mp3...")" == 1 && "$(said "Buffering Ice Mp3, please wait...")" -le 1 ]] ||
    e2e_fail "Reconnecting announced $(said "Reconnecting to Ice Mp3...") times, Buffering $(said "Buffering Ice Mp3, please wait...")"
[[ "$(count_with PlaybackStatus)" == 0 ]] || e2e_fail "PlaybackStatus announced: $(announced)"
e2e_pass "a stalled server: Reconnecting as the title, once; Playing throughout; the stream title back"

# Volume 0.3 moves the slider (saved at exit), lowers the output and is announced once.
mark
pc volume 0.3 || e2e_fail "playerctl volume failed"
e2e_wait_for '[[ "$(pc volume)" == 0.30* ]]' 2 || e2e_fail "the volume reads $(pc volume)"
sleep 1
from="$(qs_recorded_seconds "$rec")"
sleep 2
low_rms="$(rms_of "$from" "$(qs_recorded_seconds "$rec")")"
python3 -c "import sys; sys.exit(0 if float('$low_rms') < 0.6 * float('$full_rms') else 1)" ||
    e2e_fail "the output did not get quieter: rms $full_rms -> $low_rms"
[[ "$(announced)" == "Volume" ]] || e2e_fail "the volume change announced: $(announced)"
e2e_pass "volume 0.3: rms $full_rms -> $low_rms, one Volume change"

# Next selects the last station; a next there does nothing and CanGoNext is false.
pc next || e2e_fail "playerctl next failed"
e2e_wait_for 'mpris_get CanGoNext | grep -q false' 2 || e2e_fail "CanGoNext is still true at the last station"
sleep 0.5
mark
lines="$(wc -l <"$QUARVEL_STATUS_LOG")"
! pc next || e2e_fail "playerctl went next past the last station"
# playerctl does not even ask a player that cannot go next; a shell that asks changes nothing.
timeout 5 gdbus call --session --dest org.mpris.MediaPlayer2.quarvel --object-path /org/mpris/MediaPlayer2 \
    --method org.mpris.MediaPlayer2.Player.Next >/dev/null || e2e_fail "Next failed"
sleep 1
[[ -z "$(announced)" ]] || e2e_fail "next at the last station changed: $(announced)"
[[ "$(wc -l <"$QUARVEL_STATUS_LOG")" == "$lines" ]] || e2e_fail "next at the last station changed the window"
[[ "$(pc status)" == "Playing" ]] || e2e_fail "next stopped the sound"
e2e_pass "next stops at the last station"

# Stop silences it; the status follows.
mark
pc stop || e2e_fail "playerctl stop failed"
e2e_wait_for '[[ "$(pc status)" == Stopped ]]' 5 || e2e_fail "status is $(pc status) after stop"
sleep 1
stopped="$(qs_recorded_seconds "$rec")"
sleep 1
python3 "$check" "$rec" --from "$stopped" --to "$(qs_recorded_seconds "$rec")" --silent || e2e_fail "still sound after stop"
e2e_wait_for 'status_seen "Ice Aac selected, press Play to tune-in."' 5 || e2e_fail "the window did not show the stop"
[[ "$(count_with PlaybackStatus)" == 1 ]] || e2e_fail "PlaybackStatus announced $(count_with PlaybackStatus) times: $(announced)"
e2e_pass "stop: silent, Stopped, one PlaybackStatus change"

# Quit ends the player with 0, having saved the slider where the volume put it.
timeout 5 gdbus call --session --dest org.mpris.MediaPlayer2.quarvel --object-path /org/mpris/MediaPlayer2 \
    --method org.mpris.MediaPlayer2.Quit >/dev/null || e2e_fail "Quit failed"
e2e_wait_exit "$PLAYER_PID" 10 || e2e_fail "the player did not end"
status=0
wait "$PLAYER_PID" || status=$?
((status == 0)) || e2e_fail "the player ended with $status"
[[ "$(e2e_setting Miscellaneous/Volume)" == 70 ]] ||
    e2e_fail "the slider was saved at $(e2e_setting Miscellaneous/Volume), not 70"
e2e_pass "Quit ends the player; the slider stood at 70"

# A logout's SIGTERM ends the player as Quit does: status 0, the selection and the slider kept.
"$quarvel" &
PLAYER_PID=$!
E2E_PIDS+=("$PLAYER_PID")
e2e_wait_for 'pc status >/dev/null' 20 || e2e_fail "the player did not come back"
pc previous || e2e_fail "playerctl previous failed"
pc volume 0.2 || e2e_fail "playerctl volume failed"
e2e_wait_for '[[ "$(pc volume)" == 0.20* ]]' 2 || e2e_fail "the volume reads $(pc volume)"
kill -TERM "$PLAYER_PID"
e2e_wait_exit "$PLAYER_PID" 10 || e2e_fail "the player did not end on SIGTERM"
status=0
wait "$PLAYER_PID" || status=$?
((status == 0)) || e2e_fail "SIGTERM ended the player with $status"
[[ "$(e2e_setting 'Playlist/Current Playlist ID')" == 1 ]] ||
    e2e_fail "the selection was saved as $(e2e_setting 'Playlist/Current Playlist ID'), not 1"
[[ "$(e2e_setting Miscellaneous/Volume)" == 80 ]] ||
    e2e_fail "the slider was saved at $(e2e_setting Miscellaneous/Volume), not 80"
e2e_pass "SIGTERM ends the player as Quit does; selection 1 and slider 80 kept"
