// The key search measured against its aims: on messages it makes itself, German text from
// other sources than the language tables under random keys (three of the five rotors, either
// reflector, random rings and positions, ten plug pairs), and on the 1941 message. Each
// message is searched until its kind's deadline; it is solved where at least 95 % of its
// letters are right, a day where every message's are. Prints per kind the messages solved and
// their share, the median and longest time, the aim and whether it is met, and the system load
// before and after the searches.
//
//   suche_tafel [--nachrichten N] [--nur N] [--threads N] [--art ART]... [--saat N]...
//               [--frist-faktor F] [--text DATEI]...
//   suche_tafel --zusammenfassen DATEI...
//   suche_tafel --arten
// A message depends only on the seed, its kind and its number, so --nur N searches the N-th
// message of each kind alone, the same one as in a full run. Every message searched writes a
// line "Nachricht ..." to the standard error; --zusammenfassen reads those lines from the files,
// skipping all others, and prints the same tables. A table is printed for each seed and, for
// more than one, one of all. --frist-faktor scales every deadline for a quick try, and the
// aims are then not judged. --arten lists the kinds with their deadlines in seconds, and
// "einmal" for the one searched once for all seeds. bench/tafel.sh runs the messages side by
// side, two cores each.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "funkschrift.h"
#include "funkspruch.h"
#include "suche.h"
#include "tag.h"
#include "zufall.h"

