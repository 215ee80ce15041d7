#!/usr/bin/env bash
# The stream player end to end: quarvel-play against a private PulseAudio with a null sink,
# local live HTTP streams (ASF/WMA with header replay, and the fault servers), a local Icecast
# (MP3, Opus, AAC) and local files. For each stream the tone must be heard at the sink's monitor,
# the state reports must be the right ones, and after Stop the sink must fall silent. Without a
# sound server Open fails with 22, and once a server is back (or restarted) the next Open of the
# same process plays at it.
set -euo pipefail
: "${QUARVEL_SOURCE_DIR:?}" "${QUARVEL_BIN_DIR:?}"
source "$QUARVEL_SOURCE_DIR/tools/streams/lib.sh"

qs_player_script

files="$QS_DIR/files"
mkdir -p "$files"
ffmpeg -nostdin -loglevel error -f lavfi -i "sine=frequency=330:sample_rate=22050:duration=2" -ac 1 \
    "$files/tone330.flac"
ffmpeg -nostdin -loglevel error -f lavfi -i "testsrc=size=64x48:rate=5:duration=2" -c:v mpeg4 \
    "$files/video-only.mkv"

qs_start_pulse
qs_start_live_server "$files"
qs_start_icecast 65536
http="http://127.0.0.1:$QS_HTTP_PORT"
ice="http://127.0.0.1:$QS_ICE_PORT"

# The first entry is dead: the player must go on to the next.
cat >"$files/station.asx" <<ASX
<ASX version="3.0"><Title>Test</Title>
  <Entry><Ref href="$http/gone.asf"/></Entry>
  <entry><REF HREF="$http/live.asf?burst=1" /></entry>
</ASX>
ASX
printf '[playlist]\nNumberOfEntries=1\nFile1=%s/tone.opus\nTitle1=Opus\n' "$ice" >"$files/station.pls"

rec="$QS_DIR/sink.raw"
qs_start_recorder "$rec"

# play NAME ADDRESS SECONDS FREQUENCY STATES [OPTION]: plays, then checks tone, states and
# silence. FREQUENCY "-" skips the tone check; STATES is a regular expression over the state list.
play() {
    local name="$1" address="$2" seconds="$3" frequency="$4" states="$5" option="${6:-}"
    local log="$QS_DIR/$name.log" start end
    start="$(qs_recorded_seconds "$rec")"
    local status=0
    timeout 30 "$PLAY" "$address" --seconds "$seconds" $option >"$log" 2>"$QS_DIR/$name.err" || status=$?
    end="$(qs_recorded_seconds "$rec")"
    local got
    got="$(awk '$2 == "state" {printf "%s ", $3}' "$log" | sed 's/ $//')"
    echo "== $name: exit $status, states [$got]"
    sed 's/^/   /' "$log"
    if [[ "$status" != 0 ]]; then
        fail "$name: quarvel-play exited with $status"
        sed 's/^/   /' "$QS_DIR/$name.err" >&2
    fi
    [[ "$got" =~ ^($states)$ ]] || fail "$name: states [$got], expected [$states]"
    if [[ "$frequency" != - ]]; then
        python3 "$CHECK" "$rec" --from "$start" --to "$end" --expect "$frequency" ||
            fail "$name: no $frequency Hz tone at the sink"
    fi
    # After Stop (or the end) the sink falls silent.
    sleep 1.2
    local after
    after="$(qs_recorded_seconds "$rec")"
    python3 "$CHECK" "$rec" --from "$(python3 -c "print($end + 0.4)")" --to "$after" --silent ||
        fail "$name: still sound after the player stopped"
}

# expect_open_failure NAME ADDRESS RESULT
expect_open_failure() {
    local name="$1" address="$2" result="$3" log="$QS_DIR/$1.log" status=0
    timeout 30 "$PLAY" "$address" --seconds 10 >"$log" 2>"$QS_DIR/$name.err" || status=$?
    echo "== $name: exit $status"
    sed 's/^/   /' "$log"
    [[ "$status" == 1 ]] || fail "$name: exit $status, expected 1 (Open failed)"
    grep -q "open $result" "$log" || fail "$name: Open did not return $result"
    if grep -q ' state ' "$log"; then
        fail "$name: a failed Open reported states"
    fi
}

