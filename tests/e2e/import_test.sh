#!/usr/bin/env bash
# Stations from outside, end to end: `quarvel --import-stations` adds a radio-browser JSON list to
# the loopback catalogue without a display (a duplicate and a local address skipped; a truncated
# file refused with exit 1); then, under D-Bus and Xvfb with a PulseAudio null sink, the real
# player's finder lists the imported station by its country and plays it (tone heard), and
# "Open Stream Address..." from the pop-up menu plays a local .m3u file's first entry (550 Hz).
source "$(dirname "$0")/lib/session.sh"
e2e_enter_session "$@"
source "$(dirname "$0")/lib/sound.sh"

e2e_start_sound
quarvel="$E2E_BIN_DIR/quarvel"
# The catalogue's one station (on preset 1) is the MP3 stream; the import brings the ASF one.
e2e_loopback_catalogue "$QS_HTTP_PORT" "$QUARVEL_DATA_DIR/quarvel.dat" /live.mp3 ||
    e2e_fail "could not build the test catalogue"

# 1. The console import, with no display at all.
list="$E2E_ROOT/stations.json"
cat >"$list" <<JSON
[
  {"name": "Imported Tone", "url": "http://127.0.0.1:9/old", "url_resolved": "http://127.0.0.1:$QS_HTTP_PORT/live.asf",
   "homepage": "https://tone.example/", "tags": "jazz,lounge", "countrycode": "IS", "language": "english"},
  {"name": "Same as the catalogue", "url": "http://127.0.0.1:$QS_HTTP_PORT/live.mp3"},
  {"name": "Local file", "url": "file:///etc/passwd"}
]
JSON
output="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$quarvel" --import-stations "$list" 2>&1)" ||
    e2e_fail "the console import failed: $output"
expected="1 added, 2 skipped
entry 2: duplicate address
entry 3: not an http, https or mms address"
[[ "$output" == "$expected" ]] || e2e_fail "unexpected summary: $output"
e2e_pass "--import-stations adds the list without a display"

head -c 120 "$list" >"$E2E_ROOT/cut.json"
status=0
output="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$quarvel" --import-stations "$E2E_ROOT/cut.json" 2>&1)" ||
    status=$?
((status == 1)) || e2e_fail "a truncated list ended with $status"
[[ "$output" == "The file is not valid JSON"* ]] || e2e_fail "unclear message for a truncated list: $output"
# Imported again, the list is all duplicates now: nothing was added twice, nothing by the cut file.
output="$(env -u DISPLAY "$quarvel" --import-stations "$list" 2>&1)" || e2e_fail "second import failed: $output"
[[ "$output" == "0 added, 3 skipped"* ]] || e2e_fail "the second import added stations: $output"
e2e_pass "a truncated list is refused with exit 1 and changes nothing"

# No tray host in this session: without the icon the player starts with no message.
printf '[Options]\nTrayIcon=1\n' >>"$(e2e_settings_file)"
e2e_start_player

# 2. The finder lists the imported station under its country (Iceland, from "IS") and plays it.
e2e_open_finder
e2e_finder_test_play "Icel" 440 || e2e_fail "the imported station was not heard"
e2e_pass "the finder plays the imported station"
e2e_key space # Stop Play
sleep 1
e2e_key shift+Tab Return # Close (the default button)
e2e_wait_for '[[ $(e2e_visible_windows "^Get your favorite radio stations$") -eq 0 ]]' 10 ||
    e2e_fail "the finder did not close"
sleep 1.5

# 3. "Open Stream Address..." (eighth from the end of the menu) with a local playlist file.
m3u="$E2E_ROOT/dropped.m3u"
printf '#EXTM3U\r\n#EXTINF:-1,Listed Tone\r\nhttp://127.0.0.1:%s/live.mp3\r\n' "$QS_HTTP_PORT" >"$m3u"
stopped="$(qs_recorded_seconds "$E2E_REC")"
sleep 1
e2e_heard "$stopped" --silent || e2e_fail "still sound before the address was opened"
e2e_click "$E2E_MAIN" 9 9
sleep 0.8
e2e_key Up Up Up Up Up Up Up Up Return
e2e_wait_for '[[ $(e2e_visible_windows "^Open Stream Address$") -ge 1 ]]' 10 || e2e_fail "no Open Stream Address dialog"
dialog="$(timeout 5 xdotool search --onlyvisible --name '^Open Stream Address$' | head -1)"
timeout 5 xdotool windowactivate --sync "$dialog" || true
timeout 5 xdotool type --delay 20 "$m3u"
e2e_key Return
e2e_wait_for 'e2e_status_seen "You are tuned to Listed Tone"' 15 || e2e_fail "the opened address did not play"
started="$(qs_recorded_seconds "$E2E_REC")"
sleep 3
# The MP3 stream's own tone: the file's entry plays, not the station heard before.
e2e_heard "$started" --expect 550 || e2e_fail "the opened address was not heard"
# The offer to keep it was made (the message log answers it with its default, No).
e2e_wait_for 'grep -qF "Keep Listed Tone as a station of your own?" "$QUARVEL_MESSAGE_LOG"' 5 ||
    e2e_fail "no offer to keep the address"
e2e_pass "Open Stream Address plays a local playlist's first entry"

e2e_close_player
