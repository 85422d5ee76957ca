#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need.
# Does nothing when all of them are present.
#   scripts/install-deps.sh            what `make run`, `make test` and `make bench` need
#   scripts/install-deps.sh paket      also what building and checking the Debian packages needs
#   scripts/install-deps.sh windows    also the MinGW-w64 compiler and wine for the Windows tests
#   scripts/install-deps.sh --liste [PART...]   only lists the packages of those parts
# scripts/befehle-pruefen.py checks that every command the scripts run is among them.
set -euo pipefail

liste=false
if [ "${1:-}" = --liste ]; then
    liste=true
    shift
fi

packages=(
    cmake ninja-build g++ make pkg-config
    clang libclang-rt-14-dev clang-format git mawk
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev qt6-translations-l10n
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation librsvg2-bin
    libxkbcommon-dev
    xvfb xdotool openbox x11-apps netpbm
    binutils-mingw-w64-x86-64
    libcli11-dev nlohmann-json3-dev
    parallel fortunes-de
    dbus-daemon at-spi2-core python3 python3-minimal python3-gi python3-pyatspi gir1.2-atspi-2.0
)
for teil in "$@"; do
    case $teil in
    paket) packages+=(dpkg-dev binutils file lintian desktop-file-utils appstream) ;;
    windows)
        packages+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix googletest wine wine64)
        packages+=(dpkg-dev nsis zip groff-base xclip)
        ;;
    *)
        echo "install-deps.sh: unknown part '$teil' (paket, windows)" >&2
        exit 2
        ;;
    esac
done
if $liste; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
else
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