# Playing once sound is heard, and no Buffering between the start and the first sound.
network_stopped="3 0 6"
play asf-live "$http/live.asf" 3 440 "$network_stopped"
play asf-via-asx "$http/files/station.asx" 3 440 "$network_stopped"
play mp3-icecast "$ice/tone.mp3" 3 660 "$network_stopped"
play opus-via-pls "$http/files/station.pls" 3 770 "$network_stopped"
play aac-icecast "$ice/tone.aac" 3 880 "$network_stopped"
play local-file "$files/tone330.flac" 10 330 "3 1"

# heard_without_break NAME ADDRESS FREQUENCY: a stream whose server sends no burst, only data as it
# is made, is heard from its first sound on without a break (not a blip, a pause, then the stream).
# The start rule bridges the lateness it saw before the start plus a margin; a break when the server
# itself then sent further behind its rate than that margin is the loaded machine's, not the
# player's, and that run is tried again (its figures are printed).
server_late_ms() {
    local path="${1#"$http"}" pace
    pace="$(python3 -c 'import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1], timeout=5).read().decode())' \
        "$http/pace")" || return 1
    awk -v path="${path%%\?*}" '$1 == path {late = $2} END {if (late == "") exit 1; print late}' <<<"$pace"
}
heard_without_break() {
    local name="$1" address="$2" frequency="$3" attempt late
    for attempt in 1 2 3; do
        if heard_once "$@"; then
            return
        fi
        late="$(server_late_ms "$address")" || late=0
        if ((late <= 100)); then
            fail "$name: the sound broke off after its first sound (the server sent at most $late ms behind its rate)"
            return
        fi
        echo "   the server itself sent $late ms behind its rate: the break is the machine's; again"
    done
    fail "$name: the server fell behind its rate on three runs: no run to judge"
}
# heard_once NAME ADDRESS FREQUENCY: one run; fails the test for anything but a break, returns 1
# for a break.
heard_once() {
    local name="$1" address="$2" frequency="$3" start first stop status=0
    start="$(qs_recorded_seconds "$rec")"
    timeout 30 "$PLAY" "$address" --seconds 5 >"$QS_DIR/$name.log" 2>"$QS_DIR/$name.err" || status=$?
    echo "== $name: exit $status"
    sed 's/^/   /' "$QS_DIR/$name.log"
    [[ "$status" == 0 ]] || fail "$name: quarvel-play exited with $status"
    if ! first="$(python3 "$CHECK" "$rec" --first-sound --from "$start")"; then
        fail "$name: no sound at the sink"
        return
    fi
    # Up to a little before the Stop (its line gives the milliseconds since the launch).
    stop="$(awk '$2 == "stop" {print $1; exit}' "$QS_DIR/$name.log")"
    local to broke=0
    to="$(python3 -c "print($start + ${stop:-5000} / 1000 - 0.3)")"
    python3 "$CHECK" "$rec" --from "$first" --to "$to" --expect "$frequency" ||
        fail "$name: no $frequency Hz tone at the sink"
    python3 "$CHECK" "$rec" --from "$first" --to "$to" --max-gap 0.03 || broke=1
    # The server notes the connection once the player's Stop has closed it.
    sleep 1.2
    return "$broke"
}
# What these add is timing (no silence over 30 ms once the sound has started); the threads they run,
# the held start of a stream without a burst, run in asf-live above under the sanitizers too.
if [[ -z "${QUARVEL_SANITIZE:-}" ]]; then
    heard_without_break mp3-live-without-burst "$http/live.mp3" 550
    heard_without_break asf-live-without-burst "$http/live.asf" 440
fi

