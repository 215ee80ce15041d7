#!/usr/bin/env bash
# Takes the station finder's online screenshot for docs/: a search by name in a loopback stand-in
# of radio-browser.info (tools/directoryserver) with made-up stations, the first result selected.
# Usage: tools/screenshots/directory_shot.sh BIN_DIR [DOCS_DIR]. Runs privately (D-Bus, Xvfb).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export QUARVEL_SOURCE_DIR="${QUARVEL_SOURCE_DIR:-$(cd "$here/../.." && pwd)}"
export QUARVEL_BIN_DIR="$(cd "${1:?usage: directory_shot.sh BIN_DIR [DOCS_DIR]}" && pwd)"
export DOCS_DIR="$(cd "${2:-$QUARVEL_SOURCE_DIR/docs}" && pwd)"
export E2E_TIMEOUT=120
source "$QUARVEL_SOURCE_DIR/tests/e2e/lib/session.sh"
e2e_enter_session "${@:1}"

cp "$QUARVEL_BIN_DIR/quarvel.dat" "$QUARVEL_DATA_DIR/quarvel.dat"
python3 - "$E2E_ROOT/directory.json" <<'PY'
import json, sys
rows = [("Radio Paradise (320k)", "The United States Of America", "MP3", 320),
        ("Radio Swiss Jazz", "Switzerland", "AAC", 128), ("Radio Nova", "France", "AAC+", 64),
        ("FIP Radio", "France", "AAC", 192), ("Jazz Radio – Classic Jazz", "France", "MP3", 128),
        ("BBC Radio 3", "The United Kingdom", "AAC", 320), ("Radio Bob! Rockt", "Germany", "MP3", 128),
        ("Radio Caroline", "The United Kingdom", "MP3", 128), ("Radio Mirchi 98.3 FM", "India", "AAC", 96),
        ("Radio Bouaké Info", "Côte D'Ivoire", "MP3", 64), ("Radio 1 Norge", "Norway", "MP3", 192),
        ("WQXR Classical Radio", "The United States Of America", "AAC", 128)]
json.dump([{"stationuuid": f"shot-{i}", "name": name, "url": f"http://127.0.0.1:9/{i}", "country": country,
            "codec": codec, "bitrate": bitrate, "votes": 10000 - 500 * i,
            "lastcheckok": 0 if name == "Radio Mirchi 98.3 FM" else 1}
           for i, (name, country, codec, bitrate) in enumerate(rows)], open(sys.argv[1], "w"))
PY
python3 "$QUARVEL_SOURCE_DIR/tools/directoryserver/directoryserver.py" --stations "$E2E_ROOT/directory.json" \
    >"$E2E_ROOT/port" &
E2E_PIDS+=("$!")
e2e_wait_for 'grep -q "^PORT " "$E2E_ROOT/port"' 10 || e2e_fail "the stand-in directory did not start"
printf 'Directory%%20Servers=http://127.0.0.1:%s\n' "$(sed -n 's/^PORT //p' "$E2E_ROOT/port")" >>"$(e2e_settings_file)"

"$QUARVEL_BIN_DIR/quarvel" &
E2E_PIDS+=("$!")
e2e_wait_for '[[ $(e2e_visible_windows "^Quarvel$") -ge 1 ]]' 20 || e2e_fail "no player window"
main="$(timeout 5 xdotool search --onlyvisible --name '^Quarvel$' | head -1)"
e2e_click "$main" 258 81
e2e_wait_for '[[ $(e2e_visible_windows "^Quarvel Playlist$") -ge 1 ]]' 10 || e2e_fail "no playlist window"
e2e_click "$(timeout 5 xdotool search --onlyvisible --name '^Quarvel Playlist$' | head -1)" 23 233
e2e_wait_for '[[ $(e2e_visible_windows "^Get your favorite radio stations$") -ge 1 ]]' 10 || e2e_fail "no finder"
finder="$(timeout 5 xdotool search --onlyvisible --name '^Get your favorite radio stations$' | head -1)"
timeout 5 xdotool windowmove "$finder" 20 20 windowfocus --sync "$finder"
sleep 0.5
# The name, the check box, back to the field, Enter; then Down into the rows and Enter on the first.
e2e_key alt+n
timeout 5 xdotool type --delay 60 "radio"
e2e_key Tab space shift+Tab shift+Tab Return
sleep 2
e2e_key Down Return
timeout 5 xdotool mousemove 1200 780
sleep 1
import -window "$finder" "$DOCS_DIR/finder-online-search.png"
echo "wrote $DOCS_DIR/finder-online-search.png"
