#!/usr/bin/env bash
# Takes the screenshots of the pop-up menu, the options dialog, the About box, the alarm dialog, the
# updater's dialog and the tray icon for docs/. Usage: tools/screenshots/menu_shots.sh BIN_DIR [DOCS_DIR]
# QUARVEL_SHOT_SCALE=2 takes them at device pixel ratio 2 (NAME-2x.png; see lib.sh).
# Runs privately: D-Bus, Xvfb, openbox as the window manager and trayer as the tray.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export QUARVEL_SOURCE_DIR="${QUARVEL_SOURCE_DIR:-$(cd "$here/../.." && pwd)}"
export QUARVEL_BIN_DIR="$(cd "${1:?usage: menu_shots.sh BIN_DIR [DOCS_DIR]}" && pwd)"
export DOCS_DIR="$(cd "${2:-$QUARVEL_SOURCE_DIR/docs}" && pwd)"
export E2E_TIMEOUT=120
source "$QUARVEL_SOURCE_DIR/tests/e2e/lib/session.sh"
e2e_enter_session "${@:1}"
source "$here/lib.sh"

mkdir -p "$XDG_CONFIG_HOME/Tolvane Global"
# Nothing is played here, so no usage report is due: the About box shows the real support address.
printf '[Playlist]\nCurrent%%20Playlist%%20ID=2\n[Windows]\nPLVisible=1\nPlayer%%20Left=40\nPlayer%%20Top=40\nPlayer%%20Right=340\nPlayer%%20Bottom=144\n' \
    >"$(e2e_settings_file)"
openbox --sm-disable >/dev/null 2>&1 &
E2E_PIDS+=("$!")
trayer --edge top --align right --widthtype request --height $((24 * SHOT_SCALE)) --SetDockType true --tint 0x404040 \
    --transparent true --alpha 0 >/dev/null 2>&1 &
E2E_PIDS+=("$!")
e2e_wait_for 'timeout 5 xdotool search --name "^panel$"' 10 || e2e_fail "trayer did not start"

shots_start_player

# The tray with the icon and its tool tip.
panel="$(timeout 5 xdotool search --name '^panel$' | head -1)"
icon="$(xwininfo -tree -id "$panel" | awk '/"Quarvel"/ { print $1; exit }')"
[[ -n "$icon" ]] || e2e_fail "no icon in the tray"
timeout 5 xdotool mousemove --window "$icon" $((11 * SHOT_SCALE)) $((11 * SHOT_SCALE))
sleep 2
s=$SHOT_SCALE
import -window root -crop $((360 * s))x$((90 * s))+$((920 * s))+0 "$DOCS_DIR/$(shot_name tray.png)"

# The menu open over the player, from the Menu button, with the pointer on an entry.
open_menu
timeout 5 xdotool key Down Down Down Down Down Down
sleep 0.5
import -window root -crop $((420 * s))x$((580 * s))+0+0 "$DOCS_DIR/$(shot_name menu-open.png)"
timeout 5 xdotool key Escape
sleep 0.5

# The options dialog ("Quarvel Options" is tenth from the end).
open_menu
timeout 5 xdotool key Up Up Up Up Up Up Up Up Up Up Return
shot options.png "$(wait_window 'Quarvel Options')"
timeout 5 xdotool key Escape
sleep 0.5

# The About box (second from the end).
open_menu
timeout 5 xdotool key Up Up Return
shot about.png "$(wait_window About)"
timeout 5 xdotool key Return
sleep 0.5

# The alarm dialog (fourteenth from the end: Snooze, greyed while nothing rings, is passed over).
open_menu
timeout 5 xdotool key Up Up Up Up Up Up Up Up Up Up Up Up Up Up Return
shot alarm-dialog.png "$(wait_window Alarm)"
timeout 5 xdotool key Escape
sleep 0.5

gdbus call --session --dest Kesto.Application --object-path / --method Kesto.Application.CloseKesto >/dev/null
e2e_wait_exit "$PLAYER_PID" 10 || true

# The updater's dialog as it opens, before Start.
"$QUARVEL_BIN_DIR/quarvelsync" -v:1 &
E2E_PIDS+=("$!")
shot updater.png "$(wait_window 'Quarvel Database Update')"
echo "wrote menu-open.png, options.png, about.png, alarm-dialog.png, updater.png and tray.png in $DOCS_DIR"
