#!/usr/bin/env bash
# Builds a static, release, Widgets-only Qt for 64-bit Windows (MinGW-w64) from
# Debian's source of the installed qt6-base, and installs it into a cache folder
# outside the repository, which later runs reuse. Host tools (moc, rcc, uic)
# come from the installed Debian Qt.
#
# Idempotent and safe to interrupt: the source and the build folder are kept
# in the cache and resumed, and Qt is installed into a temporary folder that is
# renamed only when the install is complete.
#
# Prints the finished Qt's prefix on standard output, everything else on
# standard error.
#   DIZUVO_CACHE  cache folder (default ~/.cache/dizuvo)
#   JOBS          parallel build jobs (default: number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."
exec 3>&1 1>&2

bash scripts/install-deps.sh windows

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
cache=${DIZUVO_CACHE:-$HOME/.cache/dizuvo}
ziel=$cache/qt6-mingw-$version
if [ -f "$ziel/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" ]; then
    echo "$ziel" >&3
    exit 0
fi

jobs=${JOBS:-$(nproc)}
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
arbeit=$cache/qt6-mingw-$version.arbeit
quelle=$arbeit/quelle
bau=$arbeit/bau
halb=$ziel.halb
anfang=$SECONDS
mkdir -p "$arbeit"

# Debian's source, from the same archive the machine's packages come from:
# a deb-src twin of every deb entry of the Debian sources file.
if [ ! -f "$quelle/fertig" ]; then
    if ! apt-get source --print-uris "qt6-base=$version" >/dev/null 2>&1; then
        quellen=/etc/apt/sources.list.d/dizuvo-deb-src.sources
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$quellen.neu"
        if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
        "${sudo[@]}" mv "$quellen.neu" "$quellen"
        "${sudo[@]}" apt-get update
    fi
    rm -rf "$quelle"
    mkdir -p "$quelle"
    (cd "$quelle" && apt-get source "qt6-base=$version")
    touch "$quelle/fertig"
fi
src=$(find "$quelle" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
# Qt 6.4 builds its DirectWrite font database only with Direct2D, but the
# Windows platform plugin asks for it without.
sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
    "$src/src/plugins/platforms/windows/qwindowsintegration.cpp"

# Static, release, no network, SQL, D-Bus or OpenGL, and only the Windows,
# offscreen and minimal platforms (no Direct2D); Qt's own copies of the
# third-party libraries. Debian's repacked source lacks wintab.h, which tablet
# support needs. Dynamic OpenGL is tied to OpenGL being off by hand, because
# Qt 6.4 would otherwise still compile its Windows loader.
cmake -S "$src" -B "$bau" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$halb" \
    -DQT_HOST_PATH=/usr \
    -DQt6HostInfo_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo \
    -DBUILD_SHARED_LIBS=OFF \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_icu=OFF -DFEATURE_tabletevent=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_direct2d=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
cmake --build "$bau" -j "$jobs"
rm -rf "$halb"
cmake --install "$bau"
mv "$halb" "$ziel"
echo "Qt for MinGW built in $(((SECONDS - anfang) / 60)) min $(((SECONDS - anfang) % 60)) s"
echo "$ziel" >&3
