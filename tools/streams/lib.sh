# Shell helpers for the stream tests and benchmarks: a private PulseAudio with a null sink, a
# recorder at its monitor, the local stream servers. Source it, call qs_init, and every process
# started here is ended by its pid on exit.
# shellcheck shell=bash

QS_DIR=""
QS_PIDS=()
QS_SINK=quarvel_test

qs_init() {
    QS_DIR="$(mktemp -d /tmp/quarvel-stream.XXXXXX)"
    chmod 0755 "$QS_DIR" # Icecast drops to its own user and must reach its folder
    trap qs_cleanup EXIT
    export XDG_RUNTIME_DIR="$QS_DIR/runtime"
    mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
    export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
    export HOME="$QS_DIR/home"
    mkdir -p "$HOME"
}

# The common start of a script that drives quarvel-play: the player and the tone checker, the
# private folders (qs_init), the project's sanitizer suppressions (libraries we do not build) and a
# failure count that `fail` adds to.
qs_player_script() {
    PLAY="$QUARVEL_BIN_DIR/quarvel-play"
    CHECK="$QUARVEL_SOURCE_DIR/tools/streams/tone_check.py"
    qs_init
    export TSAN_OPTIONS="${TSAN_OPTIONS:-suppressions=$QUARVEL_SOURCE_DIR/tests/sanitizers/tsan.supp}"
    failures=0
}

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

qs_cleanup() {
    local pid
    for pid in "${QS_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${QS_PIDS[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    qs_stop_pulse
    [[ -n "$QS_DIR" && -z "${QS_KEEP:-}" ]] && rm -rf "$QS_DIR"
    return 0
}

# qs_start_pulse [SOCKET]: the private daemon. With SOCKET it listens there only, and the usual
# socket (PULSE_SERVER) opens with qs_open_pulse: a recorder can be at its monitor before any
# player finds the server.
qs_start_pulse() {
    local socket="${1:-}"
    timeout 20 pulseaudio -n --daemonize=yes --exit-idle-time=-1 --disallow-exit --use-pid-file=yes \
        --log-target=file:"$QS_DIR/pulse.log" \
        --load="module-native-protocol-unix auth-anonymous=1${socket:+ socket=$socket}" \
        --load="module-null-sink sink_name=$QS_SINK rate=48000 channels=2" \
        --load=module-always-sink
    local i server="${socket:+unix:$socket}"
    for i in $(seq 100); do
        PULSE_SERVER="${server:-$PULSE_SERVER}" timeout 5 pactl info >/dev/null 2>&1 && break
        sleep 0.1
    done
    PULSE_SERVER="${server:-$PULSE_SERVER}" timeout 5 pactl set-default-sink "$QS_SINK"
}

# qs_open_pulse SOCKET: opens the usual socket of a daemon started with qs_start_pulse SOCKET.
qs_open_pulse() {
    local usual="${PULSE_SERVER#unix:}"
    PULSE_SERVER="unix:$1" timeout 5 pactl load-module module-native-protocol-unix auth-anonymous=1 \
        socket="$usual" >/dev/null
}

qs_stop_pulse() {
    if [[ -f "$XDG_RUNTIME_DIR/pulse/pid" ]]; then
        local pid
        pid="$(cat "$XDG_RUNTIME_DIR/pulse/pid")"
        kill "$pid" 2>/dev/null || true
        while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
    fi
}

# qs_start_recorder FILE [append]: records the sink's monitor, returns once real data arrives.
# With "append" the recording goes on at the end of FILE (a new server's sink after a restart).
qs_start_recorder() {
    local file="$1"
    local had=0
    if [[ "${2:-}" == append ]]; then
        had="$(stat -c %s "$file" 2>/dev/null || echo 0)"
        parec -d "$QS_SINK.monitor" --raw --format=s16le --rate=48000 --channels=2 --latency-msec=20 >>"$file" &
    else
        parec -d "$QS_SINK.monitor" --raw --format=s16le --rate=48000 --channels=2 --latency-msec=20 >"$file" &
    fi
    QS_RECORDER=$!
    QS_PIDS+=("$QS_RECORDER")
    local i
    for i in $(seq 200); do
        (($(stat -c %s "$file" 2>/dev/null || echo 0) > had)) && break
        sleep 0.02
    done
    # An idle null sink has rendered ahead; let that drain so that what follows is now.
    sleep 0.5
}

qs_stop_recorder() {
    kill "$QS_RECORDER" 2>/dev/null || true
    wait "$QS_RECORDER" 2>/dev/null || true
    qs_forget "$QS_RECORDER"
}

