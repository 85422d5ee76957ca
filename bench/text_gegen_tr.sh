#!/usr/bin/env bash
# dizuvo-text against tr on the same 100 MB of letters. A per-letter table lookup (tr) is the
# floor; the aim is dizuvo-text at tr's throughput or better, unbroken (--gruppen 0) and in
# groups of five. Each round runs tr and both forms one after another, so that all three
# meet the same load on the machine; the ratio is taken per round, and its median printed.
# Usage: text_gegen_tr.sh PATH/TO/dizuvo-text [ROUNDS]
set -euo pipefail

programm=${1:?Aufruf: $0 PFAD/ZU/dizuvo-text [RUNDEN]}
runden=${2:-7}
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
    sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}

# One warm-up each.
dauer tr 'A-Za-z' 'B-ZAb-za' >/dev/null
dauer "$programm" --gruppen 0 >/dev/null
dauer "$programm" >/dev/null
last_vorher=$(cut -d ' ' -f 1 /proc/loadavg)
tr_zeiten=() ungebrochen_zeiten=() gruppen_zeiten=() ungebrochen_verhaeltnisse=() gruppen_verhaeltnisse=()
for ((i = 0; i < runden; i++)); do
    t=$(dauer tr 'A-Za-z' 'B-ZAb-za')
    u=$(dauer "$programm" --gruppen 0)
    g=$(dauer "$programm")
    tr_zeiten+=("$t")
    ungebrochen_zeiten+=("$u")
    gruppen_zeiten+=("$g")
    ungebrochen_verhaeltnisse+=("$(awk -v t="$t" -v d="$u" 'BEGIN { print t / d }')")
    gruppen_verhaeltnisse+=("$(awk -v t="$t" -v d="$g" 'BEGIN { print t / d }')")
done
last_nachher=$(cut -d ' ' -f 1 /proc/loadavg)

zeile() {
    local name=$1 ns
    shift
    ns=$(printf '%s\n' "$@" | median)
    awk -v n="$name" -v g="$groesse" -v d="$ns" \
        'BEGIN { printf "  %-28s %8.1f ms  %8.1f MB/s\n", n, d / 1e6, g / (d / 1e9) / 1e6 }'
}

echo "100 MB Buchstaben, Median aus $runden Runden (tr, dann dizuvo-text in beiden Formen);" \
    "Last vorher $last_vorher, nachher $last_nachher"
zeile "tr A-Za-z B-ZAb-za" "${tr_zeiten[@]}"
zeile "dizuvo-text --gruppen 0" "${ungebrochen_zeiten[@]}"
zeile "dizuvo-text (Fuenfergruppen)" "${gruppen_zeiten[@]}"
printf '  Verhaeltnis dizuvo-text/tr je Runde, Median: %.2f ungebrochen, %.2f in Fuenfergruppen (Ziel: mindestens 1.00)\n' \
    "$(printf '%s\n' "${ungebrochen_verhaeltnisse[@]}" | median)" \
    "$(printf '%s\n' "${gruppen_verhaeltnisse[@]}" | median)"
