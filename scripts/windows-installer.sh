#!/usr/bin/env bash
# Makes the Windows installer dizuvo-<version>-setup.exe and a zip of the same
# files from the three programs built for Windows, then tests a silent install
# and uninstall under wine. Everything stays in build-windows/.
#   scripts/windows-installer.sh <dizuvo.exe> <dizuvo-text.exe> <dizuvo-suche.exe>
set -euo pipefail
exe=$(realpath "$1")
text_exe=$(realpath "$2")
suche_exe=$(realpath "$3")
cd "$(dirname "$0")/.."

source scripts/windows-umgebung.sh
version=$(sed -n 's/^set(DIZUVO_PRODUKTVERSION "\(.*\)")$/\1/p' CMakeLists.txt)

# What is handed out: the programs stripped, the manual pages as German
# text, the licence; as an installer and as a zip.
dateien=$bau/Dizuvo-$version
rm -rf "$dateien"
mkdir -p "$dateien"
x86_64-w64-mingw32-strip -o "$dateien/dizuvo.exe" "$exe"
x86_64-w64-mingw32-strip -o "$dateien/dizuvo-text.exe" "$text_exe"
x86_64-w64-mingw32-strip -o "$dateien/dizuvo-suche.exe" "$suche_exe"
windows_text() {
    printf '\xef\xbb\xbf'
    sed 's/$/\r/'
}
for seite in packaging/dizuvo.1 cli/dizuvo-text.1 cli/dizuvo-suche.1; do
    groff -k -man -Tutf8 -P-cbou -rHY=0 "$seite"
done | windows_text >"$dateien/Anleitung.txt"
windows_text <packaging/copyright >"$dateien/Lizenz.txt"

setup=$bau/dizuvo-$version-setup.exe
makensis -V2 -DVERSION="$version" -DDATEIEN="$PWD/$dateien" -DAUSGABE="$PWD/$setup" \
    -DSYMBOL="$PWD/resources/dizuvo.ico" -DGROESSE_KB="$(du -sk "$dateien" | cut -f1)" \
    packaging/windows/dizuvo.nsi
zip_datei=$bau/dizuvo-$version-windows.zip
rm -f "$zip_datei"
(cd "$bau" && zip -qr "$(basename "$zip_datei")" "$(basename "$dateien")")

# A silent install puts the files, the start-menu link and the entry in the
# list of installed programs in place; a silent uninstall takes them away.
installation() {
    local ordner="$WINEPREFIX/drive_c/Program Files/Dizuvo"
    local menue="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Dizuvo"
    local schluessel='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dizuvo'
    wine "$setup" /S
    wine_warten
    for datei in dizuvo.exe dizuvo-text.exe dizuvo-suche.exe Anleitung.txt Lizenz.txt Deinstallieren.exe; do
        [ -f "$ordner/$datei" ] || {
            echo "installer: $datei missing" >&2
            return 1
        }
    done
    [ -f "$menue/Dizuvo.lnk" ] || {
        echo "installer: no start-menu link" >&2
        return 1
    }
    wine reg query "$schluessel" /v DisplayVersion | grep -q "$version" || {
        echo "installer: no entry in the installed programs" >&2
        return 1
    }
    wine "$ordner/dizuvo-text.exe" --version | grep -q "$version"
    wine "$ordner/Deinstallieren.exe" /S
    wine_warten
    if [ -e "$ordner" ] || [ -e "$menue" ] || wine reg query "$schluessel" >/dev/null 2>&1; then
        echo "uninstaller left files, the start-menu folder or the registry entry" >&2
        return 1
    fi
    echo "installer: silent install and uninstall under wine"
}
installation

ls -l "$exe" "$dateien"/*.exe "$setup" "$zip_datei"
