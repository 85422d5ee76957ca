#!/usr/bin/env bash
# The window for 64-bit Windows: builds dizuvo.exe, the command-line programs
# and the window's tests against the static Qt of scripts/qt-mingw.sh (built first when
# it is not cached), runs the tests under wine offscreen, starts dizuvo.exe
# under wine on a virtual display and keys a message into it, then makes the
# installer and the zip with scripts/windows-installer.sh. Everything stays in
# build-windows/. Each step prints how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/windows-umgebung.sh
source scripts/teil.sh

qt=$(bash scripts/qt-mingw.sh)
fenster=$bau/fenster

# Qt's own toolchain file finds the cross-built Qt and the host tools; it
# loads ours for the compiler.
bauen() {
    cmake -S . -B "$fenster" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DDIZUVO_GUI=ON -DDIZUVO_BENCH=OFF \
        -DGTest_DIR="$gtest_dir" -DCLI11_DIR="$cli11_dir" -Dnlohmann_json_DIR="$json_dir"
    cmake --build "$fenster" -j "$jobs"
}
teil "dizuvo.exe and the tests for Windows built" bauen

# The test programs choose offscreen themselves: wine hands no QT_ variable on. A test that
# fails is run once more, and only a second failure counts: wine has been seen to fail a
# program's start now and then with no output at all, before any test code ran.
testen() {
    (cd "$fenster" && ctest --output-on-failure -j "$jobs" --repeat until-pass:2)
}
teil "tests under wine" testen

exe=$fenster/ui/dizuvo.exe
text_exe=$fenster/cli/dizuvo-text.exe
suche_exe=$fenster/cli/dizuvo-suche.exe
exe_pruefen "$exe"
exe_pruefen "$text_exe"
statisch_pruefen "$suche_exe"

# The program as a user starts it: the Windows platform plugin on a virtual
# display. Start the machine, key "hallo", copy Ausgabe in groups of five
# through its context menu, and compare with dizuvo-text.exe.
bildschirm() {
    local anzeige=$bau/anzeige id breite hoehe rand titel ausgabe erwartet
    rm -f "$anzeige"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$anzeige" &
    hintergrund+=($!)
    for _ in $(seq 100); do
        [ -s "$anzeige" ] && break
        sleep 0.1
    done
    export DISPLAY=:$(cat "$anzeige")
    wine "$exe" &
    hintergrund+=($!)
    if ! id=$(timeout 120 xdotool search --sync --onlyvisible --name '^Dizuvo mit dreiWalzen$'); then
        echo "dizuvo.exe showed no window under wine within 120 s" >&2
        return 1
    fi
    id=${id%%$'\n'*}
    sleep 3
    # Without a window manager wine draws the frame itself, inside the X
    # window: the client area (653 x 480) sits below the title bar.
    eval "$(xdotool getwindowgeometry --shell "$id" | grep -E '^(WIDTH|HEIGHT)=')"
    breite=$WIDTH
    hoehe=$HEIGHT
    rand=$(((breite - 653) / 2))
    titel=$((hoehe - 480 - rand))
    klick() {
        xdotool mousemove --window "$id" $((rand + $1)) $((titel + $2)) click "$3"
        sleep 1
    }
    xdotool windowfocus --sync "$id"
    # The key picture at (24, 232), 33 pixels square.
    klick 40 248 1
    xdotool type --delay 200 hallo
    sleep 1
    # Ausgabe at (96, 200); its context menu ends with "In Fünfergruppen kopieren"
    # and the search.
    klick 300 212 3
    xdotool key Up Up Return
    sleep 1
    xdotool mousemove 1000 740
    xwd -root -silent | xwdtopnm -quiet | pnmtopng -quiet >"$bau/fenster-hallo.png"
    ausgabe=$(timeout 10 xclip -o -selection clipboard | tr -d '\r\n' || true)
    hintergrund_beenden
    unset DISPLAY
    erwartet=$(printf 'hallo' | wine "$text_exe" --walzenlage 321 --ringe AAA --grund AAA --reflektor B | tr -d '\r\n')
    if [ "$ausgabe" != "$erwartet" ]; then
        echo "dizuvo.exe under wine: Ausgabe '$ausgabe', dizuvo-text.exe '$erwartet'; see $bau/fenster-hallo.png" >&2
        return 1
    fi
    echo "dizuvo.exe under wine keyed hallo as $ausgabe, as dizuvo-text.exe does; picture: $bau/fenster-hallo.png"
}
teil "dizuvo.exe under wine on a virtual display" bildschirm

teil "installer and zip" bash scripts/windows-installer.sh "$exe" "$text_exe" "$suche_exe"
