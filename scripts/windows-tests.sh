#!/usr/bin/env bash
# Cross-compiles the Qt-free parts for 64-bit Windows (the core, the key search,
# dizuvo-text, dizuvo-suche and their libraries' tests) and runs them under wine. GoogleTest is built from Debian's
# source package for the same target first. Everything stays in build-windows/.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/windows-umgebung.sh

cmake -S . -B "$bau/dizuvo" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DDIZUVO_GUI=OFF -DDIZUVO_BENCH=OFF \
    -DGTest_DIR="$gtest_dir" -DCLI11_DIR="$cli11_dir" -Dnlohmann_json_DIR="$json_dir"
cmake --build "$bau/dizuvo" -j "$jobs"

(cd "$bau/dizuvo" && ctest --output-on-failure -j "$jobs")

# dizuvo-text.exe: static, so it needs no DLL beyond Windows' own, and it
# carries its icon and version data.
exe=$bau/dizuvo/cli/dizuvo-text.exe
exe_pruefen "$exe"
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
statisch_pruefen "$suche"
gefunden=$(printf 'HRTEOTHYLVISGSBVCGYGFUZQLZQKDLZJDIPLRKNADTWAVPAHWGJNGOHAOPJQUCZWTYYYFYMOWTDP\r\n' |
    wine "$suche" --walzenlage 123 --ringe AAA --stecker "" --reflektor B --kandidaten 1 \
        --threads 2 2>/dev/null | cut -f2)
if [[ "$gefunden" != *"--grund AAA"* ]]; then
    echo "dizuvo-suche.exe found '$gefunden'" >&2
    exit 1
fi
echo "dizuvo-suche.exe: static, finds the start position under wine"
