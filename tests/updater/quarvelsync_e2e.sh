#!/usr/bin/env bash
# quarvelsync as a real program beside the real player, under D-Bus and Xvfb, against the local
# update server: the "-v:" rule, single instance, a check (up to date, or failing) that leaves the
# player playing, and a full update that closes the player only to install, keeps the user's
# playlist and starts the player again when the updater ends.
source "$QUARVEL_SOURCE_DIR/tests/e2e/lib/session.sh"
e2e_enter_session "$@"
source "$QUARVEL_SOURCE_DIR/tests/e2e/lib/update.sh"

quarvel="$E2E_BIN_DIR/quarvel"
quarvelsync="$E2E_BIN_DIR/quarvelsync"
site="$E2E_ROOT/site"
mkdir -p "$site/quarveldb"

# The server says version 7, the same as the player's: the run needs no download.
cat >"$site/quarveldb/update.html" <<'PAGE'
<html><head>
<meta name="version" content="7">
<meta name="path" content="quarveldb/quarveldb.exe">
</head></html>
PAGE
e2e_start_update_server "$site"
server_log="$E2E_UPDATE_LOG"
requests() { e2e_update_requests "$@"; }

# 1. Without "-v:" the updater ends at once and shows nothing.
for arguments in "" "7" "-x:7"; do
    status=0
    # shellcheck disable=SC2086 # the empty case passes no argument at all
    timeout 5 "$quarvelsync" $arguments || status=$?
    ((status == 0)) || e2e_fail "quarvelsync '$arguments' ended with status $status"
done
[[ "$(e2e_visible_windows 'Quarvel Database Update')" == 0 ]] || e2e_fail "a dialog was left open"
[[ ! -s "$QUARVEL_MESSAGE_LOG" ]] || e2e_fail "a message was shown without -v:"
e2e_pass "no -v: argument"

# 2. The player runs; the updater starts beside it with the version in capitals.
"$quarvel" &
PLAYER_PID=$!
E2E_PIDS+=("$PLAYER_PID")
e2e_wait_for "e2e_bus_has_owner Kesto.Application" 20 || e2e_fail "the player did not start"
"$quarvelsync" -V:7 &
UPDATER_PID=$!
E2E_PIDS+=("$UPDATER_PID")
e2e_wait_for "e2e_bus_has_owner KestoDBUpdate.Application" 20 || e2e_fail "the updater did not take its name"
e2e_wait_for '[[ $(e2e_visible_windows "Quarvel Database Update") -ge 1 ]]' 20 || e2e_fail "no update dialog"
e2e_pass "updater started"

# 3. A second updater ends at once and leaves the first one's dialog alone.
status=0
timeout 5 "$quarvelsync" -v:7 || status=$?
((status == 0)) || e2e_fail "the second updater ended with status $status"
[[ "$(e2e_visible_windows 'Quarvel Database Update')" == 1 ]] || e2e_fail "expected exactly one dialog"
kill -0 "$UPDATER_PID" || e2e_fail "the first updater ended"
e2e_pass "second start"

# 4. Start Update (the default button) checks the server: up to date. The player plays on.
window="$(timeout 5 xdotool search --onlyvisible --name 'Quarvel Database Update' | head -1)"
timeout 5 xdotool windowfocus --sync "$window" || e2e_fail "could not focus the dialog"
timeout 5 xdotool key Return
e2e_wait_for '[[ $(requests check) == 1 ]]' 10 || e2e_fail "the server was not asked"
sleep 1
[[ "$(requests report)" == 0 && "$(requests package)" == 0 ]] || e2e_fail "report or download for an equal version"
kill -0 "$UPDATER_PID" || e2e_fail "the updater ended by itself"
e2e_process_ended "$PLAYER_PID" && e2e_fail "the player was closed for a check"
e2e_pass "check beside the running player"

# 5. Escape now closes the dialog without a question: the run has ended. The player it did not
#    close is not started a second time.
timeout 5 xdotool windowfocus --sync "$window" || e2e_fail "could not focus the dialog again"
timeout 5 xdotool key Escape
e2e_wait_exit "$UPDATER_PID" 10 || e2e_fail "the updater did not close"
[[ ! -s "$QUARVEL_MESSAGE_LOG" ]] || e2e_fail "a message was shown"
sleep 1
e2e_process_ended "$PLAYER_PID" && e2e_fail "the player ended with the updater"
[[ "$(e2e_bus_owner_pid Kesto.Application)" == "$PLAYER_PID" ]] || e2e_fail "another player owns the name"
e2e_pass "closed after the run"

