# Shared by the end-to-end scripts: a private session (D-Bus + Xvfb), isolated folders, and
# helpers to start and stop only the processes the test started.
#
# Usage at the top of a test script:
#   source "$(dirname "$0")/lib/session.sh"
#   e2e_enter_session "$@"      # re-runs the script inside dbus-run-session and xvfb-run

set -euo pipefail

E2E_BIN_DIR="${QUARVEL_BIN_DIR:?QUARVEL_BIN_DIR must name the folder of the built programs}"

# E2E_SCREEN: the virtual screen's size and depth; unless set 1280x800x24, times
# QUARVEL_SHOT_SCALE for the screenshots taken at a device pixel ratio.
e2e_enter_session() {
    local scale="${QUARVEL_SHOT_SCALE:-1}"
    : "${E2E_SCREEN:=$((1280 * scale))x$((800 * scale))x24}"
    if [[ -z "${QUARVEL_E2E_INSIDE:-}" ]]; then
        export QUARVEL_E2E_INSIDE=1
        # Never reach a bus or display of the machine's own session.
        unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY
        exec timeout --kill-after=10 "${E2E_TIMEOUT:-240}" \
            dbus-run-session -- xvfb-run -a -s "-screen 0 $E2E_SCREEN" bash "$0" "$@"
    fi
    E2E_ROOT="$(mktemp -d /tmp/quarvel-e2e.XXXXXX)"
    export XDG_CONFIG_HOME="$E2E_ROOT/config" XDG_DATA_HOME="$E2E_ROOT/data" XDG_CACHE_HOME="$E2E_ROOT/cache"
    export XDG_RUNTIME_DIR="$E2E_ROOT/runtime" QUARVEL_DATA_DIR="$E2E_ROOT/quarvel-data"
    export QUARVEL_MESSAGE_LOG="$E2E_ROOT/messages.log"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$QUARVEL_DATA_DIR"
    mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
    : >"$QUARVEL_MESSAGE_LOG"
    # The players started here report their use to the maker's server: keep that on a closed
    # loopback port.
    mkdir -p "$XDG_CONFIG_HOME/Tolvane Global"
    printf '[General]\nUpdate%%20Server=http://127.0.0.1:9/\n' >"$(e2e_settings_file)"
    E2E_PIDS=()
    trap e2e_cleanup EXIT
}

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]:-}"; do
        [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
    done
    for pid in "${E2E_PIDS[@]:-}"; do
        [[ -n "$pid" ]] && wait "$pid" 2>/dev/null || true
    done
    [[ -n "${E2E_ROOT:-}" ]] && rm -rf "$E2E_ROOT"
}

e2e_fail() {
    echo "FAIL: $*" >&2
    if [[ -s "${QUARVEL_MESSAGE_LOG:-/dev/null}" ]]; then
        echo "messages shown:" >&2
        cat "$QUARVEL_MESSAGE_LOG" >&2
    fi
    exit 1
}

e2e_pass() { echo "ok: $*"; }

# Waits up to $2 seconds (default 10) for the command in $1 to succeed.
e2e_wait_for() {
    local check="$1" limit="${2:-10}" waited=0
    until eval "$check" >/dev/null 2>&1; do
        sleep 0.1
        waited=$((waited + 1))
        ((waited < limit * 10)) || return 1
    done
}

e2e_settings_file() { echo "$XDG_CONFIG_HOME/Tolvane Global/Quarvel.conf"; }

# Prints a top-level ([General]) or grouped value of the settings file: e2e_setting UseTime
e2e_setting() {
    local group="General" name="$1"
    if [[ "$1" == */* ]]; then
        group="${1%%/*}"
        name="${1#*/}"
    fi
    name="${name// /%20}"
    awk -F= -v g="[$group]" -v n="$name" '
        /^\[/ { inside = ($0 == g) }
        inside && $1 == n { sub(/^[^=]*=/, ""); print; exit }' "$(e2e_settings_file)" 2>/dev/null
}

# Sets a grouped value in the settings file, made if missing, while no player runs: e2e_set_setting
# Options/TrayHostWait 3000
e2e_set_setting() {
    local file
    file="$(e2e_settings_file)"
    mkdir -p "$(dirname "$file")"
    python3 - "$file" "${1%%/*}" "${1#*/}" "$2" <<'PY'
import sys
path, group, name, value = sys.argv[1:]
try:
    lines = open(path).read().splitlines()
except FileNotFoundError:
    lines = []
header, entry = f"[{group}]", f"{name}={value}"
if header not in lines:
    lines += ([""] if lines else []) + [header, entry]
else:
    start = lines.index(header) + 1
    end = next((i for i in range(start, len(lines)) if lines[i].startswith("[")), len(lines))
    keys = [i for i in range(start, end) if lines[i].split("=", 1)[0] == name]
    if keys:
        lines[keys[0]] = entry
    else:
        lines.insert(start, entry)
open(path, "w").write("\n".join(lines) + "\n")
PY
}

e2e_bus_has_owner() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null | grep -q true
}

# e2e_bus_owner_pid NAME: the process id behind a session-bus name (empty without an owner).
e2e_bus_owner_pid() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetConnectionUnixProcessID "$1" 2>/dev/null | grep -o '[0-9]\+' | tail -1
}

