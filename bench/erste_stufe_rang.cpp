// Where the search from the ciphertext alone loses short messages: the first stage of the
// right rotor order on messages of German from other texts than the language tables, random
// keys with ten plug pairs. For each message it tells whether the right setting (the rotor
// offsets that key at least seven in ten letters as the key does) is among what its unit keeps
// after one round of the plug climb, its rank among what the order's units keep, and whether it
// is among the candidates a search of every rotor order hands on to the second stage. Messages
// whose left rotor moves on are the later passes' and are counted apart.
//
//   erste_stufe_rang [--nachrichten N] [--saat N] [--laenge N]...
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "funkschrift.h"
#include "schnellgang.h"
#include "stufen.h"
#include "suche.h"
#include "zufall.h"

namespace {

using namespace dizuvo::analyse;
using bank::Zufallsschluessel;
using dizuvo::Schnellgang;

// The share of letters at which two keys' rotors key alike.
double Gleich(const Text& a, const Text& b) {
    std::size_t gleich = 0;
    for (std::size_t i = 0; i * 26 < a.size(); ++i) {
        gleich += std::equal(&a[i * 26], &a[i * 26] + 26, &b[i * 26]);
    }
    return double(gleich) / double(a.size() / 26);
}

} // namespace

int main(int argc, char** argv) {
    std::size_t nachrichten = 10;
    unsigned saat = 1;
    std::vector<std::size_t> laengen;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string o = argv[i];
        if (o == "--nachrichten") {
            nachrichten = std::strtoul(argv[i + 1], nullptr, 10);
        } else if (o == "--saat") {
            saat = unsigned(std::strtoul(argv[i + 1], nullptr, 10));
        } else if (o == "--laenge") {
            laengen.push_back(std::strtoul(argv[i + 1], nullptr, 10));
        }
    }
    if (laengen.empty()) {
        laengen = {75, 100, 150, 250};
    }
    const Text quelle = bank::Lesen(bank::AndereTexte);
    const Sprache sprache;
    std::mt19937 zufall(saat);
    // What a search of all sixty rotor orders hands on from each.
    const std::size_t weiter = (BehaltenOhneKrippe + 59) / 60;
    std::printf("%6s %12s %14s %14s %10s %12s\n", "Länge", "Nachrichten", "links weiter",
                "Einheit hält", "weiter", "Rang median");
    for (const std::size_t laenge : laengen) {
        std::size_t linksWeiter = 0, gehalten = 0, weitergegeben = 0;
        std::vector<long> raenge;
        for (std::size_t n = 0; n < nachrichten; ++n) {
            const std::size_t anfang =
                std::uniform_int_distribution<std::size_t>(0, quelle.size() - laenge)(zufall);
            const Text klar(quelle.begin() + long(anfang), quelle.begin() + long(anfang + laenge));
            const Schluessel s = Zufallsschluessel(zufall);
            Auftrag a;
            a.Geheimtext = Entschluesseln(s, klar);
            a.Walzenlage = s.Walzenlage;
            const Text wahr = Zeilen(s, laenge);
            // The first pass keys the left rotor still; the others are the later passes'.
            Schnellgang gang(Maschine(s));
            gang.Stellen(s.Grund[0], s.Grund[1], s.Grund[2]);
            gang.Weiterschalten(laenge);
            if (gang.Stellungen()[0] != s.Grund[0]) {
                ++linksWeiter;
                continue;
            }
            Abbruch halt;
            std::atomic<std::uint64_t> versuche{0};
            const Suchkontext k = Kontext(a, sprache, halt, versuche);
            std::vector<Vorauswahl> alle;
            for (std::size_t e = 0; e < k.JeLage(); ++e) {
                const auto liste = ErsteStufe({k, *Durchgaenge(k).front(), e});
                alle.insert(alle.end(), liste.begin(), liste.end());
            }
            const auto richtig = [&](const Vorauswahl& v) {
                return v.Schluessel.Reflektor == s.Reflektor &&
                       Gleich(Zeilen(v.Schluessel, laenge), wahr) >= 0.7;
            };
            std::sort(alle.begin(), alle.end(), Besser);
            const auto da = std::find_if(alle.begin(), alle.end(), richtig);
            if (da == alle.end()) {
                continue;
            }
            ++gehalten;
            raenge.push_back(da - alle.begin());
            const auto geht = Auswaehlen(alle, weiter, true);
            weitergegeben += std::any_of(geht.begin(), geht.end(), richtig);
        }
        std::sort(raenge.begin(), raenge.end());
        const std::size_t erste = nachrichten - linksWeiter;
        std::printf("%6zu %12zu %14zu %10zu/%-3zu %6zu/%-3zu %12ld\n", laenge, nachrichten,
                    linksWeiter, gehalten, erste, weitergegeben, erste,
                    raenge.empty() ? -1L : raenge[raenge.size() / 2]);
        std::fflush(stdout);
    }
}
