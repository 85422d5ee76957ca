#!/usr/bin/env bash
# dizuvo-text against tr on the same 100 MB of letters. A per-letter table lookup (tr) is the
# floor; the aim is dizuvo-text --gruppen 0 at half of tr's throughput or better.
# Usage: text_gegen_tr.sh PATH/TO/dizuvo-text [RUNS]
set -euo pipefail

programm=${1:?Aufruf: $0 PFAD/ZU/dizuvo-text [LAEUFE]}
laeufe=${2:-7}
groesse=100000000

verzeichnis=$(mktemp -d)
trap 'rm -rf "$verzeichnis"' EXIT
text=$verzeichnis/buchstaben.txt
# Random letters of both cases; base64 output is mostly letters, the rest is dropped.
base64 -w 0 /dev/urandom | tr -dc 'A-Za-z' | head -c "$groesse" >"$text" || true
[ "$(stat -c %s "$text")" -eq "$groesse" ]

# Wall time of one run in nanoseconds.
dauer() {
    local anfang ende
    anfang=$(date +%s%N)
    "$@" <"$text" >/dev/null
    ende=$(date +%s%N)
    echo $((ende - anfang))
}

median() {
    sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}

# Alternating runs, so that both meet the same load on the machine; one warm-up each.
dauer tr 'A-Za-z' 'B-ZAb-za' >/dev/null
dauer "$programm" --gruppen 0 >/dev/null
tr_zeiten=()
dizuvo_zeiten=()
for ((i = 0; i < laeufe; i++)); do
    tr_zeiten+=("$(dauer tr 'A-Za-z' 'B-ZAb-za')")
    dizuvo_zeiten+=("$(dauer "$programm" --gruppen 0)")
done

tr_median=$(printf '%s\n' "${tr_zeiten[@]}" | median)
dizuvo_median=$(printf '%s\n' "${dizuvo_zeiten[@]}" | median)

awk -v g="$groesse" -v t="$tr_median" -v d="$dizuvo_median" -v n="$laeufe" 'BEGIN {
    tr_mbs = g / (t / 1e9) / 1e6
    dz_mbs = g / (d / 1e9) / 1e6
    printf "100 MB Buchstaben, Median aus %d abwechselnden Laeufen\n", n
    printf "  tr A-Za-z B-ZAb-za      %8.1f ms  %8.1f MB/s\n", t / 1e6, tr_mbs
    printf "  dizuvo-text --gruppen 0 %8.1f ms  %8.1f MB/s\n", d / 1e6, dz_mbs
    printf "  Verhaeltnis dizuvo-text/tr: %.2f (Ziel: mindestens 0.50)\n", dz_mbs / tr_mbs
}'