e2e_visible_windows() { timeout 5 xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }

# True once the process has ended (a child that has ended but was not yet waited for counts).
e2e_process_ended() {
    local state
    state="$(ps -o stat= -p "$1" 2>/dev/null || true)"
    [[ -z "$state" || "$state" == Z* ]]
}

# Waits up to $2 seconds for process $1 to end.
e2e_wait_exit() { e2e_wait_for "e2e_process_ended $1" "${2:-10}"; }

# e2e_start_player [SECONDS]: starts the player (PLAYER_PID) and waits up to SECONDS (default 20)
# for its bus name and its main window (E2E_MAIN).
e2e_start_player() {
    local limit="${1:-20}"
    "$E2E_BIN_DIR/quarvel" &
    PLAYER_PID=$!
    E2E_PIDS+=("$PLAYER_PID")
    e2e_wait_for "e2e_bus_has_owner Kesto.Application" "$limit" || e2e_fail "the player did not take Kesto.Application"
    e2e_wait_for '[[ $(e2e_visible_windows "^Quarvel$") -ge 1 ]]' "$limit" || e2e_fail "no window titled Quarvel"
    E2E_MAIN="$(timeout 5 xdotool search --onlyvisible --name '^Quarvel$' | head -1)"
}

# e2e_close_player [SECONDS]: CloseKesto on the bus; the player (PLAYER_PID) must end with 0 within
# SECONDS (default 10).
e2e_close_player() {
    local status=0
    gdbus call --session --dest Kesto.Application --object-path / --method Kesto.Application.CloseKesto >/dev/null ||
        e2e_fail "CloseKesto failed"
    e2e_wait_exit "$PLAYER_PID" "${1:-10}" || e2e_fail "the player did not end"
    wait "$PLAYER_PID" || status=$?
    ((status == 0)) || e2e_fail "the player ended with $status"
}

# e2e_build_catalogue OUT NAME...: writes a station database to OUT with the stations given as CSV
# rows on standard input (the catalogue's station columns, no header) and the named stations on
# its playlist, in that order, behind presets 1, 2, ...
e2e_build_catalogue() {
    local out="$1" sources
    shift
    sources="$(mktemp -d "$E2E_ROOT/sources.XXXXXX")"
    cp "$QUARVEL_SOURCE_DIR/data/countries.csv" "$QUARVEL_SOURCE_DIR/data/genres.csv" "$sources/"
    {
        echo "Station Name,Frequency,GenreOne,GenreTwo,GenreThree,StationURL,StreamURL,City,State,Country,LanguageOne,LanguageTwo"
        cat
    } >"$sources/stations.csv"
    printf '%s\n' "$@" >"$sources/playlist.csv"
    rm -f "$out"
    "$E2E_BIN_DIR/../data/quarvel_catalogue" build --sources "$sources" --version 3 --output "$out" >/dev/null
}

# e2e_loopback_catalogue PORT OUT [PATH]: writes a station database to OUT whose playlist holds one
# station, "Loopback Tone" (the local live stream PATH, default /live.asf, on PORT), behind preset 1.
e2e_loopback_catalogue() {
    e2e_build_catalogue "$2" "Loopback Tone" <<<"Loopback Tone,,Jazz,,,,http://127.0.0.1:$1${3:-/live.asf},Oslo,,Norway,English,"
}

# e2e_click WINDOW DX DY: a left click at a point of a window.
e2e_click() {
    local X Y WINDOW SCREEN # set by the geometry query
    eval "$(timeout 5 xdotool getwindowgeometry --shell "$1")"
    : "$WINDOW" "$SCREEN"
    timeout 5 xdotool mousemove "$((X + $2))" "$((Y + $3))"
    sleep 0.2
    timeout 5 xdotool click 1
}

# e2e_key KEYS...: keys pressed one after the other, to the window that has the focus.
e2e_key() {
    timeout 5 xdotool key --delay 150 "$@"
    sleep 0.3
}
