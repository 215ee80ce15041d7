#!/usr/bin/env bash
# An installed Quarvel: `cmake --install` into a temporary prefix puts the programs, the shipped
# catalogue, the desktop entry, the icons and the metainfo in the usual places; both validators
# accept them; --help and --version answer without a display; and the installed player, run from
# the prefix with no build tree beside it, copies its catalogue on the first start and plays a
# local station heard at a null sink.
source "$(dirname "$0")/lib/session.sh"
e2e_enter_session "$@"
source "$QUARVEL_SOURCE_DIR/tools/streams/lib.sh"

qs_init
trap 'qs_cleanup; e2e_cleanup' EXIT
build_dir="$(cd "$E2E_BIN_DIR/.." && pwd)"
prefix="$E2E_ROOT/prefix"
cmake --install "$build_dir" --prefix "$prefix" >/dev/null || e2e_fail "cmake --install failed"

app_id="net.tolvaneglobal.Quarvel"
expected=(
    bin/quarvel
    bin/quarvelsync
    share/quarvel/quarvel.dat
    share/quarvel/Help/qstart.html
    "share/applications/$app_id.desktop"
    "share/metainfo/$app_id.metainfo.xml"
    share/man/man1/quarvel.1.gz
    share/man/man1/quarvelsync.1.gz
)
for size in 16 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x$size/apps/$app_id.png")
done
for file in "${expected[@]}"; do
    [[ -f "$prefix/$file" ]] || e2e_fail "not installed: $file"
done
for size in 16 48 256; do
    identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png" | grep -qx "${size}x$size" ||
        e2e_fail "the ${size} px icon has another size"
done
desktop-file-validate "$prefix/share/applications/$app_id.desktop" || e2e_fail "desktop entry not valid"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml" >/dev/null ||
    e2e_fail "metainfo not valid: $(appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml")"
e2e_pass "installed files, both validators pass"

# The console answers need no display.
version="$(awk '/^project\(Quarvel VERSION/ {print $3}' "$QUARVEL_SOURCE_DIR/CMakeLists.txt")"
for program in quarvel quarvelsync; do
    out="$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/$program" --version)" || e2e_fail "$program --version failed"
    [[ "$out" == "$program $version" ]] || e2e_fail "$program --version printed '$out'"
    env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/$program" --help | grep -q "^Usage: $program" ||
        e2e_fail "$program --help"
done
status=0
err="$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/quarvel" 2>&1)" || status=$?
((status == 1)) && [[ "$err" == *"no display"* ]] || e2e_fail "no display: status $status, '$err'"
status=0
env -u DISPLAY "$prefix/bin/quarvel" --no-such-option 2>/dev/null || status=$?
((status == 2)) || e2e_fail "an unknown option ended with $status"
e2e_pass "--help, --version and errors without a display"

# Run the installed copy only: the build tree must not be what it finds.
export PATH="$prefix/bin:/usr/bin:/bin"
start_player() {
    (cd / && exec "$prefix/bin/quarvel") &
    PLAYER_PID=$!
    E2E_PIDS+=("$PLAYER_PID")
    e2e_wait_for "e2e_bus_has_owner Kesto.Application" 20 || e2e_fail "the installed player did not start"
    e2e_wait_for '[[ $(e2e_visible_windows "^Quarvel$") -ge 1 ]]' 20 || e2e_fail "no player window"
    WINDOW="$(timeout 5 xdotool search --onlyvisible --name '^Quarvel$' | head -1)"
    eval "$(timeout 5 xdotool getwindowgeometry --shell "$WINDOW")" # X, Y
}
close_player() {
    gdbus call --session --dest Kesto.Application --object-path / --method Kesto.Application.CloseKesto >/dev/null ||
        e2e_fail "CloseKesto failed"
    e2e_wait_exit "$PLAYER_PID" 10 || e2e_fail "the player did not end"
    wait "$PLAYER_PID" || e2e_fail "the player ended with a failure"
}

start_player
cmp -s "$prefix/share/quarvel/quarvel.dat" "$QUARVEL_DATA_DIR/quarvel.dat" ||
    e2e_fail "the first start did not copy the installed catalogue"
close_player
e2e_pass "the installed player starts with the installed catalogue"

# A catalogue with a local station on preset 1, then the installed player plays it.
qs_start_pulse
mkdir -p "$QS_DIR/files"
qs_start_live_server "$QS_DIR/files" || e2e_fail "the stream server did not start"
e2e_loopback_catalogue "$QS_HTTP_PORT" "$QUARVEL_DATA_DIR/quarvel.dat" || e2e_fail "could not build the test catalogue"
export QUARVEL_STATUS_LOG="$E2E_ROOT/status.log"
: >"$QUARVEL_STATUS_LOG"
rec="$QS_DIR/sink.raw"
qs_start_recorder "$rec"
start_player
timeout 5 xdotool mousemove "$((X + 47))" "$((Y + 90))"
sleep 0.2
timeout 5 xdotool click 1
e2e_wait_for 'grep -qF "You are tuned to Loopback Tone" "$QUARVEL_STATUS_LOG"' 15 || e2e_fail "never tuned in"
tuned="$(qs_recorded_seconds "$rec")"
sleep 2.5
python3 "$QUARVEL_SOURCE_DIR/tools/streams/tone_check.py" "$rec" --from "$tuned" \
    --to "$(qs_recorded_seconds "$rec")" --expect 440 || e2e_fail "no 440 Hz tone from the installed player"
close_player
e2e_pass "the installed player plays a local station"
