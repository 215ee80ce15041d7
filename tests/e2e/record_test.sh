#!/usr/bin/env bash
# Recording end to end: the real player under D-Bus and Xvfb with a private PulseAudio null sink
# and a local server that sends known files as live streams, checked byte for byte.
#
# record_test.sh [PART...], in this order, all by default:
#   titles  an MP3 stream whose ICY titles change at known bytes; Record (a second start's
#           --record on) pressed in the middle of a song saves it whole from its start, as an
#           unbroken run of the stream's frames cut at most one frame from each change; the
#           Recording mark shows meanwhile; Stop ends the recording
#   chain   a chained Ogg (Vorbis) stream gives one file per chain with its own headers and title;
#           the short complete chain is not kept; --record on while idle waits for the station
#   remux   a Windows Media (ASF) stream is saved as Matroska audio, its packets not re-encoded,
#           titled from the stream's header
#   killed  an ADTS (AAC) recording killed with kill -9 after 20 s still decodes 18 s and more
#   full    a full file system (a small tmpfs; needs root) ends the recording with its message
#           while the tone plays on
source "$(dirname "$0")/lib/session.sh"
e2e_enter_session "$@"
source "$QUARVEL_SOURCE_DIR/tools/streams/lib.sh"

all_parts=(titles chain remux killed full)
parts=("$@")
((${#parts[@]} > 0)) || parts=("${all_parts[@]}")
wants() { [[ " ${parts[*]} " == *" $1 "* ]]; }

qs_init
trap 'qs_cleanup; e2e_cleanup' EXIT
export QUARVEL_STATUS_LOG="$E2E_ROOT/status.log"
: >"$QUARVEL_STATUS_LOG"
CHECK="$QUARVEL_SOURCE_DIR/tools/streams/recording_check.py"
driver="/usr/bin/python3 $QUARVEL_SOURCE_DIR/tests/e2e/atspi_driver.py"

/usr/libexec/at-spi-bus-launcher --launch-immediately &
E2E_PIDS+=("$!")
e2e_wait_for 'gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress' 10 ||
    e2e_fail "no accessibility bus"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

qs_start_pulse
rec="$QS_DIR/sink.raw"
qs_start_recorder "$rec"

# The streams: a minute of 440 Hz MP3 at 128 kbit/s (16000 bytes a second, an ICY block every
# half second), three 6 s Vorbis chains, 12 s of Windows Media, 40 s of AAC.
files="$QS_DIR/files"
mkdir -p "$files"
tone() { echo "sine=f=440:d=$1:sample_rate=44100"; }
ffmpeg -v error -f lavfi -i "$(tone 60)" -ac 2 -b:a 128k -write_xing 0 -id3v2_version 0 "$files/titles.mp3"
for chain in One Two Three; do
    ffmpeg -v error -f lavfi -i "$(tone 6)" -ac 2 -c:a libvorbis -b:a 96k -metadata artist=Chain \
        -metadata title="$chain" "$QS_DIR/$chain.ogg"
done
cat "$QS_DIR/One.ogg" "$QS_DIR/Two.ogg" "$QS_DIR/Three.ogg" >"$files/chain.ogg"
ffmpeg -v error -f lavfi -i "$(tone 12)" -ac 2 -c:a wmav2 -b:a 64k -metadata artist=Wma -metadata title=Tone \
    "$files/tone.asf"
ffmpeg -v error -f lavfi -i "$(tone 40)" -ac 2 -c:a aac -b:a 64k -f adts "$files/tone.aac"
rate() { echo $(($(stat -c %s "$1") / $2)); }
# The MP3's titles: block k arrives after k * 8000 bytes.
python3 "$QUARVEL_SOURCE_DIR/tools/streams/recording_server.py" --files "$files" --metaint 8000 \
    --titles "1=Band - Joined,8=Band - Whole,72=Band - After" \
    --rate "ogg=$(rate "$files/chain.ogg" 18)" --rate "aac=$(rate "$files/tone.aac" 40)" \
    --rate "asf=$(rate "$files/tone.asf" 12)" >"$QS_DIR/server.out" &
QS_PIDS+=("$!")
e2e_wait_for "grep -q '^ready' '$QS_DIR/server.out'" 10 || e2e_fail "the stream server did not start"
port="$(awk '/^ready/ {print $2}' "$QS_DIR/server.out")"

e2e_build_catalogue "$QUARVEL_DATA_DIR/quarvel.dat" "Icy Titles" "Chained Ogg" "Aac Tone" "Wma Tone" <<CSV ||
Icy Titles,,Rock,,,,http://127.0.0.1:$port/titles.mp3,Oslo,,Norway,English,
Chained Ogg,,Rock,,,,http://127.0.0.1:$port/chain.ogg,Oslo,,Norway,English,
Aac Tone,,Rock,,,,http://127.0.0.1:$port/tone.aac,Oslo,,Norway,English,
Wma Tone,,Rock,,,,http://127.0.0.1:$port/tone.asf,Oslo,,Norway,English,
CSV
    e2e_fail "could not build the test catalogue"

music="$HOME/Music/Quarvel"
preset() { e2e_click "$E2E_MAIN" $((47 + 21 * ($1 - 1))) 90; }
stop() { e2e_click "$E2E_MAIN" 205 86; }
tuned_to() { e2e_wait_for "grep -qF 'You are tuned to $1' '$QUARVEL_STATUS_LOG'" 15 || e2e_fail "never tuned to $1"; }
record() { timeout 20 "$E2E_BIN_DIR/quarvel" --record "$1" || e2e_fail "quarvel --record $1 ended with $?"; }
mark_shown() { $driver shown Recording 2>/dev/null; }
clean() { [[ -z "$(ffmpeg -v error -i "$1" -f null - 2>&1)" ]] || e2e_fail "$1 does not decode cleanly"; }
tag() { ffprobe -v error -show_entries "format_tags=$2:stream_tags=$2" -of default=nw=1:nk=1 "$1" | head -1; }
decoded_seconds() { ffmpeg -v error -i "$1" -f s16le -ac 1 -ar 8000 - 2>/dev/null | wc -c | awk '{print $1 / 16000}'; }

e2e_start_player

# --- Titles -------------------------------------------------------------------------------------
if wants titles; then
    preset 1
    tuned_to "Icy Titles"
    # "Band - Whole" runs from byte 64000 (4 s) to 576000 (36 s); the server is 2 s ahead.
    sleep 8
    mark_shown && e2e_fail "the Recording mark shows before Record"
    record on
    e2e_wait_for mark_shown 10 || e2e_fail "no Recording mark while recording"
    # QUARVEL_E2E_SHOTS=FOLDER keeps a picture of the player while it records.
    if [[ -n "${QUARVEL_E2E_SHOTS:-}" ]]; then
        sleep 1
        import -window root -crop 340x150+280+30 +repage "$QUARVEL_E2E_SHOTS/player-recording.png"
    fi
    e2e_wait_for "[[ -f '$music/Icy Titles/incomplete/Band - After.mp3' ]]" 40 || e2e_fail "no file for the next title"
    sleep 2
    stop
    e2e_wait_for '! mark_shown' 10 || e2e_fail "the Recording mark stays after Stop"
    sleep 1
    whole="$music/Icy Titles/Band - Whole.mp3"
    after="$music/Icy Titles/incomplete/Band - After.mp3"
    [[ -f "$whole" ]] || e2e_fail "the song during which Record was pressed was not kept: $(find "$music" -type f)"
    python3 "$CHECK" "$files/titles.mp3" "$whole" --starts-at 64000 --ends-at 576000 || e2e_fail "Band - Whole is not the song"
    python3 "$CHECK" "$files/titles.mp3" "$after" --starts-at 576000 || e2e_fail "Band - After does not start at its title"
    clean "$whole"
    clean "$after"
    [[ "$(tag "$whole" title),$(tag "$whole" artist),$(tag "$whole" album)" == "Whole,Band,Icy Titles" ]] ||
        e2e_fail "tags: $(tag "$whole" title),$(tag "$whole" artist),$(tag "$whole" album)"
    [[ -z "$(find "$music" -name 'Band - Joined*')" ]] || e2e_fail "the song that ended before Record was saved"
    e2e_pass "one file per title, the song from its start, cut on the frame of each change"
fi

# --- Chain --------------------------------------------------------------------------------------
if wants chain; then
    record on # nothing plays: from the next station on
    mark_shown && e2e_fail "the Recording mark shows while nothing plays"
    preset 2
    tuned_to "Chained Ogg"
    e2e_wait_for mark_shown 10 || e2e_fail "--record on did not wait for the station"
    # Chain Three arrives 10 s after tuning in.
    e2e_wait_for "[[ -f '$music/Chained Ogg/incomplete/Chain - Three.ogg' ]]" 20 || e2e_fail "no file for chain Three"
    sleep 1.5
    stop
    sleep 1
    for chain in One Three; do
        file="$music/Chained Ogg/incomplete/Chain - $chain.ogg"
        [[ -f "$file" ]] || e2e_fail "no file for chain $chain: $(find "$music/Chained Ogg" -type f)"
        clean "$file"
        [[ "$(tag "$file" title)" == "$chain" ]] || e2e_fail "chain $chain's file is titled $(tag "$file" title)"
        [[ "$(head -c 4 "$file")" == OggS ]] || e2e_fail "chain $chain's file does not start with its headers"
    done
    [[ -z "$(find "$music" -name 'Chain - Two*')" ]] || e2e_fail "the 6 s chain between two others was kept"
    e2e_pass "one file per Ogg chain with its headers and title; a short complete one is not kept"
fi

# --- Remux --------------------------------------------------------------------------------------
if wants remux; then
    preset 4
    tuned_to "Wma Tone"
    record on
    e2e_wait_for mark_shown 10 || e2e_fail "no Recording mark for the Windows Media stream"
    sleep 5
    stop
    e2e_wait_for '! mark_shown' 10 || e2e_fail "the Recording mark stays after Stop"
    sleep 1
    file="$(find "$music/Wma Tone" -name 'Wma - Tone*.mka' | head -1)"
    [[ -n "$file" ]] || e2e_fail "no Matroska file of the Windows Media stream: $(find "$music" -type f)"
    clean "$file"
    codec="$(ffprobe -v error -select_streams a -show_entries stream=codec_name -of csv=p=0 "$file")"
    [[ "$codec" == wmav2 ]] || e2e_fail "the Windows Media audio was turned into $codec"
    [[ "$(tag "$file" title)" == Tone ]] || e2e_fail "the Matroska file is titled $(tag "$file" title)"
    seconds="$(decoded_seconds "$file")"
    awk -v s="$seconds" 'BEGIN { exit !(s >= 4) }' || e2e_fail "the Matroska file decodes only $seconds s"
    e2e_pass "a Windows Media stream is saved as Matroska audio ($seconds s), not re-encoded"
fi

# --- Killed -------------------------------------------------------------------------------------
if wants killed; then
    preset 3
    tuned_to "Aac Tone"
    record on
    e2e_wait_for mark_shown 10 || e2e_fail "no Recording mark for the AAC stream"
    sleep 20
    kill -9 "$PLAYER_PID"
    wait "$PLAYER_PID" 2>/dev/null || true
    file="$(find "$music/Aac Tone" -name 'Aac Tone 2*.aac' | head -1)"
    [[ -n "$file" ]] || e2e_fail "no file of the killed recording: $(find "$music" -type f)"
    seconds="$(decoded_seconds "$file")"
    awk -v s="$seconds" 'BEGIN { exit !(s >= 18) }' || e2e_fail "the killed recording decodes only $seconds s"
    e2e_pass "a recording killed after 20 s decodes $seconds s"
    e2e_start_player
fi

# --- Full ---------------------------------------------------------------------------------------
if wants full; then
    if [[ "$(id -u)" != 0 ]]; then
        echo "SKIP full: mounting a small file system needs root"
    else
        full="$E2E_ROOT/full"
        mkdir -p "$full"
        mount -t tmpfs -o size=96k tmpfs "$full" || e2e_fail "could not mount a tmpfs"
        trap 'umount "$full" 2>/dev/null; qs_cleanup; e2e_cleanup' EXIT
        gdbus call --session --dest Kesto.Application --object-path / --method Kesto.Application.CloseKesto >/dev/null
        e2e_wait_exit "$PLAYER_PID" 10 || e2e_fail "the player did not end"
        printf '[Options]\nRecordingFolder=%s\n' "$full" >>"$(e2e_settings_file)"
        e2e_start_player
        preset 1
        tuned_to "Icy Titles"
        record on
        e2e_wait_for "grep -qF 'Recording stopped: the disk is full' '$QUARVEL_MESSAGE_LOG'" 20 ||
            e2e_fail "no message when the disk filled: $(df -k "$full" | tail -1)"
        said="$(qs_recorded_seconds "$rec")"
        e2e_wait_for '! mark_shown' 5 || e2e_fail "the Recording mark stays after the disk filled"
        sleep 3
        python3 "$QUARVEL_SOURCE_DIR/tools/streams/tone_check.py" "$rec" --from "$said" \
            --to "$(qs_recorded_seconds "$rec")" --expect 440 || e2e_fail "the tone stopped with the recording"
        file="$(find "$full" -name '*.mp3' | head -1)"
        [[ -n "$file" ]] && clean "$file"
        e2e_pass "a full disk ends the recording with its message; the tone plays on"
    fi
fi
