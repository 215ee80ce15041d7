#!/usr/bin/env bash
# The player through a screen reader's eyes (AT-SPI): every showing button of the main window has
# a name, pressing preset 1 through its action plays the local station (heard at a null sink), and
# the status line reads "You are tuned to" and the station's name.
source "$(dirname "$0")/lib/session.sh"
e2e_enter_session "$@"
source "$QUARVEL_SOURCE_DIR/tools/streams/lib.sh"

qs_init
trap 'qs_cleanup; e2e_cleanup' EXIT
driver="/usr/bin/python3 $QUARVEL_SOURCE_DIR/tests/e2e/atspi_driver.py"

/usr/libexec/at-spi-bus-launcher --launch-immediately &
E2E_PIDS+=("$!")
e2e_wait_for 'gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress' 10 ||
    e2e_fail "no accessibility bus"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

qs_start_pulse
mkdir -p "$QS_DIR/files"
qs_start_live_server "$QS_DIR/files" || e2e_fail "the stream server did not start"
e2e_loopback_catalogue "$QS_HTTP_PORT" "$QUARVEL_DATA_DIR/quarvel.dat" || e2e_fail "could not build the test catalogue"
rec="$QS_DIR/sink.raw"
qs_start_recorder "$rec"

"$E2E_BIN_DIR/quarvel" &
pid=$!
E2E_PIDS+=("$pid")
e2e_wait_for '[[ $(e2e_visible_windows "^Quarvel$") -ge 1 ]]' 20 || e2e_fail "no player window"

buttons="$($driver buttons)" || e2e_fail "could not read the controls"
for name in "Play" "Stop" "Radio Info" "Menu" "Previous Station" "Next Station" "Loopback Tone" "Preset Two" \
    "Exit Quarvel" "Volume"; do
    grep -q "|$name|" <<<"$buttons" || e2e_fail "no control named '$name' in:
$buttons"
done
! grep -q '^push button||' <<<"$buttons" || e2e_fail "a push button has no name:
$buttons"
grep -qx 'push button|Preset Two|0' <<<"$buttons" || e2e_fail "preset 2 (no station) should be disabled"
e2e_pass "$(wc -l <<<"$buttons") controls found by name"

before="$(qs_recorded_seconds "$rec")"
$driver press "Loopback Tone" || e2e_fail "could not press preset 1"
e2e_wait_for '$driver status | grep -qx "You are tuned to Loopback Tone"' 15 ||
    e2e_fail "the status line never read 'You are tuned to Loopback Tone': $($driver status)"
tuned="$(qs_recorded_seconds "$rec")"
sleep 2.5
python3 "$QUARVEL_SOURCE_DIR/tools/streams/tone_check.py" "$rec" --from "$tuned" \
    --to "$(qs_recorded_seconds "$rec")" --expect 440 || e2e_fail "no tone after pressing preset 1 (from $before s)"
e2e_pass "preset 1 pressed through AT-SPI plays, and the status line says so"

$driver press "Stop" || e2e_fail "could not press Stop"
e2e_wait_for '$driver status | grep -qx "Loopback Tone selected, press Play to tune-in."' 10 ||
    e2e_fail "Stop through AT-SPI: $($driver status)"
e2e_pass "Stop through AT-SPI"
