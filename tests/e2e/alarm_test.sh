#!/usr/bin/env bash
# The wake-up alarm end to end: an alarm due now on a local station is heard rising; an alarm
# whose station is a closed port gives the 880 Hz alarm sound within 20 s; when the station comes
# back the alarm sound stops and the station plays alone.
source "$(dirname "$0")/lib/session.sh"
E2E_TIMEOUT=170 e2e_enter_session "$@"
source "$(dirname "$0")/lib/sound.sh"

e2e_start_sound

# level FROM TO: the sink's rms over the span, however quiet.
level() {
    { python3 "$QUARVEL_SOURCE_DIR/tools/streams/tone_check.py" "$E2E_REC" --from "$1" --to "$2" --silent || true; } |
        awk '{print $2}'
}
plus() { python3 -c "print($1 + $2)"; }

# set_alarm FADE_SECONDS: a once-only alarm at this minute, on the playlist's first station at
# full volume; no alarm handled before.
set_alarm() {
    local file
    file="$(e2e_settings_file)"
    python3 - "$file" "$(date +%H:%M)" "$1" <<'PY'
import re, sys
path, time, fade = sys.argv[1:]
text = open(path).read()
text = re.sub(r"\n?\[Alarm\][^\[]*", "\n", text)
text += f"\n[Alarm]\nEnabled=1\nTime={time}\nDays=\nRadioID=0\nVolume=100\nFadeInSeconds={fade}\nStopAfterMinutes=15\n"
open(path, "w").write(text)
PY
    ALARM_TIME="$(date +%H:%M)"
}

# --- An alarm due now is heard rising ---------------------------------------------------------
e2e_loopback_catalogue "$QS_HTTP_PORT" "$QUARVEL_DATA_DIR/quarvel.dat" || e2e_fail "could not build the test catalogue"
set_alarm 12
e2e_start_player
e2e_wait_for 'e2e_status_seen "You are tuned to Loopback Tone"' 20 || e2e_fail "the alarm did not tune the station"
tuned="$(qs_recorded_seconds "$E2E_REC")"
e2e_status_seen "Alarm $ALARM_TIME" || e2e_fail "the status line does not say it is the alarm"
sleep 11.5
e2e_heard "$(plus "$tuned" 8)" --expect 440 || e2e_fail "no 440 Hz station sound once risen"
early="$(level "$tuned" "$(plus "$tuned" 2)")"
late="$(level "$(plus "$tuned" 9)" "$(plus "$tuned" 11)")"
python3 -c "import sys; sys.exit(0 if float('$early') < 0.4 * float('$late') else 1)" ||
    e2e_fail "the sound did not rise: rms $early at first, $late ten seconds on"
e2e_pass "an alarm due now tunes the station and rises: rms $early -> $late"
e2e_close_player
[[ "$(e2e_setting Alarm/Enabled)" == 0 ]] || e2e_fail "the once-only alarm did not switch itself off"
[[ -n "$(e2e_setting Alarm/LastRang)" ]] || e2e_fail "when it rang was not kept"
e2e_pass "a once-only alarm switches itself off and keeps when it rang"

# --- A station on a closed port gives the alarm sound; its return stops it ---------------------
port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
e2e_build_catalogue "$QUARVEL_DATA_DIR/quarvel.dat" "Late Station" <<<"Late Station,,Jazz,,,,http://127.0.0.1:$port/live.mp3,Oslo,,Norway,English," ||
    e2e_fail "could not build the test catalogue"
set_alarm 0
: >"$QUARVEL_STATUS_LOG"
started="$(qs_recorded_seconds "$E2E_REC")"
e2e_start_player
sleep 19
python3 "$(dirname "$0")/strongest_tone.py" "$E2E_REC" --from "$(plus "$started" 14)" \
    --to "$(qs_recorded_seconds "$E2E_REC")" --expect 880 || e2e_fail "no 880 Hz alarm sound within 20 s"
e2e_pass "a silent station gives the 880 Hz alarm sound within 20 s"

python3 "$QUARVEL_SOURCE_DIR/tools/streams/live_server.py" --port "$port" --mp3-frequency 550 >/dev/null &
E2E_PIDS+=("$!")
e2e_wait_for 'e2e_status_seen "You are tuned to Late Station"' 40 || e2e_fail "the station never came back"
back="$(qs_recorded_seconds "$E2E_REC")"
sleep 3
e2e_heard "$(plus "$back" 1.5)" --expect 550 || e2e_fail "the station is not heard alone once it is back"
e2e_pass "the station back: the alarm sound stops, the station plays alone"
e2e_close_player
