#!/usr/bin/env bash
# Pictures of the program as a user meets it, on a virtual 1280x1024 display with a window
# manager: the signal path picture (F2) after Start and a few keys, the key search (Ctrl+F)
# while it searches.
#   scripts/bildschirmfotos.sh [BUILD-FOLDER [PICTURE-FOLDER]]
# The pictures are left in PICTURE-FOLDER (BUILD-FOLDER/bildschirmfotos without it).
set -euo pipefail

hier=$(dirname "$(realpath "$0")")
bau=$(realpath "${1:-$hier/../build}")
ziel=${2:-$bau/bildschirmfotos}
mkdir -p "$ziel"
ziel=$(realpath "$ziel")

if [ "${DIZUVO_IM_XVFB:-}" != 1 ]; then
    DIZUVO_IM_XVFB=1 exec "$hier/../tests/ui/mit-xvfb.sh" --schirm=1280x1024 --fensterverwalter \
        "$hier/bildschirmfotos.sh" "$bau" "$ziel"
fi

foto() {
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$ziel/$1.png"
    echo "$ziel/$1.png"
}

# Clicks at a place of the window `fenster`, inside its frame.
klick() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.3
}

"$bau/ui/dizuvo" &
programm=$!
trap 'kill "$programm" 2>/dev/null || true; wait "$programm" 2>/dev/null || true' EXIT
fenster=$(xdotool search --sync --onlyvisible --name '^Dizuvo mit dreiWalzen$' | head -n 1)
sleep 2
xdotool windowactivate --sync "$fenster"
sleep 0.5

# The example message's key, typed into the fields as a user types it.
felder() {
    for feld in "116 28 245" "268 28 BUL" "200 124 AVBSCGDLFUHZINKMOWRX" "428 28 BLA"; do
        read -r x y text <<<"$feld"
        klick "$fenster" "$x" "$y"
        sleep 0.3
        xdotool key End
        xdotool key --repeat 25 BackSpace
        xdotool type --delay 80 "$text"
    done
}
felder
# Start, and the first letters of the example message.
klick "$fenster" 40 248
xdotool type --delay 150 oowig
xdotool key F2
xdotool search --sync --onlyvisible --name 'Signalweg$' >/dev/null
sleep 1.5
foto signalweg
xdotool key Escape
sleep 0.5

# Stopped, and set to the key again, the window hands its settings to the search.
xdotool windowactivate --sync "$fenster"
klick "$fenster" 40 296
felder
xdotool key ctrl+f
dialog=$(xdotool search --sync --onlyvisible --name 'Schlüssel suchen$' | head -n 1)
sleep 1
xdotool type --delay 10 "$(cat "$hier/../examples/spruch.txt")"
# A search from the ciphertext alone, for a few seconds, then stopped: the places of
# "Suchen" and "Abbrechen" in the dialog as it opens here.
klick "$dialog" 50 304
sleep 2
foto suche-laeuft
klick "$dialog" 136 304
sleep 1
# Rotor order, rings and start position known: the plugs are found in a moment.
klick "$dialog" 29 158
klick "$dialog" 322 158
klick "$dialog" 29 184
klick "$dialog" 50 304
sleep 4
foto suche-gefunden
