#!/usr/bin/env bash
# The sound view end to end: under Xvfb with a PulseAudio null sink and a local live tone, the
# analyser lights up, a click turns it into the scope whose pixels move while the tone plays, and
# once Stop is pressed the area is empty and stands still.
source "$(dirname "$0")/lib/session.sh"
e2e_enter_session "$@"
source "$(dirname "$0")/lib/sound.sh"

e2e_start_sound
e2e_loopback_catalogue "$QS_HTTP_PORT" "$QUARVEL_DATA_DIR/quarvel.dat"
e2e_start_player
eval "$(timeout 5 xdotool getwindowgeometry --shell "$E2E_MAIN")" # X, Y

# The sound view's area in the full view (57 x 15 at 209,19 of the window), as a hash of its pixels.
area() {
    timeout 10 import -window root -crop "57x15+$((X + 209))+$((Y + 19))" rgb:- | md5sum | cut -d' ' -f1
}

idle="$(area)"
e2e_click "$E2E_MAIN" 47 90
e2e_wait_for 'e2e_status_seen "You are tuned to Loopback Tone"' 15 || e2e_fail "never tuned in"
sleep 1
[[ "$(area)" != "$idle" ]] || e2e_fail "the analyser shows nothing while the tone plays"
e2e_pass "the analyser shows the tone"

# A steady tone holds the bars still; the scope's trace moves with the wave's phase.
e2e_click "$E2E_MAIN" 237 26
e2e_wait_for '[[ "$(e2e_setting Windows/SoundView)" == 1 ]]' 5 || e2e_fail "the scope was not saved as the choice"
sleep 0.3
declare -A seen=()
for _ in 1 2 3 4 5 6; do
    seen["$(area)"]=1
    sleep 0.15
done
((${#seen[@]} >= 3)) || e2e_fail "the scope showed ${#seen[@]} pictures in a second of sound"
e2e_pass "the scope moves while the tone plays"

e2e_click "$E2E_MAIN" 205 86
e2e_wait_for 'e2e_status_seen "Loopback Tone selected, press Play to tune-in."' 5 || e2e_fail "no stopped text"
sleep 0.3
stopped="$(area)"
sleep 1
[[ "$(area)" == "$stopped" ]] || e2e_fail "the area still moves a second after Stop"
[[ "$stopped" == "$idle" ]] || e2e_fail "the area was not emptied by Stop"
e2e_pass "the area is empty and still after Stop"
