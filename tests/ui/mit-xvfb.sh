#!/usr/bin/env bash
# Runs a program on an X display of its own: a virtual X server that starts before it and
# ends with it, so that real pointer and key input can be sent to the program's windows.
set -euo pipefail

ordner=$(mktemp -d)
mkfifo "$ordner/nummer"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$ordner/nummer" 2>"$ordner/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$ordner"' EXIT

if ! read -r -t 30 nummer <"$ordner/nummer"; then
    echo "mit-xvfb.sh: the virtual X server did not start" >&2
    cat "$ordner/xvfb.log" >&2
    exit 1
fi
status=0
DISPLAY=":$nummer" QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
