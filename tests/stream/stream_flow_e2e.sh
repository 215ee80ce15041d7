#!/usr/bin/env bash
# Odd but real servers as a listener hears them: quarvel-play against a private PulseAudio with a
# null sink whose monitor is recorded, and the local fault server. One set-up for every case:
#   closing  - each connection plays 3 s (no burst), then the server closes: no silence over 3 s
#   gzip     - Content-Encoding: gzip over a plain body: a clear failure soon, no core kept busy
#   quarter  - a quarter of the stream's rate: Buffering while it refills, stretches of seconds
#   stall    - the socket stays open without data mid-stream: reconnect soon after running dry
#   mute     - the server answers and then sends nothing: the timeout's code
#   switch   - 44.1 -> 48 kHz, stereo -> mono and mono -> stereo mid-stream: the gap at the switch
# Each case prints its figure ("figure NAME VALUE"), so the script doubles as a measurement. Cases
# that do not disturb each other run at once, each on a sink and a recording of its own.
set -euo pipefail
: "${QUARVEL_SOURCE_DIR:?}" "${QUARVEL_BIN_DIR:?}"
source "$QUARVEL_SOURCE_DIR/tools/streams/lib.sh"

qs_player_script
figure() { echo "figure $1 $2"; }
calc() { python3 -c "print($1)"; }
states() { awk '$2 == "state" {printf "%s ", $3}' "$1" | sed 's/ $//'; }
show() {
    echo "== $1: states [$(states "$2")]"
    sed 's/^/   /' "$2"
}
wait_for_line() {
    local _
    for _ in $(seq "$(calc "int($3 * 20)")"); do
        grep -q "$2" "$1" && return 0
        sleep 0.05
    done
    return 1
}
# longest_silence FROM TO: seconds
longest_silence() { python3 "$CHECK" "$rec" --from "$1" --to "$2" --max-gap 1000 | awk '{print $3}'; }

qs_start_pulse
pacat --playback --raw --format=s16le --rate=48000 --channels=2 --latency-msec=20 </dev/zero &
QS_PIDS+=("$!")
rec="$QS_DIR/sink.raw"
qs_start_recorder "$rec"
# A second sink with a recorder of its own, so that two cases play at once (see `beside`).
side_sink=quarvel_side
pactl load-module module-null-sink sink_name="$side_sink" rate=48000 channels=2 >/dev/null
PULSE_SINK="$side_sink" pacat --playback --raw --format=s16le --rate=48000 --channels=2 --latency-msec=20 \
    </dev/zero &
QS_PIDS+=("$!")
side_rec="$QS_DIR/side.raw"
QS_SINK="$side_sink" qs_start_recorder "$side_rec"

python3 "$QUARVEL_SOURCE_DIR/tools/streams/flaky_server.py" >"$QS_DIR/flaky.out" 2>"$QS_DIR/flaky.err" &
QS_PIDS+=("$!")
wait_for_line "$QS_DIR/flaky.out" '^ready' 20 || { echo "the stream server did not start" >&2; exit 1; }
http="http://127.0.0.1:$(awk '/^ready/ {print $2}' "$QS_DIR/flaky.out")"
sleep 2.5 # the encoders' backlog: every client gets a burst

# play NAME PATH SECONDS: runs quarvel-play in the background; sets log, player, start.
play() {
    log="$QS_DIR/$1.log"
    start="$(qs_recorded_seconds "$rec")"
    timeout 90 "$PLAY" "$http$2" --seconds "$3" >"$log" 2>&1 &
    player=$!
}

# The station that closes every connection after 3 s: sound again within 3 s each time, where
# waits that grow at each drop (0, 1, 2, 4 s) would give a silence of over 4 s at the fifth.
closing() {
    play closing /closing.mp3 20
    wait "$player" || fail "closing: quarvel-play exited with $?"
    local end first longest
    end="$(qs_recorded_seconds "$rec")"
    show closing "$log"
    first="$(python3 "$CHECK" "$rec" --first-sound --from "$start")"
    longest="$(longest_silence "$first" "$(calc "$end - 0.5")")"
    figure closing-longest-silence-s "$longest"
    [[ "$(grep -c 'state 8' "$log")" -ge 4 ]] || fail "closing: fewer than four reconnects in 20 s"
    python3 -c "import sys; sys.exit(0 if $longest <= 3.0 else 1)" || fail "closing: a silence of $longest s"
}

