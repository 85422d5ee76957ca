#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

#include "angaben.h"
#include "aufruf.h"
#include "ausgabe.h"
#include "pruefung.h"
#include "sprache.h"
#include "suche.h"
#include "urteil.h"
#include "zustand.h"

namespace {

using namespace dizuvo::analyse;

constexpr int NichtsLesbares = 3;

constexpr const char* Programm = "dizuvo-suche";

// Letters of the plaintext shown per candidate.
constexpr std::size_t Vorschau = 60;

int Aufruffehler(std::string_view text, std::string_view erlaubt = {}) {
    return AufruffehlerMelden(Programm, text, erlaubt);
}

template <typename Zahl> bool Lesen(std::string_view text, Zahl& wert) {
    const char* const ende = text.data() + text.size();
    const auto [stelle, fehler] = std::from_chars(text.data(), ende, wert);
    return !text.empty() && fehler == std::errc() && stelle == ende;
}

// The letters of a text as dizuvo-text keys them: a to z count as capitals, the rest is
// skipped.
void Buchstaben(std::string_view text, std::vector<std::uint8_t>& ziel) {
    for (const char c : text) {
        const char gross = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (dizuvo::Buchstabenindex(gross) >= 0) {
            ziel.push_back(static_cast<std::uint8_t>(dizuvo::Buchstabenindex(gross)));
        }
    }
}

std::string Inhalt(const std::string& datei) {
    const bool standard = datei == "-";
    errno = 0;
    std::FILE* const quelle = standard ? stdin : std::fopen(datei.c_str(), "rb");
    if (quelle == nullptr) {
        throw Lesefehler{{datei, errno}};
    }
    std::string inhalt;
    char puffer[64 * 1024];
    std::size_t gelesen;
    while ((gelesen = std::fread(puffer, 1, sizeof puffer, quelle)) > 0) {
        inhalt.append(puffer, gelesen);
    }
    const bool fehler = std::ferror(quelle) != 0;
    const int nummer = errno;
    if (!standard) {
        std::fclose(quelle);
    } else {
        std::clearerr(quelle);
    }
    if (fehler) {
        throw Lesefehler{{standard ? "Standardeingabe" : datei, nummer}};
    }
    return inhalt;
}

// One candidate as printed: one line, its fields apart by tabs, so that the lines of several
// slices merge into one ranking with a sort on the first field.
struct Zeile {
    double Bewertung;
    dizuvo::Angaben Angaben;
    std::string Klartext;
};

Zeile Beschreiben(const Kandidat& k) {
    std::string klar;
    for (std::size_t i = 0; i < std::min(Vorschau, k.Klartext.size()); ++i) {
        klar += static_cast<char>('A' + k.Klartext[i]);
    }
    return {k.Bewertung, dizuvo::Ablesen(Maschine(k.Schluessel)), klar};
}

std::string Befehl(const dizuvo::Angaben& a) {
    return std::string("dizuvo-text ") + dizuvo::Optionen(a);
}

std::string Wert(double bewertung) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", bewertung);
    return text;
}

const char* Urteilsname(Urteil u) {
    switch (u) {
    case Urteil::Deutsch:
        return "deutsch";
    case Urteil::Unsicher:
        return "unsicher";
    case Urteil::Unlesbar:
        break;
    }
    return "unlesbar";
}

// How far the best candidate reads as German, where wrong keys of this search read as well
// as `sicherAb` in fewer than one search in a thousand.
Urteil UrteilUeber(const std::vector<Zeile>& zeilen, double sicherAb) {
    return zeilen.empty() ? Urteil::Unlesbar : Beurteilen(zeilen.front().Bewertung, sicherAb);
}

void UrteilMelden(const std::vector<Zeile>& zeilen, double sicherAb, bool vollstaendig) {
    if (!vollstaendig) {
        std::cerr << Programm
                  << ": Die Suche wurde vorzeitig beendet; gezeigt ist das Beste "
                     "bis dahin.\n";
    }
    switch (UrteilUeber(zeilen, sicherAb)) {
    case Urteil::Deutsch:
        std::cerr << Programm << ": Der beste Klartext sieht nach deutschem Text aus.\n";
        break;
    case Urteil::Unsicher:
        std::cerr << Programm << ": Unsicher: Der beste Klartext erreicht "
                  << Wert(zeilen.front().Bewertung) << ", doch so viel erreichen auch falsche "
                  << "Schlüssel";
        if (sicherAb < 0) {
            std::cerr << "; sicher deutsch ist erst eine Bewertung ab " << Wert(sicherAb) << ".\n";
        } else {
            std::cerr << ", bei einem so kurzen Geheimtext jede; ob er deutsch ist, lässt sich "
                         "nicht sagen.\n";
        }
        break;
    case Urteil::Unlesbar:
        std::cerr << Programm
                  << ": Nichts Lesbares gefunden: kein Klartext erreicht die "
                     "Schwelle "
                  << Wert(Sprache::DeutschAb) << " für deutschen Text.\n";
        break;
    }
}