# 5b. No update server answers: the check fails, and the player is still there.
sed -i "s|^Update%20Server=.*|Update%20Server=http://127.0.0.1:9/|" "$(e2e_settings_file)"
"$quarvelsync" -v:7 &
UPDATER_PID=$!
E2E_PIDS+=("$UPDATER_PID")
e2e_wait_for '[[ $(e2e_visible_windows "Quarvel Database Update") -ge 1 ]]' 20 || e2e_fail "no update dialog"
window="$(timeout 5 xdotool search --onlyvisible --name 'Quarvel Database Update' | head -1)"
timeout 5 xdotool windowfocus --sync "$window" || e2e_fail "could not focus the dialog"
timeout 5 xdotool key Return
sleep 4 # three refused attempts, well within
e2e_process_ended "$PLAYER_PID" && e2e_fail "the player was closed although the check failed"
timeout 5 xdotool windowfocus --sync "$window" || e2e_fail "could not focus the dialog again"
timeout 5 xdotool key Escape
e2e_wait_exit "$UPDATER_PID" 10 || e2e_fail "the updater did not close after the failed check"
[[ ! -s "$QUARVEL_MESSAGE_LOG" ]] || e2e_fail "a message was shown: the run had not ended"
e2e_process_ended "$PLAYER_PID" && e2e_fail "the player ended"
sed -i "s|^Update%20Server=.*|Update%20Server=http://127.0.0.1:$E2E_UPDATE_PORT/|" "$(e2e_settings_file)"
e2e_close_player
e2e_pass "a failed check leaves the player running"

# 6. A newer catalogue from the server: the running player is closed, quarvel.dat is replaced and
#    keeps the user's playlist, less the station the new catalogue no longer has.
shipped="$E2E_BIN_DIR/quarvel.dat"
[[ -f "$shipped" ]] || e2e_fail "no shipped catalogue at $shipped"
sql() { e2e_station_sql "$@"; }
database="$QUARVEL_DATA_DIR/quarvel.dat"
cp "$shipped" "$database"
old_version="$(sql "$database" 'SELECT DBVersionNo FROM DBVersion LIMIT 1;')"
mapfile -t ids < <(sql "$database" 'SELECT RadioID FROM Radio ORDER BY RadioID LIMIT 3;')
((${#ids[@]} == 3)) || e2e_fail "the shipped catalogue has fewer than three stations"
sql "$database" "DELETE FROM Playlist; INSERT INTO Playlist (RadioID, PlaylistID) VALUES (${ids[0]}, 1), (${ids[1]}, 2), (${ids[2]}, 3);" ||
    e2e_fail "could not write the user's playlist"
new_version=$((old_version + 1))
cp "$shipped" "$E2E_ROOT/new.dat"
sql "$E2E_ROOT/new.dat" "UPDATE DBVersion SET DBVersionNo = $new_version; DELETE FROM Radio WHERE RadioID = ${ids[1]};" ||
    e2e_fail "could not prepare the new catalogue"
e2e_publish_catalogue "$E2E_ROOT/new.dat" "$new_version" "$site"
export TMPDIR="$E2E_ROOT/tmp"
mkdir -p "$TMPDIR"
# shellcheck disable=SC2034 # read by the e2e_wait_for condition below
before="$(md5sum <"$database")"

"$quarvel" &
PLAYER_PID=$!
E2E_PIDS+=("$PLAYER_PID")
e2e_wait_for "e2e_bus_has_owner Kesto.Application" 20 || e2e_fail "the player did not start again"
e2e_updater_start "$old_version"
e2e_wait_for '[[ $(requests package) == 1 ]]' 20 || e2e_fail "no download"
e2e_wait_exit "$PLAYER_PID" 20 || e2e_fail "the player was not closed for the install"
e2e_wait_for '[[ "$(md5sum <"$database")" != "$before" ]]' 30 || e2e_fail "quarvel.dat was not replaced"
e2e_wait_for '[[ ! -e "$TMPDIR/newquarvel.dat" ]]' 10 || e2e_fail "newquarvel.dat was left behind"
[[ "$(requests report)" == 1 ]] || e2e_fail "expected one update report"
grep -q "/QVDB:$old_version-$new_version \[Linux\]" "$server_log" || e2e_fail "report without the versions"
e2e_updater_close
# The updater closed the player: it starts it again as it ends.
e2e_wait_for "e2e_bus_has_owner Kesto.Application" 20 || e2e_fail "the player was not started again"
PLAYER_PID="$(e2e_bus_owner_pid Kesto.Application)"
[[ -n "$PLAYER_PID" ]] || e2e_fail "no process behind Kesto.Application"
E2E_PIDS+=("$PLAYER_PID")
# It holds the database while it runs. Not our child: its end is seen through its process.
gdbus call --session --dest Kesto.Application --object-path / --method Kesto.Application.CloseKesto >/dev/null ||
    e2e_fail "CloseKesto failed on the restarted player"
e2e_wait_exit "$PLAYER_PID" 10 || e2e_fail "the restarted player did not end"
[[ "$(sql "$database" 'SELECT DBVersionNo FROM DBVersion LIMIT 1;')" == "$new_version" ]] ||
    e2e_fail "quarvel.dat does not hold the new catalogue"
playlist="$(sql "$database" 'SELECT RadioID, PlaylistID FROM Playlist;' | tr '\n' ' ')"
[[ "$playlist" == "${ids[0]}|1 ${ids[2]}|3 " ]] || e2e_fail "playlist after the update: $playlist"
[[ ! -s "$QUARVEL_MESSAGE_LOG" ]] || e2e_fail "a message was shown during the update"
[[ -z "$(find "$QUARVEL_DATA_DIR" -mindepth 1 ! -name quarvel.dat)" ]] || e2e_fail "leftovers in the data folder"
e2e_pass "full update beside the running player, which comes back"
