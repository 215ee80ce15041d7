#!/usr/bin/env bash
# The station finder end to end: under D-Bus and Xvfb, with a private PulseAudio null sink and a
# local live stream, the playlist window's Add button opens the finder; the country is chosen and
# the station selected by keyboard; Test Play is heard at the sink and Stop Play silences it; the
# station goes on the playlist; after Close its preset is enabled and plays it.
source "$(dirname "$0")/lib/session.sh"
e2e_enter_session "$@"
source "$(dirname "$0")/lib/sound.sh"

e2e_start_sound

# The playlist holds one station; the tone station is the only one of its country.
e2e_build_catalogue "$QUARVEL_DATA_DIR/quarvel.dat" "Loopback Mp3" <<CSV || e2e_fail "could not build the test catalogue"
Loopback Mp3,,Rock,,,,http://127.0.0.1:$QS_HTTP_PORT/live.mp3,Oslo,,Norway,English,
Loopback Tone,,Jazz,,,,http://127.0.0.1:$QS_HTTP_PORT/live.asf,,,Iceland,English,
CSV

# No tray host in this session: without the icon the player starts with no message at all.
printf '[Options]\nTrayIcon=1\n' >>"$(e2e_settings_file)"
e2e_start_player

# The playlist window, then its Add button: the finder opens.
e2e_open_finder
e2e_pass "Add opens the finder"

# Country by its mnemonic, the country by typing its name, the list by Tab, the row by Enter;
# then Tab, Tab to Test Play.
e2e_finder_test_play "Icel" 440 || e2e_fail "no 440 Hz tone at the sink during Test Play"
e2e_pass "Test Play is heard"

# Stop Play has the focus while the test play runs.
e2e_key space
sleep 1.5
stopped="$(qs_recorded_seconds "$E2E_REC")"
sleep 1
e2e_heard "$stopped" --silent || e2e_fail "still sound after Stop Play"
e2e_pass "Stop Play silences it"

# Back to Add to Playlist, then Enter for the default button, Close.
e2e_key shift+Tab space
e2e_key Return
e2e_wait_for '[[ $(e2e_visible_windows "^Get your favorite radio stations$") -eq 0 ]]' 10 ||
    e2e_fail "Close did not close the finder"
e2e_pass "Add to Playlist and Close"

# The playlist window's second row feeds preset 2, now enabled: it plays the new station.
e2e_click "$E2E_MAIN" 68 90
e2e_wait_for 'e2e_status_seen "You are tuned to Loopback Tone"' 15 ||
    e2e_fail "preset 2 did not play the added station"
e2e_pass "the new playlist row and its preset"

[[ ! -s "$QUARVEL_MESSAGE_LOG" ]] || e2e_fail "unexpected messages"
e2e_close_player
