// The key search on messages it makes itself: German text from other sources than the
// language tables, random keys (three of the five rotors, either reflector, random rings and
// positions, ten plug pairs). Prints per kind of search the share of messages solved (at least
// 95 % of the letters right) and the median and worst time.
//
//   suche_tafel [--nachrichten N] [--nur N] [--threads N] [--art ART]... [--saat N]
//               [--text DATEI]...
// --nur N searches only the N-th message of each kind, the same one as in a full run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "funkschrift.h"
#include "suche.h"

namespace {

using namespace dizuvo::analyse;
using Text = std::vector<std::uint8_t>;

struct Art {
    std::string Name;
    std::size_t Laenge;
    std::size_t Krippe; // letters of known plaintext at a known position; 0 for none
    bool TagesschluesselBekannt;
    double Frist; // seconds each
};

struct Messung {
    std::size_t Geloest = 0;
    std::vector<double> Zeiten;
};

std::array<std::int32_t, 3> Zufallslage(std::mt19937& z) {
    std::array<std::int32_t, 5> w = {1, 2, 3, 4, 5};
    std::shuffle(w.begin(), w.end(), z);
    return {w[0], w[1], w[2]};
}

Schluessel Zufallsschluessel(std::mt19937& z) {
    std::uniform_int_distribution<std::int32_t> buchstabe(0, 25);
    Schluessel s;
    s.Walzenlage = Zufallslage(z);
    s.Reflektor = std::uniform_int_distribution<std::int32_t>(0, 1)(z);
    for (std::size_t k = 0; k < 3; ++k) {
        s.Ringe[k] = buchstabe(z);
        s.Grund[k] = buchstabe(z);
    }
    std::array<std::uint8_t, 26> b;
    std::iota(b.begin(), b.end(), std::uint8_t{0});
    std::shuffle(b.begin(), b.end(), z);
    s.Stecker = OhneStecker();
    for (std::size_t p = 0; p < 10; ++p) {
        s.Stecker[b[2 * p]] = b[2 * p + 1];
        s.Stecker[b[2 * p + 1]] = b[2 * p];
    }
    return s;
}

Messung Messen(const Art& art, const Text& quelle, std::size_t nachrichten, std::size_t nur,
               unsigned threads, std::mt19937& zufall) {
    Messung m;
    for (std::size_t n = 0; n < nachrichten; ++n) {
        const std::size_t anfang =
            std::uniform_int_distribution<std::size_t>(0, quelle.size() - art.Laenge)(zufall);
        const Text klar(quelle.begin() + long(anfang), quelle.begin() + long(anfang + art.Laenge));
        const Schluessel s = Zufallsschluessel(zufall);
        Auftrag a;
        a.Geheimtext = Entschluesseln(s, klar);
        a.Threads = threads;
        a.Kandidaten = 1;
        if (art.Krippe > 0) {
            const std::size_t stelle =
                std::uniform_int_distribution<std::size_t>(0, art.Laenge - art.Krippe)(zufall);
            a.Krippe.assign(klar.begin() + long(stelle), klar.begin() + long(stelle + art.Krippe));
            a.Stelle = stelle;
        }
        if (art.TagesschluesselBekannt) {
            a.Walzenlage = s.Walzenlage;
            a.Reflektoren = {s.Reflektor};
            a.Ringe = s.Ringe;
            a.Stecker = s.Stecker;
        }
        if (nur != 0 && n + 1 != nur) {
            continue;
        }
        Abbruch abbruch;
        const auto beginn = std::chrono::steady_clock::now();
        abbruch.Frist = beginn + std::chrono::milliseconds(long(art.Frist * 1000));
        const auto k = Suchen(a, abbruch);
        const std::chrono::duration<double> dauer = std::chrono::steady_clock::now() - beginn;
        std::size_t richtig = 0;
        if (!k.empty()) {
            for (std::size_t i = 0; i < klar.size(); ++i) {
                richtig += k[0].Klartext[i] == klar[i];
            }
        }
        const bool geloest = richtig * 100 >= klar.size() * 95;
        m.Geloest += geloest;
        m.Zeiten.push_back(dauer.count());
        std::fprintf(stderr, "  %s %zu/%zu: %s, %.1f s, %zu/%zu Buchstaben, Lesbarkeit %.2f\n",
                     art.Name.c_str(), n + 1, nachrichten, geloest ? "gelöst" : "nicht gelöst",
                     dauer.count(), richtig, klar.size(), k.empty() ? -99.0 : k[0].Bewertung);
    }
    return m;
}

// The machine's load over the last minute, which other work on it puts into the times; empty
// where the system does not tell.
std::string Systemlast() {
    std::ifstream f("/proc/loadavg");
    std::string last;
    f >> last;
    return last.empty() ? "-" : last;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty()      ? 0
           : v.size() % 2 ? v[v.size() / 2]
                          : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    std::size_t nachrichten = 3;
    std::size_t nur = 0;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::string> arten;
    std::vector<std::string> dateien;
    unsigned saat = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string o = argv[i];
        if (o == "--nachrichten") {
            nachrichten = std::strtoul(argv[i + 1], nullptr, 10);
        } else if (o == "--nur") {
            nur = std::strtoul(argv[i + 1], nullptr, 10);
        } else if (o == "--threads") {
            threads = unsigned(std::strtoul(argv[i + 1], nullptr, 10));
        } else if (o == "--art") {
            arten.push_back(argv[i + 1]);
        } else if (o == "--text") {
            dateien.push_back(argv[i + 1]);
        } else if (o == "--saat") {
            saat = unsigned(std::strtoul(argv[i + 1], nullptr, 10));
        }
    }
    const Text quelle = bank::Lesen(dateien.empty() ? bank::AndereTexte : dateien);
    const std::vector<Art> alle = {
        {"text250", 250, 0, false, 200},       {"text150", 150, 0, false, 120},
        {"text100", 100, 0, false, 120},       {"krippe60", 60, 12, false, 60},
        {"tagesschluessel", 250, 0, true, 10},
    };
    if (arten.empty()) {
        for (const Art& a : alle) {
            arten.push_back(a.Name);
        }
    }
    std::mt19937 zufall(saat);
    std::printf("%-16s %6s %10s %8s %8s  %s\n", "Art", "Länge", "gelöst", "Median", "längste",
                "Last vorher/nachher");
    for (const Art& art : alle) {
        if (std::find(arten.begin(), arten.end(), art.Name) == arten.end()) {
            continue;
        }
        const std::string vorher = Systemlast();
        const Messung m = Messen(art, quelle, nachrichten, nur, threads, zufall);
        std::printf("%-16s %6zu %4zu/%-3zu %3.0f%% %7.1fs %7.1fs  %s/%s\n", art.Name.c_str(),
                    art.Laenge, m.Geloest, nachrichten,
                    100.0 * double(m.Geloest) / double(nachrichten), Median(m.Zeiten),
                    *std::max_element(m.Zeiten.begin(), m.Zeiten.end()), vorher.c_str(),
                    Systemlast().c_str());
        std::fflush(stdout);
    }
}
