#!/usr/bin/env bash
# Live streams that misbehave, end to end: quarvel-play against a private PulseAudio with a null
# sink and a local server the script switches faults on. A dropped connection, a stalled server,
# 404 answers and a Stop during an outage (reconnect); streams joined mid-frame, garbage in the
# middle, a sample-rate switch (resync); titles from a local Icecast changed through its admin
# interface and from file headers; a live HLS stream from ffmpeg's HLS muxer.
#
# stream_live_e2e.sh [PART...] runs only those parts, in this order: reconnect (the dropped
# connection and the Stop during an outage), outages (the stalled server and the 404 answers),
# resync, titles, hls; all of them by default. CTest runs the short parts, which exercise the
# player's threads and which the sanitizer passes repeat, apart from the long ones.
set -euo pipefail
: "${QUARVEL_SOURCE_DIR:?}" "${QUARVEL_BIN_DIR:?}"
source "$QUARVEL_SOURCE_DIR/tools/streams/lib.sh"

qs_player_script
now() { python3 -c 'import time; print(time.monotonic())'; }
# wait_for_line FILE PATTERN SECONDS
wait_for_line() {
    local _
    for _ in $(seq "$(python3 -c "print(int($3 * 20))")"); do
        grep -q "$2" "$1" && return 0
        sleep 0.05
    done
    return 1
}
states() { awk '$2 == "state" {printf "%s ", $3}' "$1" | sed 's/ $//'; }
show() {
    echo "== $1: states [$(states "$2")]"
    sed 's/^/   /' "$2"
}

