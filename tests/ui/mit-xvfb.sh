#!/usr/bin/env bash
# Runs a program on an X display of its own: a virtual X server that starts before it and
# ends with it, so that real pointer and key input can be sent to the program's windows.
#   mit-xvfb.sh [--schirm=BREITExHOEHE] [--fensterverwalter] PROGRAM [ARG...]
# --schirm sets the screen's size (1024x768 without it); --fensterverwalter runs openbox on it
# first, which frames and places the windows as a desktop does.
set -euo pipefail

schirm=1024x768
verwalter=false
while [ $# -gt 0 ]; do
    case $1 in
    --schirm=*) schirm=${1#--schirm=} ;;
    --fensterverwalter) verwalter=true ;;
    *) break ;;
    esac
    shift
done

ordner=$(mktemp -d)
mkfifo "$ordner/nummer"
Xvfb -displayfd 3 -screen 0 "${schirm}x24" -nolisten tcp 3>"$ordner/nummer" 2>"$ordner/xvfb.log" &
xvfb=$!
wm=
trap '[ -z "$wm" ] || kill "$wm" 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$ordner"' EXIT

if ! read -r -t 30 nummer <"$ordner/nummer"; then
    echo "mit-xvfb.sh: the virtual X server did not start" >&2
    cat "$ordner/xvfb.log" >&2
    exit 1
fi
if $verwalter; then
    # openbox runs its start command once it manages the screen.
    DISPLAY=":$nummer" openbox --sm-disable --startup "touch $ordner/bereit" 2>"$ordner/wm.log" &
    wm=$!
    for _ in $(seq 100); do
        [ -e "$ordner/bereit" ] && break
        sleep 0.1
    done
    if [ ! -e "$ordner/bereit" ]; then
        echo "mit-xvfb.sh: the window manager did not start" >&2
        cat "$ordner/wm.log" >&2
        exit 1
    fi
fi
status=0
DISPLAY=":$nummer" QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