# Fake gzip: the open fails with a code of its own within the read limit, using little CPU.
gzip_body() {
    local times="$QS_DIR/gzip.time" status=0
    log="$QS_DIR/gzip.log"
    /usr/bin/time -f '%e %U %S' -o "$times" timeout 40 "$PLAY" "$http/gzip.mp3" --seconds 30 >"$log" 2>&1 ||
        status=$?
    show gzip "$log"
    read -r elapsed user system < <(tail -1 "$times")
    figure gzip-seconds "$elapsed"
    figure gzip-cpu-seconds "$(calc "$user + $system")"
    ((status == 1)) || fail "gzip: quarvel-play exited with $status, expected a failed Open"
    [[ "$(awk '$2 == "open" {print $3}' "$log")" == 0x8007000d ]] || fail "gzip: not failed as not audio"
    python3 -c "import sys; sys.exit(0 if $elapsed <= 12 and $user + $system <= 3 else 1)" ||
        fail "gzip: took $elapsed s and $(calc "$user + $system") s of CPU"
}

# A quarter of the rate: Buffering whenever it runs dry, then stretches of several seconds.
quarter() {
    play quarter /quarter.mp3 22
    wait "$player" || fail "quarter: quarvel-play exited with $?"
    local end first
    end="$(qs_recorded_seconds "$rec")"
    show quarter "$log"
    first="$(python3 "$CHECK" "$rec" --first-sound --from "$start")"
    # The stretches after the first dry spell, one cut by the end left out.
    python3 "$CHECK" "$rec" --from "$first" --to "$end" --runs | awk '$1 == "sound"' >"$QS_DIR/quarter.runs"
    local stretches shortest
    local stopped
    stopped="$(calc "$start + $(awk '$2 == "stop" {print $1; exit}' "$log") / 1000")"
    stretches="$(sed '1d' "$QS_DIR/quarter.runs" | awk -v stopped="$stopped" '$2 + $3 < stopped - 0.3 {print $3}')"
    shortest="$(echo "$stretches" | sort -n | head -1)"
    figure quarter-stretches-s "$(echo "$stretches" | paste -sd,)"
    [[ -n "$shortest" ]] || fail "quarter: no stretch of sound after the first dry spell"
    python3 -c "import sys; sys.exit(0 if ${shortest:-0} >= 2.5 else 1)" || fail "quarter: a stretch of $shortest s"
    [[ "$(states "$log")" =~ ^3\ 7\ 3\ 7 ]] || fail "quarter: not Buffering between the stretches"
    # Playing is said when sound plays: every 3 is followed by sound within a second.
    local first_play
    first_play="$(awk '$2 == "state" && $3 == 3 {print $1 / 1000; exit}' "$log")"
    python3 -c "import sys; sys.exit(0 if $first - $start - ${first_play:-99} <= 1.0 else 1)" ||
        fail "quarter: Playing said at $first_play s, sound at $(calc "$first - $start") s"
}

# Mid-stream stall: Reconnecting once dry, sound back within 3 s of running dry. A loaded machine may
# run dry for a moment before the stall too; the Reconnecting must come before the sound returns.
stall() {
    play stall /stall.mp3 12
    wait "$player" || fail "stall: quarvel-play exited with $?"
    local end first longest
    end="$(qs_recorded_seconds "$rec")"
    show stall "$log"
    first="$(python3 "$CHECK" "$rec" --first-sound --from "$start")"
    longest="$(longest_silence "$first" "$(calc "$end - 0.5")")"
    figure stall-longest-silence-s "$longest"
    [[ "$(states "$log")" =~ ^3(\ 7\ 3)*(\ 7)?\ 8\ 3 ]] || fail "stall: no Reconnecting before sound came back"
    python3 -c "import sys; sys.exit(0 if $longest <= 3.5 else 1)" || fail "stall: a silence of $longest s"
}

