#!/usr/bin/env bash
# Takes the screenshots of the Open Stream Address dialog and of the report after a station list
# import for docs/. Usage: tools/screenshots/import_shots.sh BIN_DIR [DOCS_DIR]
# Runs privately: D-Bus, Xvfb and openbox; nothing is played and nothing leaves the machine.
# QUARVEL_SHOT_SCALE=2 takes them at device pixel ratio 2 (NAME-2x.png; see lib.sh).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export QUARVEL_SOURCE_DIR="${QUARVEL_SOURCE_DIR:-$(cd "$here/../.." && pwd)}"
export QUARVEL_BIN_DIR="$(cd "${1:?usage: import_shots.sh BIN_DIR [DOCS_DIR]}" && pwd)"
export DOCS_DIR="$(cd "${2:-$QUARVEL_SOURCE_DIR/docs}" && pwd)"
export E2E_TIMEOUT=120
source "$QUARVEL_SOURCE_DIR/tests/e2e/lib/session.sh"
e2e_enter_session "${@:1}"
source "$here/lib.sh"
# The report is the real message box here, not a line in the test log.
unset QUARVEL_MESSAGE_LOG

printf '[Options]\nTrayIcon=1\n[Windows]\nPlayer%%20Left=40\nPlayer%%20Top=40\nPlayer%%20Right=340\nPlayer%%20Bottom=144\n' \
    >>"$(e2e_settings_file)"
list="$E2E_ROOT/radio-browser.json"
cat >"$list" <<'JSON'
[
  {"name": "Jazz Loft", "url_resolved": "https://jazzloft.example/live.mp3", "tags": "jazz,smooth", "countrycode": "NO"},
  {"name": "Nordlys Rock", "url": "http://nordlys.example/rock", "tags": "rock", "countrycode": "NO"},
  {"name": "Radio Abidjan", "url": "http://abidjan.example/stream", "tags": "world,news", "countrycode": "CI"},
  {"name": "Jazz Loft (copy)", "url": "https://jazzloft.example/live.mp3"},
  {"name": "No address", "url": ""},
  {"name": "A file", "url": "file:///home/user/music.mp3"}
]
JSON
openbox --sm-disable >/dev/null 2>&1 &
E2E_PIDS+=("$!")
shots_start_player

# "Open Stream Address..." is eighth from the end of the menu.
open_menu
timeout 5 xdotool key Up Up Up Up Up Up Up Up Return
dialog="$(wait_window 'Open Stream Address')"
timeout 5 xdotool type --delay 20 "https://jazzloft.example/live.mp3"
sleep 0.5
shot open-address.png "$dialog"
timeout 5 xdotool key Escape
sleep 0.5

# "Import Station List..." is fifth from the end; the file is typed into the file dialog.
open_menu
timeout 5 xdotool key Up Up Up Up Up Return
wait_window 'Import Station List' >/dev/null
timeout 5 xdotool type --delay 10 "$list"
timeout 5 xdotool key Return
# The report is the message box titled "Quarvel" that is not the main window.
other_quarvel() { timeout 5 xdotool search --onlyvisible --name '^Quarvel$' | grep -vx "$E2E_MAIN" | head -1; }
e2e_wait_for '[[ -n "$(other_quarvel)" ]]' 15 || e2e_fail "no import report"
sleep 0.8
shot import-report.png "$(other_quarvel)"
timeout 5 xdotool key Return
sleep 0.5

gdbus call --session --dest Kesto.Application --object-path / --method Kesto.Application.CloseKesto >/dev/null
e2e_wait_exit "$PLAYER_PID" 10 || true
echo "wrote open-address.png and import-report.png in $DOCS_DIR"
