#!/usr/bin/env bash
# The sleep timer end to end: a station plays, a second start "quarvel --sleep 1" sets the timer in
# the running player, the sound fades over the last half minute and the player stops within 65 s;
# the volume (MPRIS Volume, the saved slider) never moves.
source "$(dirname "$0")/lib/session.sh"
E2E_TIMEOUT=150 e2e_enter_session "$@"
source "$(dirname "$0")/lib/sound.sh"

e2e_start_sound
e2e_loopback_catalogue "$QS_HTTP_PORT" "$QUARVEL_DATA_DIR/quarvel.dat" || e2e_fail "could not build the test catalogue"

# level FROM TO: the sink's rms over the span, however quiet.
level() {
    { python3 "$QUARVEL_SOURCE_DIR/tools/streams/tone_check.py" "$E2E_REC" --from "$1" --to "$2" --silent || true; } |
        awk '{print $2}'
}
volume() {
    timeout 5 gdbus call --session --dest org.mpris.MediaPlayer2.quarvel --object-path /org/mpris/MediaPlayer2 \
        --method org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player Volume
}

e2e_start_player
e2e_click "$E2E_MAIN" 47 90 # preset 1
e2e_wait_for 'e2e_status_seen "You are tuned to Loopback Tone"' 15 || e2e_fail "never tuned in"
sleep 2
volume_before="$(volume)"
: >"$QUARVEL_STATUS_LOG"

set_at="$(qs_recorded_seconds "$E2E_REC")"
timeout 10 "$E2E_BIN_DIR/quarvel" --sleep 1 || e2e_fail "the second start with --sleep failed"
e2e_pass "quarvel --sleep 1 passed to the running player"

# Full level well before the fade, lower within it, silence and a stop by 65 s.
sleep 20
e2e_heard "$(python3 -c "print($set_at + 10)")" --expect 440 || e2e_fail "no 440 Hz tone before the fade"
full="$(level "$(python3 -c "print($set_at + 10)")" "$(python3 -c "print($set_at + 20)")")"
sleep 31
fading="$(level "$(python3 -c "print($set_at + 44)")" "$(python3 -c "print($set_at + 50)")")"
python3 -c "import sys; sys.exit(0 if 10 < float('$fading') < 0.7 * float('$full') else 1)" ||
    e2e_fail "no fade: rms $full before, $fading in the fade"
e2e_pass "fades: rms $full before, $fading in the last quarter minute"

e2e_wait_for 'e2e_status_seen "Loopback Tone selected, press Play to tune-in."' 20 || e2e_fail "the player did not stop"
stopped="$(qs_recorded_seconds "$E2E_REC")"
python3 -c "import sys; sys.exit(0 if $stopped <= $set_at + 66 else 1)" ||
    e2e_fail "stopped $(python3 -c "print($stopped - $set_at)") s after --sleep 1"
sleep 1.5
e2e_heard "$stopped" --silent || e2e_fail "still sound after the stop"
[[ "$(volume)" == "$volume_before" ]] || e2e_fail "the volume moved: $volume_before -> $(volume)"
e2e_pass "stopped within 65 s, the volume unchanged ($volume_before)"

e2e_close_player
