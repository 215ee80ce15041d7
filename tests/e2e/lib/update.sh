# Shared by the end-to-end scripts that run quarvelsync: the local update server, the station
# database seen through sqlcipher, a catalogue published as an update package, and the update
# dialog driven from start to close. Source it after session.sh, inside the session.

E2E_DATABASE_PASSWORD="QR58TN36VK"

# e2e_station_sql FILE SQL: runs SQL on a station database, printing rows as a|b|c.
e2e_station_sql() {
    printf "PRAGMA key = '%s';\n%s\n" "$E2E_DATABASE_PASSWORD" "$2" | sqlcipher -batch -noheader "$1" |
        { grep -v '^ok$' || true; }
}

# e2e_start_update_server SITE: serves SITE on a loopback port and points the programs' settings at
# it (and, as every session here lacks a tray, starts the player without a tray icon). Sets
# E2E_UPDATE_PORT and E2E_UPDATE_LOG.
e2e_start_update_server() {
    local site="$1"
    E2E_UPDATE_LOG="$E2E_ROOT/updateserver.log"
    mkdir -p "$site/quarveldb"
    python3 "$QUARVEL_SOURCE_DIR/tools/updateserver/updateserver.py" --root "$site" --log "$E2E_UPDATE_LOG" \
        >"$E2E_ROOT/port" &
    E2E_PIDS+=("$!")
    e2e_wait_for 'grep -q "^PORT " "$E2E_ROOT/port"' 10 || e2e_fail "the update server did not start"
    E2E_UPDATE_PORT="$(awk '/^PORT / { print $2 }' "$E2E_ROOT/port")"
    printf '[General]\nUpdate%%20Server=http://127.0.0.1:%s/\n[Options]\nTrayIcon=1\n' "$E2E_UPDATE_PORT" \
        >"$(e2e_settings_file)"
}

# e2e_update_requests KIND: how many requests of that kind (check, report, package) the server saw.
e2e_update_requests() { grep -c "\"kind\": \"$1\"" "$E2E_UPDATE_LOG" 2>/dev/null || true; }

# e2e_publish_catalogue FILE VERSION SITE: offers FILE as catalogue VERSION on the update server.
e2e_publish_catalogue() {
    python3 "$QUARVEL_SOURCE_DIR/tools/updateserver/make-update.py" --database "$1" --version "$2" \
        --out "$3" || e2e_fail "make-update.py failed"
}

# e2e_updater_start VERSION: starts quarvelsync for the player's catalogue VERSION and presses
# Start Update. Sets UPDATER_PID and UPDATER_WINDOW.
e2e_updater_start() {
    "$E2E_BIN_DIR/quarvelsync" "-v:$1" &
    UPDATER_PID=$!
    E2E_PIDS+=("$UPDATER_PID")
    e2e_wait_for '[[ $(e2e_visible_windows "Quarvel Database Update") -ge 1 ]]' 20 || e2e_fail "no update dialog"
    UPDATER_WINDOW="$(timeout 5 xdotool search --onlyvisible --name 'Quarvel Database Update' | head -1)"
    timeout 5 xdotool windowfocus --sync "$UPDATER_WINDOW" || e2e_fail "could not focus the update dialog"
    timeout 5 xdotool key Return
}

# e2e_updater_close: closes the update dialog once its run has ended.
e2e_updater_close() {
    timeout 5 xdotool windowfocus --sync "$UPDATER_WINDOW" || e2e_fail "could not focus the update dialog again"
    timeout 5 xdotool key Escape
    e2e_wait_exit "$UPDATER_PID" 10 || e2e_fail "the updater did not close"
}