# The server cuts the stream: without reconnecting, the reports end with 0 then 6 without a Stop
# (the reconnecting player is checked by stream_live_e2e.sh).
play dropped "$http/drop.mp3" 15 550 "3( 7 3)*( 7)? 0 6" --no-reconnect
if grep -q ' stop ' "$QS_DIR/dropped.log" && ! grep -q 'state 6' "$QS_DIR/dropped.log"; then
    fail "dropped: the end of the stream was not reported"
fi
# The server stalls: Stop and Shutdown still return at once (a reconnect may have begun: the stall
# is judged 3 s after the sound ran out).
play stalled "$http/stall.mp3" 4 - "3( [378])* 0 6"
for call in stop shutdown; do
    took="$(awk -v call="$call" '$2 == call {print $5}' "$QS_DIR/stalled.log")"
    python3 -c "import sys; sys.exit(0 if float('${took:-99999}') < 1000 else 1)" ||
        fail "stalled: $call took ${took:-?} ms"
done

# A server that accepts and never answers: Open returns at once and the open goes on behind it; a
# Stop meanwhile returns at once and ends it as a stop, and so does the process. Another Open
# meanwhile returns at once too, and its station plays and is heard.
python3 - "$QS_DIR/silent.port" <<'PY' &
import socket, sys
server = socket.create_server(("127.0.0.1", 0))
with open(sys.argv[1] + ".tmp", "w") as port:
    port.write(str(server.getsockname()[1]))
import os
os.rename(sys.argv[1] + ".tmp", sys.argv[1])
held = []
while True:
    held.append(server.accept()[0])
PY
QS_PIDS+=("$!")
for _ in $(seq 100); do [[ -s "$QS_DIR/silent.port" ]] && break; sleep 0.05; done
silent="http://127.0.0.1:$(cat "$QS_DIR/silent.port")/live.mp3"
# at_once NAME CALL: the call's lines (open-call, stop, shutdown) each took under 500 ms.
at_once() {
    local took
    for took in $(awk -v call="$2" '$2 == call {print $5}' "$QS_DIR/$1.log"); do
        python3 -c "import sys; sys.exit(0 if float('$took') < 500 else 1)" || fail "$1: $2 took $took ms"
    done
    grep -q " $2 " "$QS_DIR/$1.log" || fail "$1: no $2"
}
status=0
began=$SECONDS
timeout 30 "$PLAY" "$silent" --seconds 1 >"$QS_DIR/silent-stop.log" 2>&1 || status=$?
echo "== silent-stop: exit $status in $((SECONDS - began)) s"
sed 's/^/   /' "$QS_DIR/silent-stop.log"
((status == 1)) || fail "silent-stop: exit $status, expected 1 (never opened)"
((SECONDS - began <= 5)) || fail "silent-stop: the process took $((SECONDS - began)) s to end"
for call in open-call stop shutdown; do at_once silent-stop "$call"; done
[[ "$(awk '$2 == "state" {printf "%s ", $3}' "$QS_DIR/silent-stop.log")" == "0 6 " ]] ||
    fail "silent-stop: the ended open was not reported as stopped"
if grep -q ' open ' "$QS_DIR/silent-stop.log"; then
    fail "silent-stop: an outcome came for an open that Stop ended"
fi
# The second station may run dry for a moment on a loaded machine; it must play and be heard.
play silent-then-live "$silent" 5 550 "3( 7 3)* 0 6" "--switch-after 0.5 $http/live.mp3"
at_once silent-then-live open-call
[[ "$(grep -c ' open-call ' "$QS_DIR/silent-then-live.log")" == 2 ]] || fail "silent-then-live: not two Opens"

# Random bytes served as MP3 are not a stream.
expect_open_failure garbage "$http/garbage" 0x8007000d
expect_open_failure not-found "$http/missing.mp3" 0x80070002
expect_open_failure video-only "$files/video-only.mkv" 0x8000ffff
expect_open_failure no-such-file "$files/absent.mp3" 0x80070002

