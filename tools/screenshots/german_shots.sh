#!/usr/bin/env bash
# Takes the German screenshots for docs/de/, to see that the longer texts fit: the main window, then
# with its menu open, the options dialog, the About box, the station finder narrowed to a state with a
# station selected, the station editor on it, and the updater's dialog.
# Usage: tools/screenshots/german_shots.sh BIN_DIR [DOCS_DIR]. Runs privately: D-Bus, Xvfb, openbox, trayer.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export QUARVEL_SOURCE_DIR="${QUARVEL_SOURCE_DIR:-$(cd "$here/../.." && pwd)}"
export QUARVEL_BIN_DIR="$(cd "${1:?usage: german_shots.sh BIN_DIR [DOCS_DIR]}" && pwd)"
mkdir -p "${2:-$QUARVEL_SOURCE_DIR/docs}/de"
export DOCS_DIR="$(cd "${2:-$QUARVEL_SOURCE_DIR/docs}/de" && pwd)"
export E2E_TIMEOUT=150
source "$QUARVEL_SOURCE_DIR/tests/e2e/lib/session.sh"
e2e_enter_session "${@:1}"
source "$here/lib.sh"
export LANGUAGE=de LANG=de_DE.UTF-8
unset LC_ALL LC_MESSAGES
unset QUARVEL_MESSAGE_LOG

cp "$QUARVEL_BIN_DIR/quarvel.dat" "$QUARVEL_DATA_DIR/quarvel.dat"
mkdir -p "$XDG_CONFIG_HOME/Tolvane Global"
printf '[General]\nUpdate%%20Server=http://127.0.0.1:9/\n[Playlist]\nCurrent%%20Playlist%%20ID=2\n[Windows]\nPLVisible=1\nPlayer%%20Left=40\nPlayer%%20Top=40\nPlayer%%20Right=340\nPlayer%%20Bottom=144\n' \
    >"$(e2e_settings_file)"
openbox --sm-disable >/dev/null 2>&1 &
E2E_PIDS+=("$!")
# A tray, or the player says after some seconds that it has none.
trayer --edge top --align right --widthtype request --height 24 --SetDockType true --tint 0x404040 \
    --transparent true --alpha 0 >/dev/null 2>&1 &
E2E_PIDS+=("$!")
e2e_wait_for 'timeout 5 xdotool search --name "^panel$"' 10 || e2e_fail "trayer did not start"
shots_start_player

# The main window with its docked playlist (a station selected), then with its menu open, the
# pointer on an entry.
timeout 5 xdotool mousemove 700 500
sleep 0.5
import -window root -crop 380x420+0+0 "$DOCS_DIR/main.png"
# The main window with its menu open, the pointer on an entry.
open_menu
timeout 5 xdotool key Down Down Down Down Down Down
sleep 0.5
import -window root -crop 460x560+0+0 "$DOCS_DIR/menu-open.png"
timeout 5 xdotool key Escape
sleep 0.5

# The options dialog (tenth entry from the end) and the About box (second from the end).
open_menu
timeout 5 xdotool key Up Up Up Up Up Up Up Up Up Up Return
shot options.png "$(wait_window 'Quarvel-Einstellungen')"
timeout 5 xdotool key Escape
sleep 0.5
open_menu
timeout 5 xdotool key Up Up Return
# "Über": the script's grep may run in the C locale, where Ü is two characters.
shot about.png "$(wait_window '.*ber')"
timeout 5 xdotool key Return
sleep 0.5

# The finder from the (shown) playlist window's Add button, narrowed as finder_shots.sh does it.
playlist="$(wait_window 'Quarvel-Wiedergabeliste')"
eval "$(timeout 5 xdotool getwindowgeometry --shell "$playlist" | sed 's/^/PL_/')"
timeout 5 xdotool mousemove "$((PL_X + 23))" "$((PL_Y + 233))" click 1
finder="$(wait_window 'Finden Sie Ihre Lieblingssender')"
timeout 5 xdotool windowmove "$finder" 20 20 windowfocus --sync "$finder"
sleep 0.5
timeout 5 xdotool key --delay 150 alt+l
timeout 5 xdotool type --delay 60 "Germ"
sleep 0.5
timeout 5 xdotool type --delay 60 "Nord"
sleep 0.5
timeout 5 xdotool key --delay 150 Tab Down Down Return
timeout 5 xdotool mousemove 1200 780
sleep 1
shot finder-narrowed.png "$finder"
timeout 5 xdotool key --delay 150 Tab Tab Tab Tab space
editor="$(wait_window 'Sender bearbeiten')"
timeout 5 xdotool windowmove "$editor" 60 60
sleep 1
shot editor-edit.png "$editor"
timeout 5 xdotool key Escape
sleep 0.5
timeout 5 xdotool key --window "$finder" Escape
gdbus call --session --dest Kesto.Application --object-path / --method Kesto.Application.CloseKesto >/dev/null
e2e_wait_exit "$PLAYER_PID" 10 || true

# The updater's dialog as it opens, before Start.
"$QUARVEL_BIN_DIR/quarvelsync" -v:1 &
E2E_PIDS+=("$!")
shot updater.png "$(wait_window 'Quarvel-Datenbankaktualisierung')"
echo "wrote main.png, menu-open.png, options.png, about.png, finder-narrowed.png, editor-edit.png and updater.png in $DOCS_DIR"