# qs_forget PID: a process of ours that has ended and been waited for; its number may belong to
# someone else's process by the time the script exits.
qs_forget() {
    local pid kept=()
    for pid in "${QS_PIDS[@]}"; do
        [[ "$pid" == "$1" ]] || kept+=("$pid")
    done
    QS_PIDS=("${kept[@]}")
}

# Seconds of audio recorded so far.
qs_recorded_seconds() {
    local size
    size="$(stat -c %s "$1")"
    python3 -c "print($size / 192000)"
}

# qs_start_live_server FILES_DIR: sets QS_HTTP_PORT.
qs_start_live_server() {
    local fifo="$QS_DIR/live.out"
    python3 "$QUARVEL_SOURCE_DIR/tools/streams/live_server.py" --files "$1" >"$fifo" &
    QS_PIDS+=("$!")
    local i
    for i in $(seq 100); do
        grep -q '^ready' "$fifo" 2>/dev/null && break
        sleep 0.1
    done
    QS_HTTP_PORT="$(awk '/^ready/ {print $2}' "$fifo")"
    [[ -n "$QS_HTTP_PORT" ]]
}

# qs_start_icecast BURST_BYTES: Icecast on a free port with /tone.mp3 (660 Hz), /tone.opus
# (770 Hz) and /tone.aac (880 Hz) fed by ffmpeg; sets QS_ICE_PORT and QS_ICE_PID.
qs_start_icecast() {
    local burst="$1"
    QS_ICE_PORT="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
    local dir="$QS_DIR/icecast-$QS_ICE_PORT"
    mkdir -p "$dir/log"
    local owner=""
    if [[ "$(id -u)" == 0 ]]; then
        chown -R icecast2 "$dir"
        owner="<changeowner><user>icecast2</user><group>icecast</group></changeowner>"
    fi
    cat >"$dir/icecast.xml" <<XML
<icecast>
  <limits><clients>100</clients><sources>10</sources><burst-on-connect>$([[ $burst -gt 0 ]] && echo 1 || echo 0)</burst-on-connect><burst-size>$burst</burst-size><queue-size>524288</queue-size></limits>
  <authentication><source-password>quarvel</source-password><admin-user>admin</admin-user><admin-password>quarvel</admin-password></authentication>
  <hostname>127.0.0.1</hostname>
  <listen-socket><port>$QS_ICE_PORT</port><bind-address>127.0.0.1</bind-address></listen-socket>
  <paths><basedir>/usr/share/icecast2</basedir><logdir>$dir/log</logdir><webroot>/usr/share/icecast2/web</webroot><adminroot>/usr/share/icecast2/admin</adminroot></paths>
  <logging><accesslog>access.log</accesslog><errorlog>error.log</errorlog><loglevel>2</loglevel></logging>
  <security><chroot>0</chroot>$owner</security>
</icecast>
XML
    icecast2 -c "$dir/icecast.xml" >/dev/null 2>&1 &
    QS_ICE_PID=$!
    QS_PIDS+=("$QS_ICE_PID")
    local i
    for i in $(seq 100); do
        (echo >"/dev/tcp/127.0.0.1/$QS_ICE_PORT") 2>/dev/null && break
        sleep 0.1
    done
    local base="icecast://source:quarvel@127.0.0.1:$QS_ICE_PORT"
    qs_feed 660 -c:a libmp3lame -b:a 128k -content_type audio/mpeg -f mp3 "$base/tone.mp3"
    qs_feed 770 -c:a libopus -b:a 64k -content_type audio/ogg -f ogg -page_duration 100000 "$base/tone.opus"
    qs_feed 880 -c:a aac -b:a 96k -content_type audio/aac -f adts "$base/tone.aac"
    # Mounts exist once their feeders have connected.
    local ready=0
    for i in $(seq 100); do
        python3 - "$QS_ICE_PORT" 2>/dev/null <<'PY' && ready=1 && break
import socket, sys
for mount in ("tone.mp3", "tone.opus", "tone.aac"):
    s = socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=2)
    s.sendall(f"GET /{mount} HTTP/1.0\r\n\r\n".encode())
    if b" 200 " not in s.recv(64):
        sys.exit(1)
    s.close()
PY
        sleep 0.2
    done
    if ((!ready)); then
        echo "Icecast did not come up; its log:" >&2
        cat "$dir/log/error.log" >&2 || true
        return 1
    fi
    sleep 1 # let the burst queue fill
}

qs_feed() {
    local frequency="$1"
    shift
    ffmpeg -nostdin -loglevel error -re -f lavfi -i "sine=frequency=$frequency:sample_rate=44100" -ac 2 "$@" \
        2>>"$QS_DIR/feeders.log" &
    QS_PIDS+=("$!")
}
