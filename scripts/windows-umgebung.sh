# Sourced by the Windows scripts: the cross compiler and wine, a wine prefix,
# GoogleTest built from Debian's source for the target, and prefixes holding
# CLI11 and nlohmann-json. Sets bau, jobs, toolchain, gtest_dir, cli11_dir and
# json_dir; everything stays in build-windows/ (or $BUILD_WINDOWS).

bash scripts/install-deps.sh windows

bau=${BUILD_WINDOWS:-build-windows}
jobs=${JOBS:-$(nproc)}
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake

export WINEPREFIX=$PWD/$bau/wine
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and their installers would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="

# What the sourcing script starts in the background goes into hintergrund; on every exit
# (bash runs the EXIT trap when INT or TERM end it too) those end, and so does everything
# still running in the wine prefix, so that no later run waits for them.
hintergrund=()
hintergrund_beenden() {
    if [ ${#hintergrund[@]} -gt 0 ]; then
        kill "${hintergrund[@]}" 2>/dev/null || true
    fi
    wineserver -k 2>/dev/null || true
    if [ ${#hintergrund[@]} -gt 0 ]; then
        wait "${hintergrund[@]}" 2>/dev/null || true
    fi
    hintergrund=()
}
trap hintergrund_beenden EXIT

# Waits for the prefix's programs to end, but not for ever.
wine_warten() {
    timeout 300 wineserver --wait || {
        echo "wine programs still running after 300 s" >&2
        return 1
    }
}

# An earlier run that was cut short may have left programs running in the prefix.
mkdir -p "$bau"
wineserver -k 2>/dev/null || true
# The first start of wine creates its prefix, which takes longer than the
# build's test discovery waits for one program.
wineboot --init
wine_warten
# Windows' own fonts, where the window's tests read them offscreen: Liberation has the
# metrics of Arial, Courier New and Times New Roman, and the window falls back to it.
cp -u /usr/share/fonts/truetype/liberation/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"

if [ ! -f "$bau/googletest/installiert" ]; then
    cmake -S /usr/src/googletest -B "$bau/googletest/bau" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PWD/$bau/googletest/prefix"
    cmake --build "$bau/googletest/bau" -j "$jobs"
    cmake --install "$bau/googletest/bau"
    touch "$bau/googletest/installiert"
fi
gtest_dir=$PWD/$bau/googletest/prefix/lib/cmake/GTest

# CLI11 is header-only, but Debian's package configuration would put all of
# /usr/include on the MinGW compiler's path, in front of its own C library.
# A prefix holding only CLI11's headers and configuration avoids that.
cli11=$PWD/$bau/cli11
mkdir -p "$cli11/include" "$cli11/share/cmake"
ln -sfn /usr/include/CLI "$cli11/include/CLI"
cp -r /usr/share/cmake/CLI11 "$cli11/share/cmake/"
cli11_dir=$cli11/share/cmake/CLI11
# The same for nlohmann-json, which dizuvo-suche writes its JSON with.
json=$PWD/$bau/nlohmann
mkdir -p "$json/include" "$json/share/cmake"
ln -sfn /usr/include/nlohmann "$json/include/nlohmann"
cp -r /usr/share/cmake/nlohmann_json "$json/share/cmake/"
json_dir=$json/share/cmake/nlohmann_json

# Fails unless the program links no DLL but Windows' own.
statisch_pruefen() {
    if x86_64-w64-mingw32-objdump -p "$1" | grep -iE 'DLL Name: (lib|qt)'; then
        echo "$(basename "$1") needs MinGW or Qt DLLs" >&2
        return 1
    fi
}

# Fails unless the program is static and carries its icon and version data.
exe_pruefen() {
    local name
    name=$(basename "$1")
    statisch_pruefen "$1"
    x86_64-w64-mingw32-objdump -h "$1" | grep -q '\.rsrc' || {
        echo "$name has no resources" >&2
        return 1
    }
    x86_64-w64-mingw32-strings -el "$1" | grep -qx "$name" || {
        echo "$name lacks its own version data" >&2
        return 1
    }
}