// The fourth field is the score from which the search takes a plaintext as German, so that a
// merge of slices judges as the search did.
void AlsText(const std::vector<Zeile>& zeilen, double sicherAb, Ausgabe& aus) {
    for (const Zeile& z : zeilen) {
        aus.Schreiben(Wert(z.Bewertung) + '\t' + Befehl(z.Angaben) + '\t' + z.Klartext + '\t' +
                      Wert(sicherAb) + '\n');
    }
}

void AlsJson(const std::vector<Zeile>& zeilen, double sicherAb, bool vollstaendig, Ausgabe& aus) {
    nlohmann::ordered_json kandidaten = nlohmann::ordered_json::array();
    for (const Zeile& z : zeilen) {
        kandidaten.push_back({
            {"bewertung", z.Bewertung},
            {"einstellungen",
             {{"walzenlage", z.Angaben.Walzenlage},
              {"ringe", z.Angaben.Ringe},
              {"stecker", z.Angaben.Stecker},
              {"grund", z.Angaben.Grund},
              {"reflektor", z.Angaben.Reflektor}}},
            {"befehl", Befehl(z.Angaben)},
            {"klartext", z.Klartext},
        });
    }
    const nlohmann::ordered_json ergebnis = {
        {"kandidaten", kandidaten},
        {"deutsch", UrteilUeber(zeilen, sicherAb) == Urteil::Deutsch},
        {"urteil", Urteilsname(UrteilUeber(zeilen, sicherAb))},
        {"schwelle", sicherAb},
        {"lesbar_ab", Sprache::DeutschAb},
        {"vollstaendig", vollstaendig},
    };
    aus.Schreiben(ergebnis.dump(2) + '\n');
}

// Reads the lines that slices wrote, text or JSON, back into candidates. `sicherAb` becomes
// the most that any of them asks of a German plaintext; output that does not say asks for
// more than any plaintext reaches.
std::vector<Zeile> Einlesen(const std::string& inhalt, const std::string& name, double& sicherAb) {
    std::vector<Zeile> zeilen;
    const auto falsch = [&] {
        return std::runtime_error(name + ": keine Ausgabe von " + Programm + ".");
    };
    const auto angaben = [&](const nlohmann::json& e) {
        dizuvo::Angaben a;
        a.Walzenlage = e.at("walzenlage").get<std::string>();
        a.Ringe = e.at("ringe").get<std::string>();
        a.Stecker = e.at("stecker").get<std::string>();
        a.Grund = e.at("grund").get<std::string>();
        a.Reflektor = e.at("reflektor").get<std::string>();
        return a;
    };
    if (inhalt.find_first_not_of(" \n\t") != std::string::npos &&
        inhalt[inhalt.find_first_not_of(" \n\t")] == '{') {
        try {
            const auto json = nlohmann::json::parse(inhalt);
            sicherAb = std::max(sicherAb, json.value("schwelle", 0.0));
            for (const auto& k : json.at("kandidaten")) {
                zeilen.push_back({k.at("bewertung").get<double>(), angaben(k.at("einstellungen")),
                                  k.at("klartext").get<std::string>()});
            }
        } catch (const nlohmann::json::exception&) {
            throw falsch();
        }
        return zeilen;
    }
    std::istringstream strom(inhalt);
    for (std::string zeile; std::getline(strom, zeile);) {
        const auto t1 = zeile.find('\t');
        const auto t2 = zeile.find('\t', t1 + 1);
        double bewertung;
        if (t1 == std::string::npos || t2 == std::string::npos ||
            zeile.compare(t1 + 1, 12, "dizuvo-text ") != 0 ||
            !Lesen(std::string_view(zeile).substr(0, t1), bewertung)) {
            throw falsch();
        }
        // The settings go back through the core's reader, as dizuvo-text would read them.
        std::vector<std::string> woerter;
        std::string wort;
        bool zitat = false;
        for (const char c : zeile.substr(t1 + 13, t2 - t1 - 13) + ' ') {
            if (c == '"') {
                zitat = !zitat;
            } else if (c == ' ' && !zitat) {
                woerter.push_back(wort);
                wort.clear();
            } else {
                wort += c;
            }
        }
        dizuvo::Angaben a;
        for (std::size_t i = 0; i + 1 < woerter.size(); i += 2) {
            const std::string& o = woerter[i];
            std::string* ziel = o == "--walzenlage"  ? &a.Walzenlage
                                : o == "--ringe"     ? &a.Ringe
                                : o == "--stecker"   ? &a.Stecker
                                : o == "--grund"     ? &a.Grund
                                : o == "--reflektor" ? &a.Reflektor
                                                     : nullptr;
            if (ziel == nullptr) {
                throw falsch();
            }
            *ziel = woerter[i + 1];
        }
        dizuvo::Zustand z;
        if (dizuvo::Aufbauen(z, a)) {
            throw falsch();
        }
        const auto t3 = zeile.find('\t', t2 + 1);
        double schwelle = 0;
        if (t3 != std::string::npos && !Lesen(std::string_view(zeile).substr(t3 + 1), schwelle)) {
            throw falsch();
        }
        sicherAb = std::max(sicherAb, schwelle);
        zeilen.push_back({bewertung, a, zeile.substr(t2 + 1, t3 - t2 - 1)});
    }
    return zeilen;
}