namespace {

using bank::Zufallsschluessel;

using namespace dizuvo::analyse;
using Text = std::vector<std::uint8_t>;

enum class Weise {
    Geheimtext,      // the ciphertext alone, or with a crib
    Tagesschluessel, // rotor order, reflector, rings and plugs known
    Tag,             // two or three messages of one key, searched together
    Funkspruch,      // the 1941 message, both parts together
};

// Solved at least this share, in percent, and where given with at most this median time.
struct Ziel {
    std::size_t Prozent;
    std::optional<double> Median;
};

struct Art {
    std::string Name;
    Weise Was;
    std::size_t Laenge;       // letters; 0 where the messages give it
    std::size_t Krippe;       // letters of known plaintext; 0 for none
    bool StelleBekannt;       // the crib's position is given
    double Frist;             // seconds each
    std::optional<Ziel> Soll; // none for kinds measured without an aim
};

// A day's messages: two or three of that many letters each.
constexpr std::size_t TagKuerzeste = 70;
constexpr std::size_t TagLaengste = 90;

// Letters of text at least, so that a day's messages find places apart from each other.
constexpr std::size_t MindestensText = 10000;

// An aim holds for a kind measured on at least this many messages from at least this many
// seeds.
constexpr std::size_t MindestNachrichten = 20;
constexpr std::size_t Saaten = 2;

const std::vector<Art> Alle = {
    {"text250", Weise::Geheimtext, 250, 0, false, 60, Ziel{95, 10}},
    {"text150", Weise::Geheimtext, 150, 0, false, 120, Ziel{90, {}}},
    {"text100", Weise::Geheimtext, 100, 0, false, 300, Ziel{50, {}}},
    {"text75", Weise::Geheimtext, 75, 0, false, 600, Ziel{20, {}}},
    {"tag", Weise::Tag, 0, 0, false, 300, Ziel{90, {}}},
    {"funkspruch1941", Weise::Funkspruch, 0, 0, false, 300, Ziel{100, {}}},
    {"krippe40", Weise::Geheimtext, 40, 10, true, 60, Ziel{90, {}}},
    {"krippe100", Weise::Geheimtext, 100, 12, false, 300, Ziel{80, {}}},
    {"krippe60", Weise::Geheimtext, 60, 12, true, 60, {}},
    {"tagesschluessel", Weise::Tagesschluessel, 250, 0, true, 10, {}},
};

// The 1941 message is one, made by no seed; its line names this instead.
const std::string OhneSaat = "-";

// A message to search: one Auftrag, or a day's for the joint search.
struct Fall {
    std::vector<Text> Klartexte;
    std::optional<Auftrag> Einzeln;
    std::optional<Tagesauftrag> Gemeinsam;
};

// One message searched, as its line on the standard error tells it.
struct Ergebnis {
    std::string Art;
    std::string Saat;
    std::size_t Nummer = 0;
    std::size_t Von = 0;
    unsigned Threads = 0;
    double Frist = 0;
    bool Geloest = false;
    double Dauer = 0;
    std::string LastVorher;
    std::string LastNachher;
    std::string Einzelheiten; // letters right and score, for the reader only
};

// Each message's own random numbers, from its seed, kind and number alone.
std::mt19937 Zufall(unsigned saat, const std::string& art, std::size_t nummer) {
    std::uint32_t kennung = 2166136261u;
    for (const char c : art) {
        kennung = (kennung ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    std::seed_seq folge{std::uint32_t{saat}, kennung, static_cast<std::uint32_t>(nummer)};
    return std::mt19937(folge);
}

// `laenge` letters from a random place of the text that overlaps none of `belegt`, the
// beginnings and ends of the pieces taken before.
Text Stueck(const Text& quelle, std::size_t laenge, std::mt19937& z,
            std::vector<std::pair<std::size_t, std::size_t>>& belegt) {
    std::uniform_int_distribution<std::size_t> ort(0, quelle.size() - laenge);
    std::size_t anfang = ort(z);
    while (std::any_of(belegt.begin(), belegt.end(), [&](const auto& b) {
        return anfang < b.second && b.first < anfang + laenge;
    })) {
        anfang = ort(z);
    }
    belegt.emplace_back(anfang, anfang + laenge);
    return Text(quelle.begin() + long(anfang), quelle.begin() + long(anfang + laenge));
}

Fall Erzeugen(const Art& art, const Text& quelle, unsigned saat, std::size_t nummer,
              unsigned threads) {
    std::mt19937 z = Zufall(saat, art.Name, nummer);
    std::vector<std::pair<std::size_t, std::size_t>> belegt;
    Fall f;
    if (art.Was == Weise::Funkspruch || art.Was == Weise::Tag) {
        Tagesauftrag t;
        t.Threads = threads;
        t.Kandidaten = 1;
        if (art.Was == Weise::Funkspruch) {
            for (const auto& [geheim, klar] :
                 {std::pair{funkspruch::ErsterTeil, funkspruch::ErsterKlartext},
                  std::pair{funkspruch::ZweiterTeil, funkspruch::ZweiterKlartext}}) {
                t.Sprueche.push_back({bank::Funkschrift(geheim), {}, {}});
                f.Klartexte.push_back(bank::Funkschrift(klar));
            }
        } else {
            Schluessel s = Zufallsschluessel(z);
            const std::size_t sprueche = std::uniform_int_distribution<std::size_t>(2, 3)(z);
            for (std::size_t i = 0; i < sprueche; ++i) {
                const std::size_t laenge =
                    std::uniform_int_distribution<std::size_t>(TagKuerzeste, TagLaengste)(z);
                for (std::int32_t& g : s.Grund) {
                    g = std::uniform_int_distribution<std::int32_t>(0, 25)(z);
                }
                f.Klartexte.push_back(Stueck(quelle, laenge, z, belegt));
                t.Sprueche.push_back({Entschluesseln(s, f.Klartexte.back()), {}, {}});
            }
        }
        f.Gemeinsam = t;
        return f;
    }
    const Text klar = Stueck(quelle, art.Laenge, z, belegt);
    const Schluessel s = Zufallsschluessel(z);
    Auftrag a;
    a.Geheimtext = Entschluesseln(s, klar);
    a.Threads = threads;
    a.Kandidaten = 1;
    if (art.Krippe > 0) {
        const std::size_t stelle =
            std::uniform_int_distribution<std::size_t>(0, art.Laenge - art.Krippe)(z);
        a.Krippe.assign(klar.begin() + long(stelle), klar.begin() + long(stelle + art.Krippe));
        if (art.StelleBekannt) {
            a.Stelle = stelle;
        }
    }
    if (art.Was == Weise::Tagesschluessel) {
        a.Walzenlage = s.Walzenlage;
        a.Reflektoren = {s.Reflektor};
        a.Ringe = s.Ringe;
        a.Stecker = s.Stecker;
    }
    f.Klartexte = {klar};
    f.Einzeln = a;
    return f;
}

// The machine's load over the last minute, which other work on it puts into the times; "-"
// where the system does not tell.
std::string Systemlast() {
    // Extraction stops at the first blank and so takes the first figure. If the file cannot be
    // read, `last` stays empty and "-" fills the column.
    std::ifstream f("/proc/loadavg");
    std::string last;
    f >> last;
    return last.empty() ? "-" : last;
}

std::string Zahl(const char* format, double wert) {
    char text[32];
    std::snprintf(text, sizeof text, format, wert);
    return text;
}

Ergebnis Messen(const Art& art, const Fall& fall, double frist) {
    Ergebnis e;
    e.Art = art.Name;
    e.Frist = frist;
    e.LastVorher = Systemlast();
    Abbruch abbruch;
    const auto beginn = std::chrono::steady_clock::now();
    abbruch.Frist = beginn + std::chrono::milliseconds(long(frist * 1000));
    std::vector<Text> klartexte;
    std::optional<double> bewertung;
    if (fall.Gemeinsam) {
        const auto k = Suchen(*fall.Gemeinsam, abbruch);
        if (!k.empty()) {
            klartexte = k[0].Klartexte;
            bewertung = k[0].Bewertung;
        }
    } else {
        const auto k = Suchen(*fall.Einzeln, abbruch);
        if (!k.empty()) {
            klartexte = {k[0].Klartext};
            bewertung = k[0].Bewertung;
        }
    }
    const std::chrono::duration<double> dauer = std::chrono::steady_clock::now() - beginn;
    e.Dauer = dauer.count();
    e.LastNachher = Systemlast();
    e.Geloest = klartexte.size() == fall.Klartexte.size();
    e.Einzelheiten = "Buchstaben richtig";
    for (std::size_t s = 0; s < fall.Klartexte.size(); ++s) {
        const Text& klar = fall.Klartexte[s];
        std::size_t richtig = 0;
        if (s < klartexte.size()) {
            for (std::size_t i = 0; i < std::min(klar.size(), klartexte[s].size()); ++i) {
                richtig += klartexte[s][i] == klar[i];
            }
        }
        e.Geloest = e.Geloest && richtig * 100 >= klar.size() * 95;
        e.Einzelheiten += " " + std::to_string(richtig) + "/" + std::to_string(klar.size());
    }
    e.Einzelheiten += bewertung ? Zahl(", Lesbarkeit %.2f", *bewertung) : ", kein Kandidat";
    return e;
}

// The line of a message searched, which --zusammenfassen reads back.
std::string Zeile(const Ergebnis& e) {
    char zeile[512];
    std::snprintf(zeile, sizeof zeile,
                  "Nachricht %s Saat %s Nr %zu/%zu Threads %u Frist %g s: %s in %.2f s; "
                  "Last %s/%s; %s",
                  e.Art.c_str(), e.Saat.c_str(), e.Nummer, e.Von, e.Threads, e.Frist,
                  e.Geloest ? "gelöst" : "ungelöst", e.Dauer, e.LastVorher.c_str(),
                  e.LastNachher.c_str(), e.Einzelheiten.c_str());
    return zeile;
}

std::optional<Ergebnis> Lesen(const std::string& zeile) {
    char art[64], saat[16], geloest[16], vorher[16], nachher[16];
    Ergebnis e;
    if (std::sscanf(zeile.c_str(),
                    "Nachricht %63s Saat %15s Nr %zu/%zu Threads %u Frist %lf s: %15s in %lf s; "
                    "Last %15[^/]/%15[^;];",
                    art, saat, &e.Nummer, &e.Von, &e.Threads, &e.Frist, geloest, &e.Dauer, vorher,
                    nachher) != 10) {
        return {};
    }
    e.Art = art;
    e.Saat = saat;
    e.Geloest = std::string(geloest) == "gelöst";
    e.LastVorher = vorher;
    e.LastNachher = nachher;
    return e;
}

// Sorts its own copy, so the caller's order stays. An even count takes the mean of the middle two:
// {2, 4, 9, 10} gives 6.5.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty()      ? 0
           : v.size() % 2 ? v[v.size() / 2]
                          : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The highest of the loads, "-" where none is known.
std::string Hoechste(const std::vector<Ergebnis>& ergebnisse, std::string Ergebnis::*last) {
    std::optional<double> hoechste;
    std::string text = "-";
    for (const Ergebnis& e : ergebnisse) {
        char* ende = nullptr;
        const double l = std::strtod((e.*last).c_str(), &ende);
        if (ende != (e.*last).c_str() && (!hoechste || l > *hoechste)) {
            hoechste = l;
            text = e.*last;
        }
    }
    return text;
}

// `text` padded to `breite` characters, on the left where `rechts`; UTF-8 counts by
// characters, not bytes.
std::string Spalte(const std::string& text, std::size_t breite, bool rechts = false) {
    const auto zeichen = std::size_t(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
    const std::string fuellung(breite > zeichen ? breite - zeichen : 0, ' ');
    return rechts ? fuellung + text : text + fuellung;
}

std::string Laenge(const Art& art) {
    switch (art.Was) {
    case Weise::Tag:
        return "2–3 × " + std::to_string(TagKuerzeste) + "–" + std::to_string(TagLaengste);
    case Weise::Funkspruch:
        return "2 Teile";
    default:
        return std::to_string(art.Laenge);
    }
}

std::string Zieltext(const Art& art) {
    if (!art.Soll) {
        return "kein Ziel";
    }
    const std::string frist = Zahl("%g s", art.Frist);
    if (art.Was == Weise::Funkspruch) {
        return "gefunden in " + frist;
    }
    return "≥ " + std::to_string(art.Soll->Prozent) + " % in " + frist +
           (art.Soll->Median ? ", Median ≤ " + Zahl("%g s", *art.Soll->Median) : "");
}

// What a table's footnotes are to explain.
struct Fussnoten {
    bool Vorbehalt = false;
    bool Funkspruch = false;
};

// The table of the messages searched, a row per kind.
void Tafel(const std::string& titel, const std::vector<Ergebnis>& ergebnisse) {
    std::set<unsigned> threads;
    for (const Ergebnis& e : ergebnisse) {
        threads.insert(e.Threads);
    }
    std::string mit;
    for (const unsigned t : threads) {
        mit += (mit.empty() ? "" : ", ") + std::to_string(t);
    }
    std::printf("\n%s (Bauart %s, Threads %s)\n", titel.c_str(), DIZUVO_BAUART, mit.c_str());
    std::printf("%s\n", (Spalte("Art", 16) + Spalte("Länge", 12) + Spalte("Frist", 8, true) +
                         Spalte("gelöst", 9, true) + Spalte("Anteil", 8, true) +
                         Spalte("Median", 9, true) + Spalte("längste", 9, true) + "  " +
                         Spalte("Ziel", 32) + Spalte("erfüllt", 9) + "höchste Last vorher/nachher")
                            .c_str());
    Fussnoten fussnoten;
    for (const Art& art : Alle) {
        std::vector<Ergebnis> zeilen;
        std::copy_if(ergebnisse.begin(), ergebnisse.end(), std::back_inserter(zeilen),
                     [&](const Ergebnis& e) { return e.Art == art.Name; });
        if (zeilen.empty()) {
            continue;
        }
        std::vector<double> zeiten;
        std::size_t geloest = 0;
        std::map<std::string, std::size_t> je_saat;
        bool wie_gezielt = std::string_view(DIZUVO_BAUART) == "Release";
        for (const Ergebnis& e : zeilen) {
            zeiten.push_back(e.Dauer);
            geloest += e.Geloest;
            ++je_saat[e.Saat];
            wie_gezielt = wie_gezielt && e.Threads == 2 && e.Frist == art.Frist;
        }
        const std::size_t n = zeilen.size();
        if (art.Was != Weise::Funkspruch) {
            wie_gezielt = wie_gezielt && je_saat.size() >= Saaten && n >= MindestNachrichten;
        }
        const double median = Median(zeiten);
        std::string urteil;
        if (art.Soll) {
            const bool erfuellt = geloest * 100 >= n * art.Soll->Prozent &&
                                  (!art.Soll->Median || median <= *art.Soll->Median);
            urteil = erfuellt ? "ja" : "nein";
            if (!wie_gezielt) {
                urteil = "(" + urteil + ")";
                fussnoten.Vorbehalt = true;
            }
        }
        fussnoten.Funkspruch = fussnoten.Funkspruch || art.Was == Weise::Funkspruch;
        std::printf("%s\n", (Spalte(art.Name, 16) + Spalte(Laenge(art), 12) +
                             Spalte(Zahl("%g s", zeilen.front().Frist), 8, true) +
                             Spalte(std::to_string(geloest) + "/" + std::to_string(n), 9, true) +
                             Spalte(Zahl("%.0f %%", 100.0 * double(geloest) / double(n)), 8, true) +
                             Spalte(Zahl("%.1f s", median), 9, true) +
                             Spalte(Zahl("%.1f s", *std::max_element(zeiten.begin(), zeiten.end())),
                                    9, true) +
                             "  " + Spalte(Zieltext(art), 32) + Spalte(urteil, 9) +
                             Hoechste(zeilen, &Ergebnis::LastVorher) + "/" +
                             Hoechste(zeilen, &Ergebnis::LastNachher))
                                .c_str());
    }
    if (fussnoten.Vorbehalt) {
        std::printf("(ja), (nein): so gemessen, doch nicht wie das Ziel verlangt (Bauart Release, "
                    "2 Threads, die Fristen des Ziels,\n%zu Nachrichten oder mehr aus "
                    "mindestens %zu Saaten); das Ziel bleibt unbeurteilt.\n",
                    MindestNachrichten, Saaten);
    }
    if (fussnoten.Funkspruch) {
        std::printf("funkspruch1941: eine feste Nachricht, die keine Saat macht; was die Suche "
                    "bis zu ihrer Frist findet,\nhängt von keiner Saat ab, darum einmal gesucht "
                    "und in jeder Tafel gezählt.\n");
    }
    std::fflush(stdout);
}

// A table for each seed, with the 1941 message in each, and one of all where there are more.
void Tafeln(const std::vector<Ergebnis>& ergebnisse) {
    std::set<unsigned long> saaten;
    for (const Ergebnis& e : ergebnisse) {
        if (e.Saat != OhneSaat) {
            saaten.insert(std::stoul(e.Saat));
        }
    }
    for (const unsigned long saat : saaten) {
        std::vector<Ergebnis> diese;
        std::copy_if(ergebnisse.begin(), ergebnisse.end(), std::back_inserter(diese),
                     [&](const Ergebnis& e) {
                         return e.Saat == OhneSaat || e.Saat == std::to_string(saat);
                     });
        Tafel("Saat " + std::to_string(saat), diese);
    }
    if (saaten.size() != 1) {
        Tafel(saaten.empty() ? "Tafel" : "Alle Saaten", ergebnisse);
    }
}

int Fehler(const std::string& text) {
    std::fprintf(stderr, "suche_tafel: %s\n", text.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::size_t nachrichten = 3;
    std::size_t nur = 0;
    unsigned threads = 2;
    double faktor = 1;
    std::vector<std::string> arten;
    std::vector<std::string> dateien;
    std::vector<unsigned> saaten;
    std::vector<std::string> zusammenfassen;
    for (int i = 1; i < argc; i += 2) {
        const std::string o = argv[i];
        if (o == "--arten") {
            for (const Art& a : Alle) {
                std::printf("%s %g%s\n", a.Name.c_str(), a.Frist,
                            a.Was == Weise::Funkspruch ? " einmal" : "");
            }
            return 0;
        }
        if (o == "--zusammenfassen") {
            zusammenfassen.assign(argv + i + 1, argv + argc);
            if (zusammenfassen.empty()) {
                return Fehler("--zusammenfassen ohne Dateien");
            }
            break;
        }
        if (i + 1 >= argc) {
            return Fehler(o + " ohne Wert");
        }
        const std::string w = argv[i + 1];
        if (o == "--nachrichten") {
            nachrichten = std::strtoul(w.c_str(), nullptr, 10);
        } else if (o == "--nur") {
            nur = std::strtoul(w.c_str(), nullptr, 10);
        } else if (o == "--threads") {
            threads = unsigned(std::strtoul(w.c_str(), nullptr, 10));
        } else if (o == "--art") {
            if (std::none_of(Alle.begin(), Alle.end(), [&](const Art& a) { return a.Name == w; })) {
                return Fehler("keine Art " + w);
            }
            arten.push_back(w);
        } else if (o == "--text") {
            dateien.push_back(w);
        } else if (o == "--saat") {
            saaten.push_back(unsigned(std::strtoul(w.c_str(), nullptr, 10)));
        } else if (o == "--frist-faktor") {
            faktor = std::strtod(w.c_str(), nullptr);
        } else {
            return Fehler("unbekannte Option " + o);
        }
    }
    if (!zusammenfassen.empty()) {
        std::vector<Ergebnis> ergebnisse;
        for (const std::string& d : zusammenfassen) {
            std::ifstream f(d);
            if (!f) {
                return Fehler("kann " + d + " nicht lesen");
            }
            for (std::string zeile; std::getline(f, zeile);) {
                if (const auto e = Lesen(zeile)) {
                    ergebnisse.push_back(*e);
                }
            }
        }
        Tafeln(ergebnisse);
        return 0;
    }
    if (saaten.empty()) {
        saaten = {1};
    }
    const Text quelle = bank::Lesen(dateien.empty() ? bank::AndereTexte : dateien);
    if (quelle.size() < MindestensText) {
        return Fehler("zu wenig Text, um Nachrichten daraus zu nehmen");
    }
    std::vector<Ergebnis> ergebnisse;
    bool funkspruch_gesucht = false;
    for (const unsigned saat : saaten) {
        for (const Art& art : Alle) {
            if (!arten.empty() && std::find(arten.begin(), arten.end(), art.Name) == arten.end()) {
                continue;
            }
            // One message only, the same for every seed, and the search depends on it alone.
            const bool funkspruch = art.Was == Weise::Funkspruch;
            const std::size_t von = funkspruch ? 1 : nachrichten;
            if (funkspruch && funkspruch_gesucht) {
                continue;
            }
            funkspruch_gesucht = funkspruch_gesucht || funkspruch;
            for (std::size_t n = 1; n <= von; ++n) {
                if (nur != 0 && n != nur) {
                    continue;
                }
                const Fall fall = Erzeugen(art, quelle, saat, n, threads);
                Ergebnis e = Messen(art, fall, art.Frist * faktor);
                e.Saat = funkspruch ? OhneSaat : std::to_string(saat);
                e.Nummer = n;
                e.Von = von;
                e.Threads = threads;
                std::fprintf(stderr, "%s\n", Zeile(e).c_str());
                ergebnisse.push_back(e);
            }
        }
    }
    Tafeln(ergebnisse);
}
