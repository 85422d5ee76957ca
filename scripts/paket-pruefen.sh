#!/usr/bin/env bash
# Checks the Debian packages that `make package` left in the build folder: the
# file list, the dependencies, lintian, the desktop data, and both programs run
# from a scratch folder the package was unpacked into.
set -euo pipefail
cd "$(dirname "$0")/.."

bau=${BUILD:-build}
arch=$(dpkg --print-architecture)
deb=$bau/dizuvo_2.5.1-1_${arch}.deb
dev=$bau/dizuvo-dev_2.5.1-1_${arch}.deb
fehler() {
    echo "paket-pruefen: $*" >&2
    exit 1
}
[ -f "$deb" ] || fehler "$deb is missing"
[ -f "$dev" ] || fehler "$dev is missing"

# The file list, exactly.
erwartet=(
    ./usr/bin/dizuvo
    ./usr/bin/dizuvo-suche
    ./usr/bin/dizuvo-text
    ./usr/share/applications/dizuvo.desktop
    ./usr/share/doc/dizuvo/changelog.Debian.gz
    ./usr/share/doc/dizuvo/copyright
    ./usr/share/man/man1/dizuvo.1.gz
    ./usr/share/man/man1/dizuvo-suche.1.gz
    ./usr/share/man/man1/dizuvo-text.1.gz
    ./usr/share/metainfo/example.dizuvo.Dizuvo.metainfo.xml
)
for groesse in 16 32 48 64 128 256; do
    erwartet+=("./usr/share/icons/hicolor/${groesse}x${groesse}/apps/dizuvo.png")
done
erwartet+=(./usr/share/icons/hicolor/scalable/apps/dizuvo.svg)
dateien() { dpkg-deb --fsys-tarfile "$1" | tar -t | grep -v '/$' | sort; }
diff -u <(printf '%s\n' "${erwartet[@]}" | sort) <(dateien "$deb") ||
    fehler "unexpected file list in $deb"
dateien "$dev" | grep -q '^./usr/lib/cmake/Dizuvo/DizuvoConfig.cmake$' ||
    fehler "$dev has no CMake package configuration"

# Loaded at run time, so not found by dpkg-shlibdeps: named by hand.
abh=$(dpkg-deb -f "$deb" Depends)
for paket in fonts-liberation qt6-translations-l10n libqt6widgets6 libqt6gui6; do
    [[ ", $abh," == *", $paket"[\ ,]* ]] || fehler "Depends lacks $paket: $abh"
done

dpkg-deb -f "$dev" Depends | grep -q 'libstdc++' || fehler "$dev does not name the C++ library"

# Every warning that stays is explained in the README.
lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs "$deb" "$dev"

probe=$bau/paket-probe
rm -rf "$probe"
dpkg-deb -x "$deb" "$probe"
desktop-file-validate "$probe/usr/share/applications/dizuvo.desktop"
appstreamcli validate --no-net "$probe/usr/share/metainfo/example.dizuvo.Dizuvo.metainfo.xml"

# A message with a known cipher text; the version the package carries.
aus=$(printf 'aaaaa\n' | "$probe/usr/bin/dizuvo-text" --walzenlage 123 --ringe AAA --grund AAA --reflektor B)
[ "$aus" = BDZGO ] || fehler "dizuvo-text enciphered AAAAA as '$aus'"
"$probe/usr/bin/dizuvo-text" --version | grep -q '2\.5\.1' || fehler "dizuvo-text --version"
# The search finds the start position of a message from the day's key.
aus=$(printf 'HRTEOTHYLVISGSBVCGYGFUZQLZQKDLZJDIPLRKNADTWAVPAHWGJNGOHAOPJQUCZWTYYYFYMOWTDP\n' |
    "$probe/usr/bin/dizuvo-suche" --walzenlage 123 --ringe AAA --stecker "" --reflektor B --kandidaten 1 2>/dev/null |
    cut -f2) || true
[[ "$aus" == *"--grund AAA"* ]] || fehler "dizuvo-suche found '$aus'"
"$probe/usr/bin/dizuvo-suche" --version | grep -q '2\.5\.1' || fehler "dizuvo-suche --version"

# The window: started offscreen, it has come up once Qt flushes the whole main
# window EM to its platform window. Qt paints and flushes a top-level widget
# only while its window is exposed, so that flush is the first frame a user
# would see. The program is stopped then; a crash or a hang before it fails.
protokoll=$bau/paket-probe.log
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="qt.widgets.painting=true" \
    "$probe/usr/bin/dizuvo" >"$protokoll" 2>&1 &
fenster=$!
trap 'kill "$fenster" 2>/dev/null || true' EXIT
gezeigt=false
for _ in $(seq 200); do
    if grep -Eq 'Flushing QRegion\(0,0 [0-9]+x[0-9]+\) of TEM\(0x[0-9a-f]+, name="EM"\)' "$protokoll"; then
        gezeigt=true
        break
    fi
    kill -0 "$fenster" 2>/dev/null || break
    sleep 0.1
done
kill "$fenster" 2>/dev/null || true
wait "$fenster" 2>/dev/null || true
$gezeigt || { cat "$protokoll" >&2; fehler "the unpacked dizuvo showed no window within 20 s"; }
echo "paket-pruefen: $deb and $dev are fine"
