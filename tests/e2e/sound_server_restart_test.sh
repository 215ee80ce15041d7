#!/usr/bin/env bash
# The sound server restarts under a playing station: the daemon is killed by its pid while the
# local tone plays, the status line says the player waits for it and MPRIS stays "Playing"; a new
# daemon is started and the tone is heard at its sink with no user action. Then a server that is
# gone when Play is pressed: the usual failure, and Play plays once a server is there.
source "$(dirname "$0")/lib/session.sh"
E2E_TIMEOUT=150 e2e_enter_session "$@"
source "$(dirname "$0")/lib/sound.sh"

e2e_start_sound
e2e_loopback_catalogue "$QS_HTTP_PORT" "$QUARVEL_DATA_DIR/quarvel.dat" || e2e_fail "could not build the test catalogue"

playback_status() {
    timeout 5 gdbus call --session --dest org.mpris.MediaPlayer2.quarvel --object-path /org/mpris/MediaPlayer2 \
        --method org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player PlaybackStatus
}
# kill_sound_server: ends this session's daemon at once, as a crash would, and its recorder.
kill_sound_server() {
    local pid
    pid="$(cat "$XDG_RUNTIME_DIR/pulse/pid")"
    kill -KILL "$pid" || e2e_fail "could not kill the sound server $pid"
    # Gone, not only ended: a new daemon refuses to start beside a pid that is still there.
    e2e_wait_for "! kill -0 $pid" 10 || e2e_fail "the sound server $pid did not end"
    qs_stop_recorder
}
# new_sound_server: a new daemon on the same socket and a new recording of its sink (E2E_REC).
new_sound_server() {
    qs_start_pulse
    E2E_REC="$QS_DIR/sink-$1.raw"
    qs_start_recorder "$E2E_REC"
}

e2e_start_player
e2e_click "$E2E_MAIN" 47 90 # preset 1
e2e_wait_for 'e2e_status_seen "You are tuned to Loopback Tone"' 15 || e2e_fail "never tuned in"
sleep 2
e2e_heard 0 --expect 440 || e2e_fail "no 440 Hz tone before the restart"

kill_sound_server
e2e_wait_for 'e2e_status_seen "Waiting for the sound server..."' 10 || e2e_fail "the status line does not say it waits"
playback_status | grep -q "'Playing'" || e2e_fail "MPRIS says $(playback_status) while the server is away"
sleep 2 # away for a while: the stream runs on meanwhile
e2e_pass "server killed: waiting for the sound server, MPRIS Playing"

: >"$QUARVEL_STATUS_LOG"
new_sound_server restarted
e2e_wait_for 'e2e_heard 0 --expect 440 >/dev/null' 20 || e2e_fail "the tone was not heard at the new server within 20 s"
e2e_status_seen "You are tuned to Loopback Tone" || e2e_fail "the status line did not return to the station"
playback_status | grep -q "'Playing'" || e2e_fail "MPRIS says $(playback_status) after the restart"
e2e_pass "a new server: the tone again without a user action, MPRIS Playing"

# Gone at Play: the failure everyone knows, then Play once the server is there.
e2e_click "$E2E_MAIN" 205 86 # Stop
e2e_wait_for 'e2e_status_seen "Loopback Tone selected, press Play to tune-in."' 10 || e2e_fail "the player did not stop"
kill_sound_server
: >"$QUARVEL_STATUS_LOG"
e2e_click "$E2E_MAIN" 47 90
e2e_wait_for 'e2e_status_seen "Failed to Connect to Station Loopback Tone"' 20 || e2e_fail "no failure without a server"
new_sound_server later
e2e_click "$E2E_MAIN" 47 90
e2e_wait_for 'e2e_status_seen "You are tuned to Loopback Tone"' 15 || e2e_fail "Play did not tune in once the server was back"
e2e_wait_for 'e2e_heard 0 --expect 440 >/dev/null' 10 || e2e_fail "no tone after Play with the server back"
e2e_pass "no server at Play: the usual failure, then Play plays once it is there"

e2e_close_player
