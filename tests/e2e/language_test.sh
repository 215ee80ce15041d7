#!/usr/bin/env bash
# The real programs in the user's language: the player started in a German locale names its
# playlist window in German, in a locale without a translation (Brazilian Portuguese) in English,
# and quarvelsync in a French locale titles its dialog in French. The translations are the ones
# built into the programs; the locale comes from the environment as a session sets it.
source "$(dirname "$0")/lib/session.sh"
e2e_enter_session "$@"

cp "$E2E_BIN_DIR/quarvel.dat" "$QUARVEL_DATA_DIR/quarvel.dat"
mkdir -p "$XDG_CONFIG_HOME/Tolvane Global"
# The playlist window shows at start, the tray icon is off (TrayIcon is the "Disable" box);
# nothing reaches beyond the machine.
printf '[General]\nUpdate%%20Server=http://127.0.0.1:9/\n[Windows]\nPLVisible=1\n[Options]\nTrayIcon=1\n' \
    >"$(e2e_settings_file)"

# player_titles_playlist LANGUAGE LANG TITLE: the player in that locale shows a playlist window so titled.
player_titles_playlist() {
    LANGUAGE="$1" LANG="$2" LC_ALL= e2e_start_player
    e2e_wait_for "[[ \$(e2e_visible_windows '^$3\$') -ge 1 ]]" 15 ||
        e2e_fail "LANGUAGE=$1 LANG=$2: no window '$3'; windows: $(timeout 5 xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
    e2e_close_player
    e2e_pass "LANGUAGE=$1 LANG=$2: the playlist window is '$3'"
}
player_titles_playlist de de_DE.UTF-8 'Quarvel-Wiedergabeliste'
player_titles_playlist '' pt_BR.UTF-8 'Quarvel Playlist'

# The updater's dialog; "à" may be two characters to the C locale's pattern.
LANGUAGE=fr:de LANG=fr_FR.UTF-8 LC_ALL= "$E2E_BIN_DIR/quarvelsync" -v:1 &
updater=$!
E2E_PIDS+=("$updater")
e2e_wait_for '[[ $(e2e_visible_windows "^Mise .* jour de la base Quarvel$") -ge 1 ]]' 15 ||
    e2e_fail "quarvelsync in French: no dialog 'Mise à jour de la base Quarvel'"
e2e_pass "quarvelsync in a French locale: its dialog is in French"
