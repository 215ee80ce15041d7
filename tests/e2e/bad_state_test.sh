#!/usr/bin/env bash
# The player started over bad state, as a table of start-ups: a database cut short or empty, data
# and settings folders that cannot be written, a settings folder on a full disk, a settings file
# far beyond any real size. Each start says what is wrong once, in words, and writes nothing into
# a file that is not known to be a station database. Read-only and full folders are tmpfs mounts
# in a mount namespace of the player's own (unshare -m; skipped where that is not allowed).
source "$(dirname "$0")/lib/session.sh"
e2e_enter_session "$@"

database="$QUARVEL_DATA_DIR/quarvel.dat"
settings_dir="$(dirname "$(e2e_settings_file)")"
catalogue="$E2E_ROOT/catalogue.dat"
e2e_build_catalogue "$catalogue" "Loopback Tone" <<<"Loopback Tone,,Jazz,,,,http://127.0.0.1:9/tone,Oslo,,Norway,English," ||
    e2e_fail "could not build the catalogue"
unshare -m true 2>/dev/null && can_mount=1 || can_mount=0

# fresh: an installed catalogue, the usual settings, an empty message log; no tray note to wait for.
fresh() {
    rm -rf "$QUARVEL_DATA_DIR" "$settings_dir"
    mkdir -p "$QUARVEL_DATA_DIR" "$settings_dir"
    cp "$catalogue" "$database"
    printf '[General]\nUpdate%%20Server=http://127.0.0.1:9/\n' >"$(e2e_settings_file)"
    e2e_set_setting Options/TrayIcon 0
    e2e_set_setting Options/NoTrayHostSaid 1
    : >"$QUARVEL_MESSAGE_LOG"
}
said() { grep -c -F "$1" "$QUARVEL_MESSAGE_LOG" || true; }

# start_refused: the player ends by itself, with a failure status, within a generous bound.
start_refused() {
    local status=0
    timeout 30 "$E2E_BIN_DIR/quarvel" || status=$?
    ((status != 0 && status != 124)) || e2e_fail "$1: the player ended with $status"
}

# start_in_namespace SETUP: starts the player in a mount namespace after the shell commands SETUP.
start_in_namespace() {
    unshare -m bash -c "set -e; $1; exec \"\$0\"" "$E2E_BIN_DIR/quarvel" &
    PLAYER_PID=$!
    E2E_PIDS+=("$PLAYER_PID")
    e2e_wait_for '[[ $(e2e_visible_windows "^Quarvel$") -ge 1 ]]' 30 || e2e_fail "no window (messages: $(cat "$QUARVEL_MESSAGE_LOG"))"
}

# 1. A database cut short: named, with the way back to the delivered catalogue; left as it was.
fresh
truncate -s $(($(stat -c %s "$database") / 2)) "$database"
before="$(md5sum <"$database")"
start_refused "cut short"
[[ "$(said "The station database $database cannot be read")" == 1 && "$(said "delivered catalogue")" == 1 ]] ||
    e2e_fail "cut short: $(cat "$QUARVEL_MESSAGE_LOG")"
[[ "$(md5sum <"$database")" == "$before" ]] || e2e_fail "cut short: the file was written"
e2e_pass "a database cut short is named with the way out"

# 2. An empty database: the same words, and it stays empty.
fresh
: >"$database"
start_refused "empty"
[[ "$(said "The station database $database cannot be read")" == 1 ]] || e2e_fail "empty: $(cat "$QUARVEL_MESSAGE_LOG")"
[[ ! -s "$database" ]] || e2e_fail "empty: $(stat -c %s "$database") bytes were written into it"
e2e_pass "an empty database is refused and left empty"

# 3. A settings file far beyond any real size is put aside before the window comes.
fresh
python3 -c "
import sys
with open(sys.argv[1], 'a') as f:
    f.write('[Junk]\n')
    for i in range(880000):
        f.write(f'k{i}=' + 'x' * 50 + '\n')" "$(e2e_settings_file)"
e2e_start_player 30
[[ "$(said "far larger than any settings")" == 1 ]] || e2e_fail "large settings: $(cat "$QUARVEL_MESSAGE_LOG")"
[[ -s "$(e2e_settings_file).too-large" ]] || e2e_fail "large settings: not put aside"
(($(stat -c %s "$(e2e_settings_file)") < 100000)) || e2e_fail "large settings: still large"
e2e_close_player
e2e_pass "a 50 MB settings file is put aside"

if ((can_mount == 0)); then
    echo "skip: no mount namespace here; the read-only and full-disk starts are not run"
    exit 0
fi

# 4. Read-only data and settings folders: the window comes, both are said once, nothing raw.
fresh
readonly_mounts="mount -t tmpfs tmpfs '$QUARVEL_DATA_DIR' && cp '$catalogue' '$database' &&
    mount -o remount,ro '$QUARVEL_DATA_DIR' &&
    cp -a '$settings_dir' '$E2E_ROOT/settings-copy' && mount -t tmpfs tmpfs '$settings_dir' &&
    cp -a '$E2E_ROOT/settings-copy/.' '$settings_dir/' && mount -o remount,ro '$settings_dir'"
start_in_namespace "$readonly_mounts"
gdbus call --session --dest Kesto.Application --object-path / --method Kesto.Application.CloseKesto >/dev/null ||
    e2e_fail "read-only: CloseKesto failed"
e2e_wait_exit "$PLAYER_PID" 10 || e2e_fail "read-only: the player did not end"
[[ "$(said "cannot write to its data folder $QUARVEL_DATA_DIR")" == 1 ]] || e2e_fail "read-only: $(cat "$QUARVEL_MESSAGE_LOG")"
[[ "$(said "could not save its settings")" == 1 ]] || e2e_fail "read-only settings: $(cat "$QUARVEL_MESSAGE_LOG")"
[[ "$(said "readonly")" == 0 ]] || e2e_fail "read-only: the engine's words: $(cat "$QUARVEL_MESSAGE_LOG")"
e2e_pass "read-only folders: the window comes with the catalogue read, each said once"

# 5. A full disk under the settings: said once, however many writes fail.
fresh
full_settings="cp -a '$settings_dir' '$E2E_ROOT/settings-copy2' && mount -t tmpfs -o size=64k tmpfs '$settings_dir' &&
    cp -a '$E2E_ROOT/settings-copy2/.' '$settings_dir/' && (dd if=/dev/zero of='$settings_dir/filler' bs=4k 2>/dev/null || true)"
start_in_namespace "$full_settings"
gdbus call --session --dest Kesto.Application --object-path / --method Kesto.Application.CloseKesto >/dev/null ||
    e2e_fail "full disk: CloseKesto failed"
e2e_wait_exit "$PLAYER_PID" 10 || e2e_fail "full disk: the player did not end"
[[ "$(said "could not save its settings")" == 1 ]] || e2e_fail "full disk: $(cat "$QUARVEL_MESSAGE_LOG")"
e2e_pass "settings on a full disk: said once"
