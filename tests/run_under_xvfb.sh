#!/bin/sh
# Runs a test program on a real X server (Xvfb, a 1366 x 768 screen, or XVFB_SCREEN such as
# 1920x1080x24) instead of the offscreen platform: the window system's own fonts, sizes and
# event delivery. With XVFB_WM=openbox a window manager frames the windows, as on a desktop.
#   run_under_xvfb.sh PROGRAM [ARGS...]
set -eu
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "Xvfb is missing: skipped"
    exit 77
fi
if [ -n "${XVFB_WM:-}" ] && ! command -v "$XVFB_WM" >/dev/null 2>&1; then
    echo "$XVFB_WM is missing: skipped"
    exit 77
fi
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1366x768x24}" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
server=$!
wm=
trap 'kill $wm $server 2>/dev/null; rm -f "$fifo"' EXIT
read -r display <"$fifo"
if [ -n "${XVFB_WM:-}" ]; then
    # a home of its own: the manager's settings are not the runner's
    home=$(mktemp -d)
    HOME="$home" DISPLAY=":$display" "$XVFB_WM" >/dev/null 2>&1 &
    wm=$!
    # it owns the screen once it has set its properties on the root window
    for _ in $(seq 50); do
        DISPLAY=":$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
        sleep 0.1
    done
fi
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@"
