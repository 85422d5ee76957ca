#!/usr/bin/env bash
# The key search's table of solved shares: every message of every kind and seed of
# suche_tafel searched in a process of its own, with two threads pinned by taskset to two
# cores of its own, as many processes at once as the cores this script may use allow (half
# of them as nproc counts them, at least one). Prints each message's line as it ends, then a table per seed and
# one of all seeds.
#
#   bench/tafel.sh BUILD [SEEDS] [MESSAGES]
#     BUILD      a build directory with bench/suche_tafel, built as Release
#     SEEDS      the seeds, separated by commas or spaces (default: 1,2)
#     MESSAGES   messages per kind and seed (default: 10)
#   TAFEL_ARTEN="text250 krippe40"  only these kinds (default: all; suche_tafel --arten)
#   TAFEL_FRIST_FAKTOR=0.01         every deadline scaled, to try the script in minutes; the
#                                   aims are then not judged
#   TAFEL_AUS=DIR                   a new or empty directory for each message's output
#                                   (default: a new one under /tmp, named at the start); the
#                                   tables again: BUILD/bench/suche_tafel --zusammenfassen DIR/*.log
#
# The aims hold for two threads on a quiet two-core machine. On a machine with many cores the
# processes run side by side, each on two cores of its own; they share the machine's memory
# and caches, so their times only approximate those of a quiet two-core machine. To leave
# cores to other work, start the script on fewer: taskset -c 0-7 bench/tafel.sh BUILD.
set -euo pipefail

aufruf="Aufruf: $0 BAUVERZEICHNIS [SAATEN] [NACHRICHTEN]"
bau=${1:?$aufruf}
saaten=${2:-1,2}
nachrichten=${3:-10}
faktor=${TAFEL_FRIST_FAKTOR:-1}
tafel=$bau/bench/suche_tafel
if [ ! -x "$tafel" ]; then
    echo "tafel.sh: $tafel fehlt; cmake --build $bau --target suche_tafel" >&2
    exit 2
fi
# The cores this script may use, from its affinity list such as 0-3,8,10-11.
kerne=()
liste=$(taskset -cp $$)
IFS=, read -ra bereiche <<<"${liste##*: }"
for b in "${bereiche[@]}"; do
    for k in $(seq "${b%-*}" "${b#*-}"); do
        kerne+=("$k")
    done
done
plaetze=$((${#kerne[@]} / 2))
if [ "$plaetze" -lt 1 ]; then
    plaetze=1
    paare=("${kerne[0]}")
else
    paare=()
    for ((p = 0; p < plaetze; ++p)); do
        paare+=("${kerne[2 * p]},${kerne[2 * p + 1]}")
    done
fi

# Each message a job, the longest deadlines first so that the short ones fill the end; the
# kind searched once for all seeds under the first seed only.
read -ra saatliste <<<"${saaten//,/ }"
arten=$("$tafel" --arten | sort -k2,2nr)
auftraege=()
fristen=0
while read -r art frist einmal; do
    if [ -n "${TAFEL_ARTEN:-}" ] && [[ " $TAFEL_ARTEN " != *" $art "* ]]; then
        continue
    fi
    for saat in "${saatliste[@]}"; do
        for n in $(seq 1 "$nachrichten"); do
            if [ -n "$einmal" ] && { [ "$saat" != "${saatliste[0]}" ] || [ "$n" -gt 1 ]; }; then
                continue
            fi
            auftraege+=("$art $saat $n")
            fristen=$((fristen + ${frist%.*}))
        done
    done
done <<<"$arten"
if [ ${#auftraege[@]} -eq 0 ]; then
    echo "tafel.sh: keine Nachricht zu suchen; die Arten nennt $tafel --arten" >&2
    exit 2
fi
aus=${TAFEL_AUS:-$(mktemp -d /tmp/tafel.XXXXXX)}
mkdir -p "$aus"
if [ -n "$(ls -A "$aus")" ]; then
    echo "tafel.sh: $aus ist nicht leer; seine Zeilen kämen in die Tafeln" >&2
    exit 2
fi

dauer=$(awk -v f="$fristen" -v k="$faktor" -v p="$plaetze" \
    'BEGIN { printf "%.0f", f * k / p / 60 }')
echo "${#auftraege[@]} Nachrichten, $plaetze zugleich, jede auf eigenen Kernen (${paare[*]}); bis" \
    "etwa $dauer min, wenn jede Suche bis an ihre Frist geht; Ausgaben in $aus" >&2

trap 'kill $(jobs -p) 2>/dev/null; exit 130' INT TERM
declare -A platz_von auftrag_von
frei=("${!paare[@]}")
fehlgeschlagen=()
fertig=0

# Waits for one job, frees its place and tells its line.
abwarten() {
    local pid status=0 art saat n
    wait -n -p pid || status=$?
    frei+=("${platz_von[$pid]}")
    read -r art saat n <<<"${auftrag_von[$pid]}"
    unset "platz_von[$pid]" "auftrag_von[$pid]"
    fertig=$((fertig + 1))
    if [ "$status" -ne 0 ] || ! grep -q '^Nachricht ' "$aus/$art-$saat-$n.log"; then
        fehlgeschlagen+=("$art $saat $n (Status $status)")
        echo "[$fertig/${#auftraege[@]}] $art Saat $saat Nr $n: kein Ergebnis, Status $status;" \
            "siehe $aus/$art-$saat-$n.log" >&2
    else
        echo "[$fertig/${#auftraege[@]}] $(grep '^Nachricht ' "$aus/$art-$saat-$n.log")" >&2
    fi
}

for auftrag in "${auftraege[@]}"; do
    if [ ${#frei[@]} -eq 0 ]; then
        abwarten
    fi
    platz=${frei[0]}
    frei=("${frei[@]:1}")
    read -r art saat n <<<"$auftrag"
    taskset -c "${paare[$platz]}" "$tafel" --threads 2 --art "$art" --saat "$saat" \
        --nachrichten "$nachrichten" --nur "$n" --frist-faktor "$faktor" \
        >/dev/null 2>"$aus/$art-$saat-$n.log" &
    platz_von[$!]=$platz
    auftrag_von[$!]=$auftrag
done
while [ ${#platz_von[@]} -gt 0 ]; do
    abwarten
done

"$tafel" --zusammenfassen "$aus"/*.log
if [ ${#fehlgeschlagen[@]} -gt 0 ]; then
    printf 'tafel.sh: ohne Ergebnis, in den Tafeln nicht gezählt: %s\n' "${fehlgeschlagen[@]}" >&2
    exit 1
fi
echo "Ausgaben in $aus" >&2
