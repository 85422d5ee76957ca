#!/usr/bin/env bash
# Cross-compiles the Qt-free parts for 64-bit Windows (the core, the key search,
# dizuvo-text, dizuvo-suche and their libraries' tests) and runs them under wine. GoogleTest is built from Debian's
# source package for the same target first. Everything stays in build-windows/.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh windows

bau=${BUILD_WINDOWS:-build-windows}
jobs=${JOBS:-$(nproc)}
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake

export WINEPREFIX=$PWD/$bau/wine
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and their installers would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="

# The first start of wine creates its prefix, which takes longer than the
# build's test discovery waits for one program.
mkdir -p "$bau"
wineboot --init
wineserver --wait

if [ ! -f "$bau/googletest/installiert" ]; then
    cmake -S /usr/src/googletest -B "$bau/googletest/bau" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PWD/$bau/googletest/prefix"
    cmake --build "$bau/googletest/bau" -j "$jobs"
    cmake --install "$bau/googletest/bau"
    touch "$bau/googletest/installiert"
fi

# CLI11 is header-only, but Debian's package configuration would put all of
# /usr/include on the MinGW compiler's path, in front of its own C library.
# A prefix holding only CLI11's headers and configuration avoids that.
cli11=$PWD/$bau/cli11
mkdir -p "$cli11/include" "$cli11/share/cmake"
ln -sfn /usr/include/CLI "$cli11/include/CLI"
cp -r /usr/share/cmake/CLI11 "$cli11/share/cmake/"
# The same for nlohmann-json, which dizuvo-suche writes its JSON with.
json=$PWD/$bau/nlohmann
mkdir -p "$json/include" "$json/share/cmake"
ln -sfn /usr/include/nlohmann "$json/include/nlohmann"
cp -r /usr/share/cmake/nlohmann_json "$json/share/cmake/"

cmake -S . -B "$bau/dizuvo" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DDIZUVO_GUI=OFF -DDIZUVO_BENCH=OFF \
    -DGTest_DIR="$PWD/$bau/googletest/prefix/lib/cmake/GTest" \
    -DCLI11_DIR="$cli11/share/cmake/CLI11" \
    -Dnlohmann_json_DIR="$json/share/cmake/nlohmann_json"
cmake --build "$bau/dizuvo" -j "$jobs"

(cd "$bau/dizuvo" && ctest --output-on-failure -j "$jobs")

# dizuvo-text.exe: static, so it needs no DLL beyond Windows' own, and it
# carries its icon and version data.
exe=$bau/dizuvo/cli/dizuvo-text.exe
if x86_64-w64-mingw32-objdump -p "$exe" | grep -i 'DLL Name: lib'; then
    echo "dizuvo-text.exe needs MinGW DLLs" >&2
    exit 1
fi
x86_64-w64-mingw32-objdump -h "$exe" | grep -q '\.rsrc' || {
    echo "dizuvo-text.exe has no resources" >&2
    exit 1
}
x86_64-w64-mingw32-strings -el "$exe" | grep -qx 'dizuvo-text.exe' || {
    echo "dizuvo-text.exe lacks its own version data" >&2
    exit 1
}
# A message with a known cipher text, byte for byte: standard output is
# binary, so the line ends in LF alone, not CR LF.
aus=$(printf 'aaaaa\r\n' | wine "$exe" --walzenlage 123 --ringe AAA --grund AAA --reflektor B |
    od -An -tx1 | tr -d ' \n')
if [ "$aus" != 42445a474f0a ]; then
    echo "dizuvo-text.exe enciphered AAAAA as bytes $aus" >&2
    exit 1
fi
wine "$exe" --version | grep -q '2\.5\.1' || {
    echo "dizuvo-text.exe --version" >&2
    exit 1
}
echo "dizuvo-text.exe: static, with resources, enciphers under wine"

# dizuvo-suche.exe: static as well; finds the start position of a message from
# the day's key under wine, with both threads.
suche=$bau/dizuvo/cli/dizuvo-suche.exe
if x86_64-w64-mingw32-objdump -p "$suche" | grep -i 'DLL Name: lib'; then
    echo "dizuvo-suche.exe needs MinGW DLLs" >&2
    exit 1
fi
gefunden=$(printf 'HRTEOTHYLVISGSBVCGYGFUZQLZQKDLZJDIPLRKNADTWAVPAHWGJNGOHAOPJQUCZWTYYYFYMOWTDP\r\n' |
    wine "$suche" --walzenlage 123 --ringe AAA --stecker "" --reflektor B --kandidaten 1 \
        --threads 2 2>/dev/null | cut -f2)
if [[ "$gefunden" != *"--grund AAA"* ]]; then
    echo "dizuvo-suche.exe found '$gefunden'" >&2
    exit 1
fi
echo "dizuvo-suche.exe: static, finds the start position under wine"