// The best first; among equal scores the settings decide, so that every merge agrees.
void Ordnen(std::vector<Zeile>& zeilen) {
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile& a, const Zeile& b) {
        if (a.Bewertung != b.Bewertung) {
            return a.Bewertung > b.Bewertung;
        }
        return Befehl(a.Angaben) < Befehl(b.Angaben);
    });
    std::vector<Zeile> verschieden;
    for (Zeile& z : zeilen) {
        if (std::none_of(verschieden.begin(), verschieden.end(),
                         [&](const Zeile& v) { return v.Klartext == z.Klartext; })) {
            verschieden.push_back(std::move(z));
        }
    }
    zeilen = std::move(verschieden);
}

std::atomic<bool>* unterbrechen = nullptr;

extern "C" void Unterbrochen(int) {
    if (unterbrechen != nullptr) {
        unterbrechen->store(true);
    }
}

std::string Dauer(std::chrono::seconds s) {
    char text[32];
    const long n = static_cast<long>(s.count());
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", n / 3600, n / 60 % 60, n % 60);
    return text;
}

// The rotor orders searched of this pass's, for the search mostly ends in the first pass,
// after the first order that reads as German; the time left is that of the whole pass.
void Fortschrittszeile(const Fortschritt& f) {
    std::string zeile = "\rWalzenlage " + std::to_string(f.Walzenlagen) + " von " +
                        std::to_string(f.JeDurchgang) + " durchsucht";
    if (f.Durchgaenge > 1) {
        zeile += ", Durchgang " + std::to_string(f.Durchgang) + " von bis zu " +
                 std::to_string(f.Durchgaenge);
    }
    zeile += " · " + std::to_string(static_cast<long long>(f.SchluesselJeSekunde)) + " Schlüssel/s";
    if (f.Beste) {
        zeile += " · beste " + Wert(*f.Beste);
    }
    if (f.Rest) {
        zeile += " · alle noch etwa " + Dauer(*f.Rest);
    }
    zeile += "   ";
    std::fputs(zeile.c_str(), stderr);
    std::fflush(stderr);
}

