// How well wrong keys read: the key search run on random letters, which no key turns into
// German, so that every candidate it finds is a wrong key. Per kind of search and length it
// prints the best scores the searches reached, an exponential fit of the upper tail of the
// best of each rotor order and reflector, the score that one search in a thousand would reach
// by that fit, with two standard errors to spare, and its scale, the
// claim the search makes now, and how many of the searches made it falsely. Beside it, the
// share of right plaintexts of that length (German from other texts than the language
// tables) that reach the claim.
//
//   falsche_schluessel [--suchen N] [--threads N] [--art ART]... [--laenge N]... [--saat N]
//                      [--roh DATEI]
// --roh appends every order's best to DATEI, a line each: kind, length, search, score.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "funkschrift.h"
#include "sprache.h"
#include "suche.h"
#include "urteil.h"

namespace {

using namespace dizuvo::analyse;
using Text = std::vector<std::uint8_t>;

struct Art {
    std::string Name;
    Kenntnis Was;
    std::vector<std::size_t> Laengen;
    std::size_t Suchen; // searches per length by default
};

// Cribs as they stood at the start of messages, twelve letters each.
constexpr std::array<const char*, 6> Krippen = {"WETTERVORHER", "KEINEBESONDE", "OBERKOMMANDO",
                                                "ANGRIFFBEGIN", "FUNKSPRUCHNR", "AUFKLAERUNGX"};

Text Buchstaben(const char* s) {
    Text t;
    for (; *s != 0; ++s) {
        t.push_back(static_cast<std::uint8_t>(*s - 'A'));
    }
    return t;
}

Auftrag Zufallsauftrag(Kenntnis was, std::size_t laenge, std::mt19937& z, unsigned threads) {
    std::uniform_int_distribution<int> buchstabe(0, 25);
    Auftrag a;
    a.Threads = threads;
    a.Kandidaten = std::numeric_limits<std::size_t>::max();
    a.AlleWalzenlagen = true;
    if (was == Kenntnis::Krippe) {
        a.Krippe = Buchstaben(Krippen[z() % Krippen.size()]);
        a.Stelle = 0;
    }
    for (std::size_t i = 0; i < laenge; ++i) {
        int c = buchstabe(z);
        // The machine keys no letter to itself, so the crib's ciphertext never shows it.
        while (i < a.Krippe.size() && c == a.Krippe[i]) {
            c = buchstabe(z);
        }
        a.Geheimtext.push_back(static_cast<std::uint8_t>(c));
    }
    if (was == Kenntnis::Stecker) {
        std::array<std::uint8_t, 26> b;
        std::iota(b.begin(), b.end(), std::uint8_t{0});
        std::shuffle(b.begin(), b.end(), z);
        auto s = OhneStecker();
        for (std::size_t p = 0; p < 10; ++p) {
            s[b[2 * p]] = b[2 * p + 1];
            s[b[2 * p + 1]] = b[2 * p];
        }
        a.Stecker = s;
    }
    if (was == Kenntnis::Tagesschluessel) {
        a.Ringe = std::array<std::int32_t, 3>{buchstabe(z), buchstabe(z), buchstabe(z)};
        a.Grund = std::array<std::int32_t, 3>{buchstabe(z), buchstabe(z), buchstabe(z)};
    }
    return a;
}

// The upper tail of the best scores of the rotor orders and reflectors: above the score that a
// quarter of them reach, the share beyond a score falls exponentially, as for the best of many
// trials, by the mean excess over it. Orders that carry a crib badly or not at all stay out of
// the fit so.
struct Schwanz {
    double Ab, Anteil, Skala;
    std::size_t Punkte; // how many lie above Ab

    // The share of orders and reflectors whose best reaches `x`, for `x` above `Ab`.
    double Jenseits(double x) const { return Anteil * std::exp(-(x - Ab) / Skala); }
};

Schwanz Anpassen(std::vector<double> werte) {
    std::sort(werte.begin(), werte.end(), std::greater<>());
    const std::size_t oben = std::max<std::size_t>(10, werte.size() / 4);
    const std::size_t n = std::min(oben, werte.size() - 1);
    const double ab = werte[n];
    double ueber = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ueber += werte[i] - ab;
    }
    return {ab, double(n) / double(werte.size()), std::max(ueber / double(n), 1e-3), n};
}

// The share of right plaintexts of this length that reach the claim: the most a search of
// this kind can claim, however good its key.
double RichtigeBehauptet(const Text& deutsch, const Sprache& s, const Auftrag& muster,
                         std::mt19937& z) {
    if (deutsch.size() < muster.Geheimtext.size()) {
        return std::nan("");
    }
    const double ab = SicherDeutschAb(muster);
    std::size_t ja = 0;
    constexpr std::size_t Proben = 2000;
    for (std::size_t n = 0; n < Proben; ++n) {
        const std::size_t anfang = std::uniform_int_distribution<std::size_t>(
            0, deutsch.size() - muster.Geheimtext.size())(z);
        ja += s.Lesbarkeit(deutsch.data() + anfang, muster.Geheimtext.size()) >= ab;
    }
    return double(ja) / Proben;
}

} // namespace

