#!/bin/sh
# Runs a test program on a real X server (Xvfb, a 1366 x 768 screen, or XVFB_SCREEN such as
# 1920x1080x24) instead of the offscreen platform: the window system's own fonts, sizes and
# event delivery.
#   run_under_xvfb.sh PROGRAM [ARGS...]
set -eu
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "Xvfb is missing: skipped"
    exit 77
fi
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1366x768x24}" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$fifo"' EXIT
read -r display <"$fifo"
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@"