# Answer headers and then nothing: the open fails with the timeout's code. It plays nothing, so it
# runs beside the quarter-rate case (mute_start, then mute after it).
mute_start() {
    timeout 40 "$PLAY" "$http/mute.mp3" --seconds 30 >"$QS_DIR/mute.log" 2>&1 &
    mute_player=$!
}
mute() {
    local status=0
    log="$QS_DIR/mute.log"
    wait "$mute_player" || status=$?
    show mute "$log"
    figure mute-open "$(awk '$2 == "open" {print $3 "@" $1 "ms"}' "$log")"
    ((status == 1)) || fail "mute: quarvel-play exited with $status, expected a failed Open"
    [[ "$(awk '$2 == "open" {print $3}' "$log")" == 0x800705b4 ]] || fail "mute: not the timeout's code"
}

# A change of rate or channels mid-stream: the gap where the format changes, and the level across
# it (both tones are at one level on each side). Two sounds overlapping would stay above the tone's
# level for their overlap (the two-device hand-over tried once: 30-60 ms); the decoder's own splice
# of two rates lasts one granule (13 ms, counted in 2.5 ms blocks: up to 15). A conversion that
# lowered mono, or a dip, would lower the quietest 100 ms.
# SWITCH_GAP_MS: the longest gap allowed. The device opens in stereo at the full band at least, so
# it carries every change, mono to stereo included, with no gap.
switch() {
    local name="$1" path="$2" bound="$3" first stopped gap peaks
    # The switch comes 3 s into the connection, heard some 2 s later (the burst).
    play "$name" "$path" "${SWITCH_SECONDS:-7}"
    wait "$player" || fail "$name: quarvel-play exited with $?"
    show "$name" "$log"
    first="$(python3 "$CHECK" "$rec" --first-sound --from "$start")"
    stopped="$(calc "$start + $(awk '$2 == "stop" {print $1; exit}' "$log") / 1000")"
    gap="$(python3 "$CHECK" "$rec" --from "$(calc "$first + 0.2")" --to "$(calc "$stopped - 0.3")" --dropouts)"
    figure "$name-gap-ms" "$gap"
    peaks="$(python3 "$CHECK" "$rec" --from "$(calc "$first + 0.2")" --to "$(calc "$stopped - 0.3")" --peaks)"
    figure "$name-peaks" "$peaks"
    [[ "$(states "$log")" =~ ^3\ 0\ 6$ ]] || fail "$name: the state changed at the switch"
    python3 -c "import sys; sys.exit(0 if $gap <= ${SWITCH_GAP_MS:-$bound} else 1)" || fail "$name: a gap of $gap ms"
    awk '{exit !($6 >= $2 * 0.9 && $8 <= 20)}' <<<"$peaks" || fail "$name: the level left the tone's at the switch"
}

switches() {
    switch rate /switch.mp3 10
    switch channels /mono.mp3 10
    switch stereo /stereo.mp3 10
}

# beside FUNCTION: runs a case on the second sink while the next one plays on the first; joined
# (its output shown, its failures counted) by `join_beside`.
beside() {
    (
        rec="$side_rec"
        export PULSE_SINK="$side_sink"
        "$1"
        exit "$failures"
    ) >"$QS_DIR/beside.out" 2>&1 &
    beside_pid=$!
}
join_beside() {
    local status=0
    wait "$beside_pid" || status=$?
    cat "$QS_DIR/beside.out"
    failures=$((failures + status))
}

cases=("$@")
((${#cases[@]} > 0)) || cases=(closing-and-switch gzip quarter-mute-and-stall)
for case in "${cases[@]}"; do
    case "$case" in
    closing) closing ;;
    closing-and-switch)
        beside switches
        closing
        join_beside
        ;;
    quarter-mute-and-stall)
        beside stall
        mute_start
        quarter
        mute
        join_beside
        ;;
    gzip) gzip_body ;;
    quarter) quarter ;;
    stall) stall ;;
    mute)
        mute_start
        mute
        ;;
    quarter-and-mute)
        mute_start
        quarter
        mute
        ;;
    switch) switches ;;
    *)
        echo "unknown case $case" >&2
        exit 2
        ;;
    esac
done

if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all stream flow checks passed"
