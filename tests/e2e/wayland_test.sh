#!/usr/bin/env bash
# In a Wayland session (a headless Weston with XWayland) the player runs through XWayland by
# itself: its shaped main window appears on the XWayland display, and CloseKesto ends it with 0.
source "$(dirname "$0")/lib/session.sh"
e2e_enter_session "$@"

# Only the Wayland session's displays: not the Xvfb this test runs under.
unset DISPLAY
log="$E2E_ROOT/weston.log"
weston --backend=headless-backend.so --xwayland --socket=quarvel-wayland --idle-time=0 \
    --log="$log" >/dev/null 2>&1 &
E2E_PIDS+=("$!")
e2e_wait_for '[[ -S "$XDG_RUNTIME_DIR/quarvel-wayland" ]] && grep -q "xserver listening on display" "$log"' 20 ||
    e2e_fail "weston did not start: $(tail -5 "$log")"
export WAYLAND_DISPLAY=quarvel-wayland XDG_SESSION_TYPE=wayland
export DISPLAY="$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log" | head -1)"
unset QT_QPA_PLATFORM

e2e_start_player 30
timeout 5 xprop -id "$E2E_MAIN" WM_CLASS | grep -qi quarvel || e2e_fail "the XWayland window is not the player's"
e2e_pass "the player's window appears through XWayland"

e2e_close_player 15
e2e_pass "CloseKesto ends it with 0"