# The sound server goes away while a file plays: the player says it waits for the server (9) and
# the file does not end by itself meanwhile; the deadline's Stop ends it (1).
ffmpeg -nostdin -loglevel error -f lavfi -i "sine=frequency=330:sample_rate=22050:duration=30" -ac 1 \
    "$files/long330.flac"
timeout 60 "$PLAY" "$files/long330.flac" --seconds 6 >"$QS_DIR/server-gone.log" 2>&1 &
player=$!
QS_PIDS+=("$player")
sleep 1.5
qs_stop_recorder
qs_stop_pulse
wait "$player" || fail "server-gone: quarvel-play exited with $?"
echo "== server-gone"
sed 's/^/   /' "$QS_DIR/server-gone.log"
[[ "$(awk '$2 == "state" {printf "%s ", $3}' "$QS_DIR/server-gone.log")" == "3 9 1 " ]] ||
    fail "server-gone: the player did not wait for the server until its Stop"
awk '$2 == "stop" && $1 >= 5500 {found=1} END {exit !found}' "$QS_DIR/server-gone.log" ||
    fail "server-gone: the file ended before the deadline's Stop"

# No sound server: Open fails with the start step's 22.
expect_open_failure no-server "$files/tone330.flac" 0x00000016

# wait_for_line FILE PATTERN SECONDS
wait_for_line() {
    local _
    for _ in $(seq $(($3 * 20))); do
        grep -q "$2" "$1" && return 0
        sleep 0.05
    done
    return 1
}

# The server comes back while the same process waits: its next Open plays at the new server.
log="$QS_DIR/server-back.log"
timeout 60 "$PLAY" "$files/tone330.flac" --seconds 40 --again-after 3 >"$log" 2>&1 &
player=$!
QS_PIDS+=("$player")
wait_for_line "$log" " open " 20 || fail "server-back: no first Open"
qs_start_pulse
rec="$QS_DIR/sink-back.raw"
qs_start_recorder "$rec"
wait "$player" || fail "server-back: quarvel-play exited with $?"
end="$(qs_recorded_seconds "$rec")"
echo "== server-back"
sed 's/^/   /' "$log"
[[ "$(awk '$2 == "open" {printf "%s ", $3}' "$log")" == "0x00000016 0x00000000 " ]] ||
    fail "server-back: the Opens did not return 22, then 0"
[[ "$(awk '$2 == "state" {printf "%s ", $3}' "$log")" == "3 1 " ]] || fail "server-back: the stream did not play"
python3 "$CHECK" "$rec" --from 0 --to "$end" --expect 330 || fail "server-back: no 330 Hz tone at the sink"

# The server restarts between two Opens of one process: the second finds the new server.
log="$QS_DIR/server-restart.log"
timeout 60 "$PLAY" "$files/tone330.flac" --seconds 40 --again-after 5 >"$log" 2>&1 &
player=$!
QS_PIDS+=("$player")
wait_for_line "$log" " state 1" 20 || fail "server-restart: the first stream did not end"
qs_stop_recorder
qs_stop_pulse
qs_start_pulse
rec="$QS_DIR/sink-restart.raw"
qs_start_recorder "$rec"
if [[ "$(grep -c ' open ' "$log")" != 1 ]]; then
    fail "server-restart: the second Open came before the server was back"
fi
wait "$player" || fail "server-restart: quarvel-play exited with $?"
end="$(qs_recorded_seconds "$rec")"
echo "== server-restart"
sed 's/^/   /' "$log"
[[ "$(awk '$2 == "open" {printf "%s ", $3}' "$log")" == "0x00000000 0x00000000 " ]] ||
    fail "server-restart: the second Open failed"
[[ "$(awk '$2 == "state" {printf "%s ", $3}' "$log")" == "3 1 3 1 " ]] ||
    fail "server-restart: the second stream did not play to its end"
python3 "$CHECK" "$rec" --from 0 --to "$end" --expect 330 || fail "server-restart: no 330 Hz tone at the new sink"

if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all stream checks passed"
