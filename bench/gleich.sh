#!/usr/bin/env bash
# The search's answers on a fixed set of messages, one per way the search works, so that a
# change meant to keep behaviour shows it did: run it before and after into two directories
# and compare them with diff -r. Each case leaves its --json output and exit status.
# Usage: gleich.sh BUILD-DIRECTORY OUTPUT-DIRECTORY [THREADS]
set -euo pipefail

bau=${1:?Aufruf: $0 BAUVERZEICHNIS AUSGABEVERZEICHNIS [THREADS]}
ziel=${2:?Aufruf: $0 BAUVERZEICHNIS AUSGABEVERZEICHNIS [THREADS]}
threads=${3:-2}
text=$bau/cli/dizuvo-text
suche=$bau/cli/dizuvo-suche
mkdir -p "$ziel"

verzeichnis=$(mktemp -d)
trap 'rm -rf "$verzeichnis"' EXIT

kurz="Wetterbericht fuer heute frueh leichter Regen spaeter aufklarend bei Wind"
hundert="Wir erreichen den Bahnhof heute abend gegen acht Uhr und bitten um Abholung mit dem Wagen
vor dem Haupteingang am Markt"
mittel="Die Versammlung beginnt morgen um zehn Uhr im grossen Saal des Rathauses. Bitte bringen Sie
die Unterlagen der letzten Sitzung mit und melden Sie sich vorher beim Pfoertner an der Pforte"
lang="Am fruehen Morgen zog dichter Nebel ueber den Fluss und die Fischer warteten am Ufer bis die
Sonne durchbrach. Erst gegen neun Uhr fuhren die Boote hinaus, und der alte Steuermann erzaehlte
wieder von dem Winter, in dem das Eis bis zur Bruecke reichte und man zu Fuss in das Nachbardorf
gehen konnte ohne Boot"
for name in kurz hundert mittel lang; do
    printf '%s\n' "${!name}" >"$verzeichnis/$name.txt"
done

# Each message under a key of its own.
"$text" --walzenlage 214 --ringe BKR --stecker "AE BF CL DW GQ HT IS JX KY NV" --grund MNO \
    --reflektor C "$verzeichnis/kurz.txt" >"$verzeichnis/kurz.geheim"
"$text" --walzenlage 412 --ringe FQM --stecker "AK BZ CX DR EJ GT HN IO LP SU" --grund QWE \
    "$verzeichnis/hundert.txt" >"$verzeichnis/hundert.geheim"
"$text" --walzenlage 241 --ringe HDZ --stecker "AM BV CY DO EQ FW GS HU IP KZ" --grund KTB \
    "$verzeichnis/mittel.txt" >"$verzeichnis/mittel.geheim"
"$text" --walzenlage 142 --ringe GMQ --stecker "AJ BP CW DF EZ GK HL MX NY OU" --grund RSX \
    "$verzeichnis/lang.txt" >"$verzeichnis/lang.geheim"

fall() {
    local name=$1 geheim=$2
    shift 2
    local status=0
    "$suche" --json --threads "$threads" "$@" "$verzeichnis/$geheim.geheim" \
        >"$ziel/$name.json" || status=$?
    echo "$status" >"$ziel/$name.status"
}

fall tagesschluessel hundert --walzenlage 412 --ringe FQM --stecker "AK BZ CX DR EJ GT HN IO LP SU"
fall stecker hundert --stecker "AK BZ CX DR EJ GT HN IO LP SU" --walzen 124
fall ringe-grund mittel --ringe HDZ --grund KTB
fall krippe-stelle kurz --krippe WETTERBERICH --stelle 1 --walzen 124
fall krippe-irgendwo kurz --krippe LEICHTERREGEN --walzen 124 --reflektor C
fall geheimtext lang --walzen 124
fall teil lang --walzen 124 --teil 2/3
fall alle-walzenlagen lang --walzen 124 --alle-walzenlagen --tiefe 60
