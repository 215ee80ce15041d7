# Shared by the end-to-end scripts that listen to the player: a private PulseAudio null sink whose
# monitor is recorded, a local live stream server, the real player and its finder.
#
# Usage, after lib/session.sh and e2e_enter_session:
#   source "$(dirname "$0")/lib/sound.sh"
#   e2e_start_sound             # sink, recorder and stream server, ended with the session

source "$QUARVEL_SOURCE_DIR/tools/streams/lib.sh"

# The sink, its recording (E2E_REC) and the live stream server serving the folder E2E_FILES, all
# ended with the session; the player's status lines go to QUARVEL_STATUS_LOG.
e2e_start_sound() {
    qs_init
    trap 'qs_cleanup; e2e_cleanup' EXIT
    export QUARVEL_STATUS_LOG="$E2E_ROOT/status.log"
    : >"$QUARVEL_STATUS_LOG"
    qs_start_pulse
    E2E_FILES="$QS_DIR/files"
    mkdir -p "$E2E_FILES"
    qs_start_live_server "$E2E_FILES" || e2e_fail "the stream server did not start"
    E2E_REC="$QS_DIR/sink.raw"
    qs_start_recorder "$E2E_REC"
}

# e2e_status_seen TEXT: the player has shown TEXT in its status line.
e2e_status_seen() { grep -qF "$1" "$QUARVEL_STATUS_LOG"; }

# e2e_heard FROM --expect HZ | --silent: what the sink played from second FROM of the recording on.
e2e_heard() {
    local from="$1"
    shift
    python3 "$QUARVEL_SOURCE_DIR/tools/streams/tone_check.py" "$E2E_REC" --from "$from" \
        --to "$(qs_recorded_seconds "$E2E_REC")" "$@"
}

# The playlist window from the main window's button, then the finder from its Add button; the
# finder has the focus. Sets E2E_PLAYLIST and E2E_FINDER.
e2e_open_finder() {
    e2e_click "$E2E_MAIN" 258 81
    e2e_wait_for '[[ $(e2e_visible_windows "^Quarvel Playlist$") -ge 1 ]]' 10 || e2e_fail "no playlist window"
    E2E_PLAYLIST="$(timeout 5 xdotool search --onlyvisible --name '^Quarvel Playlist$' | head -1)"
    e2e_click "$E2E_PLAYLIST" 23 233
    e2e_wait_for '[[ $(e2e_visible_windows "^Get your favorite radio stations$") -ge 1 ]]' 10 ||
        e2e_fail "the finder did not open"
    E2E_FINDER="$(timeout 5 xdotool search --onlyvisible --name '^Get your favorite radio stations$' | head -1)"
    timeout 5 xdotool windowfocus --sync "$E2E_FINDER"
    sleep 0.5
}

# e2e_finder_test_play COUNTRY HZ: in the open finder, the country chosen by typing the start of
# its name (Alt+C), its first station selected (Tab, Down, Enter) and Test Play pressed (Tab, Tab,
# Space); the tone HZ must be heard within four seconds. Stop Play has the focus afterwards.
e2e_finder_test_play() {
    local started
    e2e_key alt+c
    timeout 5 xdotool type --delay 60 "$1"
    sleep 0.5
    e2e_key Tab Down Return Tab Tab
    started="$(qs_recorded_seconds "$E2E_REC")"
    e2e_key space
    sleep 4
    e2e_heard "$started" --expect "$2"
}