all_parts=(reconnect outages resync titles hls)
parts=("$@")
((${#parts[@]} > 0)) || parts=("${all_parts[@]}")
for part in "${parts[@]}"; do
    [[ " ${all_parts[*]} " == *" $part "* ]] || { echo "unknown part $part (${all_parts[*]})" >&2; exit 2; }
done
wants() { [[ " ${parts[*]} " == *" $1 "* ]]; }

qs_start_pulse
# A silent low-latency stream keeps the null sink from rendering ahead while nothing plays, so a
# player's first sound lands in the recording when it is played.
pacat --playback --raw --format=s16le --rate=48000 --channels=2 --latency-msec=20 </dev/zero &
QS_PIDS+=("$!")
rec="$QS_DIR/sink.raw"
qs_start_recorder "$rec"

control() { timeout 5 curl -s -o /dev/null "$http/control?$1"; }
requests() { grep -c "^GET $1\$" "$server_log" || true; }
# The fault server, for every part but the titles and HLS.
start_flaky_server() {
    server_log="$QS_DIR/flaky.err"
    python3 "$QUARVEL_SOURCE_DIR/tools/streams/flaky_server.py" >"$QS_DIR/flaky.out" 2>"$server_log" &
    server=$!
    QS_PIDS+=("$server")
    wait_for_line "$QS_DIR/flaky.out" '^ready' 10 || { echo "the stream server did not start" >&2; exit 1; }
    port="$(awk '/^ready/ {print $2}' "$QS_DIR/flaky.out")"
    http="http://127.0.0.1:$port"
    # Let the encoders fill their backlog, so every client gets a burst.
    sleep 2.5
}

# --- Reconnect ----------------------------------------------------------------------------------
# The server closes the connection mid-stream, twice: sound is back within 2 s each time.
dropped_twice() {
    log="$QS_DIR/closed.log"
    start="$(qs_recorded_seconds "$rec")"
    timeout 60 "$PLAY" "$http/tone.mp3" --seconds 12 >"$log" 2>&1 &
    player=$!
    sleep 4
    control close=1
    sleep 4
    control close=1
    wait "$player" || fail "closed: quarvel-play exited with $?"
    end="$(qs_recorded_seconds "$rec")"
    show closed "$log"
    [[ "$(states "$log")" =~ ^3(\ [378])*\ 8(\ [378])*\ 3\ 0\ 6$ ]] || fail "closed: no reconnect in the reports"
    [[ "$(grep -c 'state 8' "$log")" -ge 2 ]] || fail "closed: not both drops were reconnected"
    first="$(python3 "$CHECK" "$rec" --first-sound --from "$start")"
    python3 "$CHECK" "$rec" --from "$first" --to "$(python3 -c "print($end - 0.5)")" --max-gap 2.0 ||
        fail "closed: a silence of over 2 s"
    python3 "$CHECK" "$rec" --from "$first" --to "$end" --expect 440 || fail "closed: no 440 Hz tone"
}

# The server stops (SIGSTOP): "Reconnecting" within 12 s, and sound once it resumes.
stalled_server() {
    log="$QS_DIR/stalled.log"
    timeout 90 "$PLAY" "$http/tone.mp3" --seconds 40 >"$log" 2>&1 &
    player=$!
    wait_for_line "$log" 'state 3' 10 || fail "stalled: did not play"
    sleep 2
    kill -STOP "$server"
    stopped_at="$(now)"
    if wait_for_line "$log" 'state 8' 12; then
        echo "stalled: reconnecting after $(python3 -c "print(round($(now) - $stopped_at, 1))") s"
    else
        fail "stalled: no reconnect within 12 s of the stall"
    fi
    kill -CONT "$server"
    resumed="$(qs_recorded_seconds "$rec")"
    sleep 14
    back="$(qs_recorded_seconds "$rec")"
    kill -INT "$player" 2>/dev/null || true
    wait "$player" || true
    show stalled "$log"
    [[ "$(states "$log")" =~ 8(\ [378])*\ 3 ]] || fail "stalled: did not play again after the server resumed"
    python3 "$CHECK" "$rec" --from "$resumed" --to "$back" --expect 440 || fail "stalled: no tone after the server resumed"
}

# The server answers 404 after a drop: the player gives up after three attempts.
not_found() {
    log="$QS_DIR/not-found.log"
    timeout 60 "$PLAY" "$http/tone.mp3" --seconds 30 >"$log" 2>&1 &
    player=$!
    wait_for_line "$log" 'state 3' 10 || fail "not-found: did not play"
    before="$(requests /tone.mp3)"
    control 'mode=404&close=1'
    wait "$player" || fail "not-found: quarvel-play exited with $?"
    control mode=ok
    show not-found "$log"
    [[ "$(states "$log")" =~ 8\ 0\ 6$ ]] || fail "not-found: did not end after reconnecting"
    grep -q ' stop ' "$log" && ! awk '$2 == "stop" && $1 < 25000 {f = 1} END {exit !f}' "$log" &&
        fail "not-found: ended only at the deadline"
    [[ "$(($(requests /tone.mp3) - before))" == 3 ]] || fail "not-found: $(($(requests /tone.mp3) - before)) attempts, expected 3"
}

# Stop during the outage returns at once, and nothing connects afterwards.
stop_during_outage() {
    log="$QS_DIR/stop-outage.log"
    timeout 60 "$PLAY" "$http/tone.mp3" --seconds 7 --linger 8 >"$log" 2>&1 &
    player=$!
    wait_for_line "$log" 'state 3' 10 || fail "stop-outage: did not play"
    control 'mode=drop&close=1'
    wait_for_line "$log" ' stop ' 15 || fail "stop-outage: no stop"
    sleep 0.3
    control mode=ok
    after_stop="$(requests /tone.mp3)"
    wait "$player" || fail "stop-outage: quarvel-play exited with $?"
    show stop-outage "$log"
    took="$(awk '$2 == "stop" {print $5}' "$log")"
    python3 -c "import sys; sys.exit(0 if float('${took:-99999}') < 100 else 1)" || fail "stop-outage: Stop took ${took:-?} ms"
    [[ "$(requests /tone.mp3)" == "$after_stop" ]] || fail "stop-outage: the player connected after Stop"
    [[ "$(states "$log")" =~ 8(\ 8)*\ 0\ 6$ ]] || fail "stop-outage: no reconnecting state before the stop"
}

# --- Resync ---------------------------------------------------------------------------------------
# resync NAME PATH SECONDS FREQUENCY: heard within 1 s of the start, and without a gap of 0.5 s.
resync() {
    local name="$1" log="$QS_DIR/$1.log" start end first
    start="$(qs_recorded_seconds "$rec")"
    timeout 30 "$PLAY" "$http$2" --seconds "$3" >"$log" 2>&1 || fail "$name: quarvel-play exited with $?"
    end="$(qs_recorded_seconds "$rec")"
    show "$name" "$log"
    first="$(python3 "$CHECK" "$rec" --first-sound --from "$start")"
    python3 -c "import sys; sys.exit(0 if $first != 'none' and $first - $start <= 1.0 else 1)" 2>/dev/null ||
        fail "$name: first sound at ${first} s, the player started at ${start} s"
    python3 "$CHECK" "$rec" --from "$(python3 -c "print($first + 0.1)")" --to "$(python3 -c "print($end - 0.6)")" \
        --max-gap 0.5 || fail "$name: a gap of over 0.5 s"
    python3 "$CHECK" "$rec" --from "$start" --to "$end" --expect "$4" --tolerance 0.02 ||
        fail "$name: no $4 Hz tone"
}
resync_part() {
    resync midframe-mp3 /midframe.mp3 4 440
    resync midframe-aac /midframe.aac 4 660
    resync garbage-mp3 /garbage.mp3 7 440
    # 44.1 kHz, then 48 kHz: the pitch stays within 2 % after the switch.
    log="$QS_DIR/switch.log"
    start="$(qs_recorded_seconds "$rec")"
    timeout 30 "$PLAY" "$http/switch.mp3" --seconds 9 >"$log" 2>&1 || fail "switch: quarvel-play exited with $?"
    end="$(qs_recorded_seconds "$rec")"
    show switch "$log"
    grep -q 'rate 44100' "$log" || fail "switch: did not start at 44.1 kHz"
    python3 "$CHECK" "$rec" --from "$(python3 -c "print($start + 5.5)")" --to "$end" --expect 440 --tolerance 0.02 ||
        fail "switch: wrong pitch after the switch to 48 kHz"
}

# --- Titles ---------------------------------------------------------------------------------------
titles_part() {
    files="$QS_DIR/files"
    mkdir -p "$files"
    ffmpeg -nostdin -loglevel error -f lavfi -i "sine=frequency=440:duration=2" -c:a wmav2 \
        -metadata title="Header Title" -metadata artist="Header Artist" "$files/titled.asf"
    ffmpeg -nostdin -loglevel error -f lavfi -i "sine=frequency=440:duration=1.5" -c:a libvorbis \
        -metadata title="First" "$files/a.ogg"
    ffmpeg -nostdin -loglevel error -f lavfi -i "sine=frequency=440:duration=1.5" -c:a libvorbis \
        -metadata title="Second" "$files/b.ogg"
    cat "$files/a.ogg" "$files/b.ogg" >"$files/chained.ogg"
    log="$QS_DIR/asf-title.log"
    timeout 30 "$PLAY" "$files/titled.asf" --seconds 5 >"$log" 2>&1 || fail "asf-title: quarvel-play exited with $?"
    show asf-title "$log"
    grep -q 'title "Header Artist - Header Title"' "$log" || fail "asf-title: the header's title was not reported"
    log="$QS_DIR/ogg-titles.log"
    timeout 30 "$PLAY" "$files/chained.ogg" --seconds 6 >"$log" 2>&1 || fail "ogg-titles: quarvel-play exited with $?"
    show ogg-titles "$log"
    [[ "$(awk '$2 == "title" {printf "%s ", $3}' "$log")" == '"First" "Second" ' ]] ||
        fail "ogg-titles: not each chained stream's title in turn"

    qs_start_icecast 65536
    ice="http://127.0.0.1:$QS_ICE_PORT"
    log="$QS_DIR/icy-title.log"
    timeout 30 "$PLAY" "$ice/tone.mp3" --seconds 9 >"$log" 2>&1 &
    player=$!
    wait_for_line "$log" 'state 3' 10 || fail "icy-title: did not play"
    sleep 1
    # set_title NAME SONG(urlencoded Latin-1) EXPECTED: the title shows within 2 s.
    set_title() {
        local asked
        asked="$(awk 'END {print $1}' "$log")"
        timeout 5 curl -s -o /dev/null -u admin:quarvel \
            "$ice/admin/metadata?mount=/tone.mp3&mode=updinfo&charset=ISO-8859-1&song=$2"
        if ! wait_for_line "$log" "title \"$3\"" 2; then
            fail "$1: the title \"$3\" did not show within 2 s"
        fi
    }
    set_title icy-quotes "Guns%20N'%20Roses%20-%20Don't%20Cry" "Guns N' Roses - Don't Cry"
    set_title icy-latin1 "Caf%E9%20del%20Mar" "Café del Mar"
    wait "$player" || fail "icy-title: quarvel-play exited with $?"
    show icy-title "$log"
}

# --- HLS ------------------------------------------------------------------------------------------
hls_part() {
    hls="$QS_DIR/hls"
    mkdir -p "$hls"
    ffmpeg -nostdin -loglevel error -re -f lavfi -i "sine=frequency=440:sample_rate=44100" -ac 2 -c:a aac -b:a 96k \
        -f hls -hls_time 2 -hls_list_size 6 -hls_flags delete_segments "$hls/live.m3u8" &
    QS_PIDS+=("$!")
    cat >"$hls/master.m3u8" <<M3U
#EXTM3U
#EXT-X-STREAM-INF:BANDWIDTH=64000,CODECS="mp4a.40.2"
other.m3u8
#EXT-X-STREAM-INF:BANDWIDTH=128000,CODECS="mp4a.40.2"
live.m3u8
M3U
    hls_port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
    (cd "$hls" && exec python3 -m http.server --bind 127.0.0.1 "$hls_port") >/dev/null 2>"$QS_DIR/hls.err" &
    QS_PIDS+=("$!")
    wait_for_line "$hls/live.m3u8" 'EXTINF' 20 || fail "hls: the muxer wrote no playlist"
    sleep 4 # a few segments
    log="$QS_DIR/hls.log"
    start="$(qs_recorded_seconds "$rec")"
    timeout 120 "$PLAY" "http://127.0.0.1:$hls_port/master.m3u8" --seconds 64 >"$log" 2>&1 ||
        fail "hls: quarvel-play exited with $?"
    end="$(qs_recorded_seconds "$rec")"
    show hls "$log"
    first="$(python3 "$CHECK" "$rec" --first-sound --from "$start")"
    python3 -c "import sys; sys.exit(0 if $first - $start <= 3.0 else 1)" 2>/dev/null ||
        fail "hls: first sound at ${first} s, the player started at ${start} s"
    python3 "$CHECK" "$rec" --from "$(python3 -c "print($end - 5)")" --to "$(python3 -c "print($end - 0.5)")" \
        --expect 440 || fail "hls: not heard after 60 s"
    grep -q 'other.m3u8' "$QS_DIR/hls.err" && fail "hls: the variant not chosen was fetched"
    grep -q 'live.m3u8' "$QS_DIR/hls.err" || fail "hls: the chosen variant was not fetched"
}

# ------------------------------------------------------------------------------------------------
if wants reconnect || wants outages || wants resync; then
    start_flaky_server
fi
if wants reconnect; then
    dropped_twice
fi
if wants outages; then
    stalled_server
    not_found
fi
if wants reconnect; then
    stop_during_outage
fi
if wants resync; then
    resync_part
fi
if wants titles; then
    titles_part
fi
if wants hls; then
    hls_part
fi

if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all live stream checks passed"
