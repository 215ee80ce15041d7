#!/usr/bin/env bash
# The finder online, end to end: under D-Bus and Xvfb with a PulseAudio null sink, the setting
# "Directory Servers" points the player at a local stand-in of radio-browser.info whose one
# station is a local live tone. Searching it by name online finds it (Alt+N, name, the check box,
# Enter); Test Play is heard and counted there once; Add to Playlist puts it on the playlist,
# where preset 2 plays it.
source "$(dirname "$0")/lib/session.sh"
e2e_enter_session "$@"
source "$(dirname "$0")/lib/sound.sh"

e2e_start_sound
e2e_loopback_catalogue "$QS_HTTP_PORT" "$QUARVEL_DATA_DIR/quarvel.dat" /live.mp3 ||
    e2e_fail "could not build the test catalogue"

# The stand-in directory, answering the player's search with the tone station.
cat >"$E2E_ROOT/directory.json" <<JSON
[{"stationuuid": "9e3c1f7a-0000-4000-8000-000000000440", "name": "Directory Tone",
  "url": "http://127.0.0.1:$QS_HTTP_PORT/live.asf", "url_resolved": "http://127.0.0.1:$QS_HTTP_PORT/live.asf",
  "country": "Norway", "countrycode": "NO", "tags": "jazz", "codec": "WMA", "bitrate": 64,
  "votes": 7, "lastcheckok": 1}]
JSON
directory_log="$E2E_ROOT/directory.log"
python3 "$QUARVEL_SOURCE_DIR/tools/directoryserver/directoryserver.py" --stations "$E2E_ROOT/directory.json" \
    --log "$directory_log" >"$E2E_ROOT/directory.port" &
E2E_PIDS+=("$!")
e2e_wait_for 'grep -q "^PORT " "$E2E_ROOT/directory.port"' 10 || e2e_fail "the stand-in directory did not start"
directory_port="$(sed -n 's/^PORT //p' "$E2E_ROOT/directory.port")"
# Still in [General], the session's first group; then no tray host: no message at start.
printf 'Directory%%20Servers=http://127.0.0.1:%s\n[Options]\nTrayIcon=1\n' "$directory_port" >>"$(e2e_settings_file)"
# requests PATH: how often the stand-in was asked for PATH (its log exists after the first request).
requests() {
    local count
    count="$(grep -c "\"path\": \"$1\"" "$directory_log" 2>/dev/null)" || true
    echo "${count:-0}"
}

e2e_start_player
e2e_open_finder
[[ "$(requests /json/stations/search)" == 0 ]] || e2e_fail "the directory was asked before a search"

# The name in the search field, the check box (Tab; the search button is enabled only online),
# back to the field and Enter.
e2e_key alt+n
timeout 5 xdotool type --delay 60 "tone"
e2e_key Tab space shift+Tab shift+Tab Return
e2e_wait_for '[[ $(requests /json/stations/search) -ge 1 ]]' 10 || e2e_fail "no search reached the directory"
grep -q '"user_agent": "Quarvel/' "$directory_log" || e2e_fail "the search did not say who asks"
sleep 1
e2e_pass "the online search asks the stand-in directory"

# Down into the results, Enter on the first row, then Tab, Tab to Test Play.
e2e_key Down Return Tab Tab
started="$(qs_recorded_seconds "$E2E_REC")"
e2e_key space
sleep 4
e2e_heard "$started" --expect 440 || e2e_fail "no 440 Hz tone at the sink during Test Play"
[[ "$(requests /json/url/9e3c1f7a-0000-4000-8000-000000000440)" == 1 ]] ||
    e2e_fail "the play was not counted once at the directory"
e2e_pass "Test Play of the directory's station is heard and counted once"

# Stop Play, then Add to Playlist (Shift+Tab), then Close.
e2e_key space
sleep 1
e2e_key shift+Tab space
e2e_key Return
e2e_wait_for '[[ $(e2e_visible_windows "^Get your favorite radio stations$") -eq 0 ]]' 10 ||
    e2e_fail "Close did not close the finder"

# The station is on the playlist now: its preset (2) plays it.
e2e_click "$E2E_MAIN" 68 90
e2e_wait_for 'e2e_status_seen "You are tuned to Directory Tone"' 15 ||
    e2e_fail "preset 2 did not play the added station"
e2e_pass "Add to Playlist puts it on the playlist"

[[ ! -s "$QUARVEL_MESSAGE_LOG" ]] || e2e_fail "unexpected messages"
e2e_close_player