int main(int argc, char** argv) {
    std::size_t suchen = 0;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::string> arten;
    std::vector<std::size_t> laengen;
    unsigned saat = 1;
    std::FILE* roh = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string o = argv[i];
        if (o == "--suchen") {
            suchen = std::strtoul(argv[i + 1], nullptr, 10);
        } else if (o == "--threads") {
            threads = unsigned(std::strtoul(argv[i + 1], nullptr, 10));
        } else if (o == "--art") {
            arten.push_back(argv[i + 1]);
        } else if (o == "--laenge") {
            laengen.push_back(std::strtoul(argv[i + 1], nullptr, 10));
        } else if (o == "--saat") {
            saat = unsigned(std::strtoul(argv[i + 1], nullptr, 10));
        } else if (o == "--roh") {
            roh = std::fopen(argv[i + 1], "a");
        }
    }
    const std::vector<Art> alle = {
        {"stecker", Kenntnis::Stecker, {10, 15, 20, 30, 40, 60, 100}, 20},
        {"tagesschluessel", Kenntnis::Tagesschluessel, {40, 60, 100, 150}, 3},
        {"krippe", Kenntnis::Krippe, {20, 30, 40, 60, 100}, 3},
        {"geheimtext", Kenntnis::Geheimtext, {40, 60, 100, 150, 250}, 1},
    };
    const Text deutsch = bank::Lesen(bank::AndereTexte);
    const Sprache sprache;
    std::printf("%-16s %6s %6s %8s %8s %8s %6s %8s %8s %10s %8s\n", "Art", "Länge", "Suchen",
                "Median", "Höchste", "1:1000", "Skala", "Schwelle", "falsch", "Modell", "richtig");
    for (const Art& art : alle) {
        if (!arten.empty() && std::find(arten.begin(), arten.end(), art.Name) == arten.end()) {
            continue;
        }
        for (const std::size_t laenge : laengen.empty() ? art.Laengen : laengen) {
            std::mt19937 zufall(saat * 7919 + unsigned(laenge) * 31 + unsigned(art.Was));
            const std::size_t n = suchen != 0 ? suchen : art.Suchen;
            std::vector<double> besteJeSuche, besteJeGruppe;
            std::size_t gruppen = 0, falsch = 0;
            Auftrag muster;
            for (std::size_t i = 0; i < n; ++i) {
                const Auftrag a = Zufallsauftrag(art.Was, laenge, zufall, threads);
                muster = a;
                Abbruch abbruch;
                const auto k = Suchen(a, abbruch);
                std::map<std::pair<std::array<std::int32_t, 3>, std::int32_t>, double> gruppe;
                for (const Kandidat& c : k) {
                    auto& g =
                        gruppe
                            .try_emplace({c.Schluessel.Walzenlage, c.Schluessel.Reflektor}, -1e300)
                            .first->second;
                    g = std::max(g, c.Bewertung);
                }
                for (const auto& [_, wert] : gruppe) {
                    besteJeGruppe.push_back(wert);
                    if (roh != nullptr) {
                        std::fprintf(roh, "%s %zu %zu %.4f\n", art.Name.c_str(), laenge, i, wert);
                    }
                }
                gruppen = std::max(gruppen, gruppe.size());
                const double beste = k.empty() ? -99.0 : k.front().Bewertung;
                besteJeSuche.push_back(beste);
                falsch += Beurteilen(a, beste) == Urteil::Deutsch;
                std::fprintf(stderr, "  %s %zu %zu/%zu: beste %.3f\n", art.Name.c_str(), laenge,
                             i + 1, n, beste);
            }
            std::sort(besteJeSuche.begin(), besteJeSuche.end());
            const Schwanz g = Anpassen(besteJeGruppe);
            // The best of a search is the best of its orders and reflectors.
            const double k = double(gruppen);
            // With two standard errors of the fitted scale to spare, which few searches leave
            // uncertain.
            const double tausendstel = g.Ab + g.Skala * std::log(k * g.Anteil / 1e-3) *
                                                  (1 + 2 / std::sqrt(double(g.Punkte)));
            const double schwelle = SicherDeutschAb(muster);
            const double modell = std::min(1.0, k * g.Jenseits(std::max(schwelle, g.Ab)));
            std::printf("%-16s %6zu %6zu %8.3f %8.3f %8.3f %6.3f %8.3f %4zu/%-3zu %10.2g %8.2f\n",
                        art.Name.c_str(), laenge, n, besteJeSuche[besteJeSuche.size() / 2],
                        besteJeSuche.back(), tausendstel, g.Skala, schwelle, falsch, n, modell,
                        RichtigeBehauptet(deutsch, sprache, muster, zufall));
            std::fflush(stdout);
        }
    }
}