// "K/N" with 1 <= K <= N.
bool Teil(const std::string& text, std::size_t& k, std::size_t& n) {
    const auto strich = text.find('/');
    return strich != std::string::npos && Lesen(std::string_view(text).substr(0, strich), k) &&
           Lesen(std::string_view(text).substr(strich + 1), n) && k >= 1 && k <= n;
}

} // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    CLI::App app("Dizuvo-Schlüsselsuche: findet die Einstellungen, mit denen ein Geheimtext "
                 "verschlüsselt wurde, aus dem Geheimtext allein oder mit einem bekannten Stück "
                 "Klartext, und zeigt die besten Kandidaten als Aufruf von dizuvo-text.",
                 Programm);
    auto formatierer = std::make_shared<CLI::Formatter>();
    formatierer->label("Usage", "Aufruf");
    formatierer->label("OPTIONS", "OPTIONEN");
    formatierer->label("Positionals", "Argumente");
    formatierer->column_width(30);
    app.formatter(formatierer);
    app.option_defaults()->group("Optionen")->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.set_help_flag("-h,--help", "Diese Hilfe zeigen und beenden");
    app.set_version_flag("--version", DIZUVO_PRODUKTVERSION, "Die Version zeigen und beenden");
    app.allow_extras();

    dizuvo::Angaben angaben;
    std::string walzen = "12345", reflektoren = "BC", paare = "10", krippe, stelle, threads, zeit,
                kandidaten = "3", teil = "1/1", tiefe;
    bool json = false, zusammenfuehren = false, alleWalzenlagen = false;
    std::vector<std::string> dateien;
    auto* walzenlageOption =
        app.add_option("--walzenlage", angaben.Walzenlage, "Bekannte Walzenlage, etwa 245")
            ->type_name("ZIFFERN");
    auto* ringeOption =
        app.add_option("--ringe", angaben.Ringe, "Bekannte Ringstellung")->type_name("BUCHSTABEN");
    auto* grundOption =
        app.add_option("--grund", angaben.Grund, "Bekannte Grundstellung")->type_name("BUCHSTABEN");
    auto* steckerOption =
        app.add_option("--stecker", angaben.Stecker, "Bekannte Steckerpaare, etwa \"AV BS CG\"")
            ->type_name("PAARE");
    app.add_option("--reflektor", reflektoren, "Reflektor B, C oder BC für beide (Vorgabe BC)")
        ->type_name("B|C|BC");
    app.add_option("--walzen", walzen, "Erlaubte Walzen (Vorgabe 12345)")->type_name("ZIFFERN");
    app.add_option("--stecker-paare", paare, "Höchstens so viele Steckerpaare (Vorgabe 10)")
        ->type_name("N");
    auto* krippeOption =
        app.add_option("--krippe", krippe, "Bekanntes Stück Klartext")->type_name("TEXT");
    auto* stelleOption = app.add_option(
        "--stelle", stelle, "Stelle der Krippe, 1 für den ersten Buchstaben (Vorgabe: jede)");
    stelleOption->type_name("N");
    app.add_option("--threads", threads, "So viele Threads (Vorgabe: jeder Kern)")->type_name("N");
    app.add_option("--zeit", zeit, "Höchstens so lange suchen, dann das Beste zeigen")
        ->type_name("SEKUNDEN");
    app.add_option("--kandidaten", kandidaten, "So viele Kandidaten zeigen (Vorgabe 3)")
        ->type_name("N");
    auto* tiefeOption =
        app.add_option(
               "--tiefe", tiefe,
               "So viele Kandidaten der ersten Stufe arbeitet die zweite aus (Vorgabe 1000, "
               "mit Krippe 5000)")
            ->type_name("N");
    app.add_option("--teil", teil, "Nur den K-ten von N gleichen Teilen der Suche")
        ->type_name("K/N");
    app.add_flag("--alle-walzenlagen", alleWalzenlagen,
                 "Alle Walzenlagen in allen Durchgängen durchsuchen, auch nachdem eine einen "
                 "deutschen Klartext ergab");
    app.add_flag("--json", json, "Das Ergebnis als JSON");
    app.add_flag("--zusammenfuehren", zusammenfuehren,
                 "Die Ausgaben der Teile aus den Dateien zu einer Rangfolge zusammenführen");
    app.add_option("DATEI", dateien,
                   "Dateien mit dem Geheimtext; ohne Datei oder mit - die Standardeingabe")
        ->group("Argumente")
        ->type_name("");

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return ParserfehlerMelden(Programm, e);
    }
    if (!app.remaining().empty()) {
        return Aufruffehler("Unbekannte Option: " + app.remaining().front());
    }
    if (dateien.empty()) {
        dateien.push_back("-");
    }

    std::size_t anzahl = 0;
    if (!Lesen(kandidaten, anzahl) || anzahl == 0) {
        return Aufruffehler("Die Zahl der Kandidaten ist NICHT korrekt!",
                            "Erlaubt ist eine ganze Zahl ab 1.");
    }
    Ausgabe aus(stdout, "Standardausgabe");

    if (zusammenfuehren) {
        std::vector<Zeile> zeilen;
        double sicherAb = Sprache::DeutschAb;
        try {
            for (const std::string& datei : dateien) {
                const auto neu =
                    Einlesen(Inhalt(datei), datei == "-" ? "Standardeingabe" : datei, sicherAb);
                zeilen.insert(zeilen.end(), neu.begin(), neu.end());
            }
        } catch (const Lesefehler& f) {
            std::cerr << Programm << ": " << f.Wo << ": " << Ursache(f.Fehlernummer) << '\n';
            return Dateiproblem;
        } catch (const std::runtime_error& e) {
            return Aufruffehler(e.what());
        }
        Ordnen(zeilen);
        zeilen.resize(std::min(zeilen.size(), anzahl));
        try {
            json ? AlsJson(zeilen, sicherAb, true, aus) : AlsText(zeilen, sicherAb, aus);
            aus.Leeren();
        } catch (const Schreibfehler& f) {
            std::cerr << Programm << ": " << f.Wo << ": " << Ursache(f.Fehlernummer) << '\n';
            return Dateiproblem;
        }
        UrteilMelden(zeilen, sicherAb, true);
        return UrteilUeber(zeilen, sicherAb) == Urteil::Deutsch ? Erfolg : NichtsLesbares;
    }

    Auftrag auftrag;
    auftrag.Kandidaten = anzahl;

    // Whatever is known goes through the core's reader; the rest keeps its default there and
    // stays unknown here.
    dizuvo::Zustand z;
    if (const auto falsch = dizuvo::Aufbauen(z, angaben)) {
        return Aufruffehler(falsch->Meldung, falsch->Erlaubt);
    }
    const Schluessel bekannt = SchluesselVon(z);
    if (walzenlageOption->count() > 0) {
        auftrag.Walzenlage = bekannt.Walzenlage;
    }
    if (ringeOption->count() > 0) {
        auftrag.Ringe = bekannt.Ringe;
    }
    if (grundOption->count() > 0) {
        auftrag.Grund = bekannt.Grund;
    }
    if (steckerOption->count() > 0) {
        auftrag.Stecker = bekannt.Stecker;
    }

    auftrag.Reflektoren.clear();
    for (const char r : reflektoren) {
        const char gross = r == 'b' ? 'B' : r == 'c' ? 'C' : r;
        const std::int32_t nummer = gross == 'B' ? 0 : gross == 'C' ? 1 : -1;
        if (nummer < 0 ||
            std::count(auftrag.Reflektoren.begin(), auftrag.Reflektoren.end(), nummer) > 0) {
            auftrag.Reflektoren.clear();
            break;
        }
        auftrag.Reflektoren.push_back(nummer);
    }
    if (auftrag.Reflektoren.empty()) {
        return Aufruffehler("Der Reflektor ist NICHT korrekt!", "Erlaubt sind B, C und BC.");
    }
    std::sort(auftrag.Reflektoren.begin(), auftrag.Reflektoren.end());

    auftrag.Walzen.clear();
    for (const char w : walzen) {
        const std::int32_t nummer = dizuvo::Walzennummer(w);
        if (nummer == 0 || std::count(auftrag.Walzen.begin(), auftrag.Walzen.end(), nummer) > 0) {
            auftrag.Walzen.clear();
            break;
        }
        auftrag.Walzen.push_back(nummer);
    }
    if (auftrag.Walzen.size() < 3) {
        return Aufruffehler("Die erlaubten Walzen sind NICHT korrekt!",
                            "Erlaubt sind drei bis fünf verschiedene Ziffern 1 bis 5, etwa 12345.");
    }
    std::sort(auftrag.Walzen.begin(), auftrag.Walzen.end());

    if (!Lesen(paare, auftrag.SteckerPaare) || auftrag.SteckerPaare > 13) {
        return Aufruffehler("Die Zahl der Steckerpaare ist NICHT korrekt!",
                            "Erlaubt ist eine ganze Zahl von 0 bis 13.");
    }
    if (steckerOption->count() > 0) {
        auftrag.SteckerPaare = 13;
    }
    const unsigned kerne = std::max(1u, std::thread::hardware_concurrency());
    auftrag.Threads = kerne;
    if (!threads.empty() &&
        (!Lesen(threads, auftrag.Threads) || auftrag.Threads == 0 || auftrag.Threads > 1024)) {
        return Aufruffehler("Die Zahl der Threads ist NICHT korrekt!",
                            "Erlaubt ist eine ganze Zahl von 1 bis 1024.");
    }
    Abbruch abbruch;
    if (!zeit.empty()) {
        double sekunden = 0;
        if (!Lesen(zeit, sekunden) || !(sekunden > 0) || sekunden > 1e7) {
            return Aufruffehler("Die Zeit ist NICHT korrekt!",
                                "Erlaubt ist eine Zahl von Sekunden größer als 0, etwa 30.");
        }
        abbruch.Frist = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<long long>(sekunden * 1000));
    }
    if (tiefeOption->count() > 0) {
        std::size_t behalten = 0;
        if (!Lesen(tiefe, behalten) || behalten == 0 || behalten > 1000000) {
            return Aufruffehler("Die Tiefe ist NICHT korrekt!",
                                "Erlaubt ist eine ganze Zahl von 1 bis 1000000.");
        }
        auftrag.Behalten = behalten;
    }
    if (!Teil(teil, auftrag.Teil, auftrag.Teile)) {
        return Aufruffehler("Der Teil ist NICHT korrekt!",
                            "Erlaubt ist K/N mit 1 <= K <= N, etwa 2/4.");
    }
    --auftrag.Teil;
    auftrag.AlleWalzenlagen = alleWalzenlagen;

    if (krippeOption->count() > 0) {
        Buchstaben(krippe, auftrag.Krippe);
        if (auftrag.Krippe.empty()) {
            return Aufruffehler("Die Krippe ist NICHT korrekt!",
                                "Erlaubt ist ein Text mit mindestens einem Buchstaben.");
        }
    }
    if (stelleOption->count() > 0) {
        std::size_t n = 0;
        if (krippeOption->count() == 0) {
            return Aufruffehler("Die Option --stelle gilt nur mit --krippe.");
        }
        if (!Lesen(stelle, n) || n == 0) {
            return Aufruffehler("Die Stelle ist NICHT korrekt!",
                                "Erlaubt ist eine ganze Zahl ab 1, 1 für den ersten Buchstaben.");
        }
        auftrag.Stelle = n - 1;
    }

    try {
        for (const std::string& datei : dateien) {
            Buchstaben(Inhalt(datei), auftrag.Geheimtext);
        }
    } catch (const Lesefehler& f) {
        std::cerr << Programm << ": " << f.Wo << ": " << Ursache(f.Fehlernummer) << '\n';
        return Dateiproblem;
    }

    switch (Pruefen(auftrag)) {
    case Auftragsfehler::Keiner:
        break;
    case Auftragsfehler::ZuKurz: {
        const bool wenig = !auftrag.Krippe.empty() || auftrag.Stecker;
        return Aufruffehler(
            "Der Geheimtext ist zu kurz für die Suche: " +
            std::to_string(auftrag.Geheimtext.size()) + " Buchstaben, nötig sind mindestens " +
            std::to_string(wenig ? MindestlaengeMitKrippe : MindestlaengeOhneKrippe) + ".");
    }
    case Auftragsfehler::KrippeZuLang:
        return Aufruffehler("Die Krippe ist länger als der Geheimtext.");
    case Auftragsfehler::KrippePasstNirgends:
        return Aufruffehler(
            auftrag.Stelle
                ? "Die Krippe passt nicht an diese Stelle: dort stünde ein Buchstabe für sich "
                  "selbst, oder sie reicht über das Ende hinaus."
                : "Die Krippe passt an keine Stelle: überall stünde ein Buchstabe für sich "
                  "selbst, und die Maschine verschlüsselt keinen Buchstaben zu sich selbst.");
    case Auftragsfehler::KeineWalzenlage:
        return Aufruffehler("Die erlaubten Walzen ergeben keine Walzenlage.");
    }

    // Ctrl+C ends the search like a time limit; the best found so far is printed.
    unterbrechen = &abbruch.Angefordert;
    std::signal(SIGINT, Unterbrochen);
    const bool terminal = isatty(fileno(stderr)) != 0;
    const auto gefunden = Suchen(auftrag, abbruch, terminal ? Fortschrittszeile : nullptr);
    if (terminal) {
        std::fputs("\r\033[K", stderr);
    }
    std::signal(SIGINT, SIG_DFL);
    const bool vollstaendig = !abbruch.Angefordert.load();

    const double sicherAb = SicherDeutschAb(auftrag);
    std::vector<Zeile> zeilen;
    for (const Kandidat& k : gefunden) {
        zeilen.push_back(Beschreiben(k));
    }
    try {
        json ? AlsJson(zeilen, sicherAb, vollstaendig, aus) : AlsText(zeilen, sicherAb, aus);
        aus.Leeren();
    } catch (const Schreibfehler& f) {
        std::cerr << Programm << ": " << f.Wo << ": " << Ursache(f.Fehlernummer) << '\n';
        return Dateiproblem;
    }
    UrteilMelden(zeilen, sicherAb, vollstaendig);
    return UrteilUeber(zeilen, sicherAb) == Urteil::Deutsch ? Erfolg : NichtsLesbares;
}
