#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <sched.h>
#include <unistd.h>
#endif

#include "angaben.h"
#include "aufruf.h"
#include "auftragsfehler.h"
#include "ausgabe.h"
#include "bekannt.h"
#include "hilfe.h"
#include "pruefung.h"
#include "sprache.h"
#include "suche.h"
#include "tag.h"
#include "teile.h"
#include "umlaute.h"
#include "urteil.h"
#include "zustand.h"

namespace {

using namespace dizuvo::analyse;

// Searched to the end (of the slice), and no plaintext reads surely as German.
constexpr int NichtsLesbares = 3;
// Stopped before its end, by --zeit, a signal or the stop file, and nothing surely German.
constexpr int Vorzeitig = 4;

constexpr const char* Programm = "dizuvo-suche";

// Letters of the plaintext shown per candidate.
constexpr std::size_t Vorschau = 60;

// Letters of a message that the search works with. Longer messages read no surer as
// German, and the candidates' plaintexts and a crib's places grow with the length; the
// rest of the message is still counted, summed and deciphered by the printed commands.
constexpr std::size_t Suchlaenge = 5000;

constexpr std::size_t HoechstKandidaten = 100000;
constexpr double HoechstSekunden = 1e7;

int Aufruffehler(std::string_view text, std::string_view erlaubt = {}) {
    return AufruffehlerMelden(Programm, text, erlaubt);
}

// Succeeds only if the whole text is one number of the given type: "2.5" is read as a double but
// refused for an integer, where parsing stops at the point. Empty text, trailing characters and
// overflow give false, and wert may have changed by then.
template <typename Zahl> bool Lesen(std::string_view text, Zahl& wert) {
    const char* const ende = text.data() + text.size();
    const auto [stelle, fehler] = std::from_chars(text.data(), ende, wert);
    return !text.empty() && fehler == std::errc() && stelle == ende;
}

// A score in a message, as the manual page writes it: a decimal comma, at most two places.
std::string Komma(double wert) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", wert);
    std::string t = text;
    while (t.back() == '0') {
        t.pop_back();
    }
    if (t.back() == '.') {
        t.pop_back();
    }
    std::replace(t.begin(), t.end(), '.', ',');
    return t;
}

// The letters of a text as dizuvo-text keys them: a to z count as capitals, the rest is
// skipped.
void Buchstaben(std::string_view text, std::vector<std::uint8_t>& ziel) {
    // Appends without clearing, so calls for several files join their letters into one ciphertext.
    for (const char c : text) {
        const char gross = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (dizuvo::Buchstabenindex(gross) >= 0) {
            ziel.push_back(static_cast<std::uint8_t>(dizuvo::Buchstabenindex(gross)));
        }
    }
}

// The ciphertext as read: its first letters for the search, and of all its letters the
// number, and the umlauts skipped.
struct Geheimtext {
    std::vector<std::uint8_t> Buchstaben;
    std::size_t Laenge = 0;
    Umlautzaehler Umlaute;
};

// A file as messages name it: standard input by its name.
std::string Name(const std::string& datei) {
    return datei == "-" ? "Standardeingabe" : datei;
}

// Hands the file (or standard input for "-") to `stueck` piece by piece, so that what keeps
// only part of it keeps memory bounded whatever the input.
template <typename Stueck> void Stueckweise(const std::string& datei, Stueck&& stueck) {
    const bool standard = datei == "-";
    errno = 0;
    std::FILE* const quelle = standard ? stdin : std::fopen(datei.c_str(), "rb");
    if (quelle == nullptr) {
        throw Lesefehler{{datei, errno}};
    }
    static char puffer[64 * 1024];
    std::size_t gelesen;
    while ((gelesen = std::fread(puffer, 1, sizeof puffer, quelle)) > 0) {
        stueck(std::string_view(puffer, gelesen));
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
}

// Every letter goes into `summe`, the first `behalten` into `g` too.
void GeheimtextLesen(const std::string& datei, std::size_t behalten, Geheimtext& g,
                     Pruefsumme& summe) {
    std::vector<std::uint8_t> stueck;
    Stueckweise(datei, [&](std::string_view text) {
        g.Umlaute.Block(reinterpret_cast<const unsigned char*>(text.data()), text.size());
        stueck.clear();
        Buchstaben(text, stueck);
        for (const std::uint8_t b : stueck) {
            summe.Buchstabe(b);
        }
        g.Laenge += stueck.size();
        const std::size_t platz = behalten - std::min(behalten, g.Buchstaben.size());
        g.Buchstaben.insert(g.Buchstaben.end(), stueck.begin(),
                            stueck.begin() +
                                static_cast<std::ptrdiff_t>(std::min(platz, stueck.size())));
    });
}

std::string Inhalt(const std::string& datei) {
    std::string inhalt;
    Stueckweise(datei, [&](std::string_view text) { inhalt.append(text); });
    return inhalt;
}

int LesefehlerMelden(const Lesefehler& f) {
    std::cerr << Programm << ": " << f.Wo << ": " << Ursache(f.Fehlernummer) << '\n';
    return Dateiproblem;
}

Zeile Beschreiben(const Schluessel& s, double bewertung, const std::vector<std::uint8_t>& text) {
    std::string klar;
    for (std::size_t i = 0; i < std::min(Vorschau, text.size()); ++i) {
        klar += static_cast<char>('A' + text[i]);
    }
    return {bewertung, dizuvo::Ablesen(Maschine(s)), klar};
}

// A day's key as its messages' lines, in their order, each with the day's score.
void Beschreiben(const Tageskandidat& k, std::vector<Zeile>& zeilen) {
    for (std::size_t i = 0; i < k.Klartexte.size(); ++i) {
        zeilen.push_back(Beschreiben(SchluesselVon(k, i), k.Bewertung, k.Klartexte[i]));
    }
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

// `warum` says what stopped a search before its end; empty for one that ran to it. `tag` for
// a joint search, whose best key has a plaintext for each message.
void UrteilMelden(const std::vector<Zeile>& zeilen, double sicherAb, const std::string& warum,
                  bool tag) {
    if (!warum.empty()) {
        std::cerr << Programm << ": Die Suche wurde vor ihrem Ende beendet (" << warum << "); "
                  << (zeilen.empty() ? "gefunden war bis dahin noch nichts.\n"
                                     : "gezeigt ist das Beste bis dahin.\n");
        if (zeilen.empty()) {
            return;
        }
    }
    switch (UrteilUeber(zeilen, sicherAb)) {
    case Urteil::Deutsch:
        std::cerr << Programm
                  << (tag ? ": Die Klartexte des besten Tagesschlüssels sehen nach deutschem Text "
                            "aus.\n"
                          : ": Der beste Klartext sieht nach deutschem Text aus.\n");
        break;
    case Urteil::Unsicher:
        std::cerr << Programm
                  << (tag ? ": Unsicher: Die Klartexte des besten Tagesschlüssels erreichen "
                          : ": Unsicher: Der beste Klartext erreicht ")
                  << Komma(zeilen.front().Bewertung) << ", doch so viel erreichen auch falsche "
                  << "Schlüssel";
        if (sicherAb < 0) {
            std::cerr << "; sicher deutsch ist erst eine Bewertung ab " << Komma(sicherAb) << ".\n";
        } else if (tag) {
            std::cerr << ", bei einem so kurzen Spruch wie dem kürzesten jede; ob sie deutsch "
                         "sind, lässt sich nicht sagen.\n";
        } else {
            std::cerr << ", bei einem so kurzen Geheimtext jede; ob er deutsch ist, lässt sich "
                         "nicht sagen.\n";
        }
        break;
    case Urteil::Unlesbar:
        std::cerr << Programm
                  << ": Nichts Lesbares gefunden: kein Klartext erreicht die "
                     "Schwelle "
                  << Komma(Sprache::DeutschAb) << " für deutschen Text.\n";
        break;
    }
}

// 0 for German; a search that ran to its end without it 3, one stopped before 4. With
// `erfolgOhneFund` a slice that did its share is 0 too: searched to its end, or stopped
// because another slice found German.
int Status(const std::vector<Zeile>& zeilen, double sicherAb, const Herkunft& von,
           bool erfolgOhneFund) {
    if (UrteilUeber(zeilen, sicherAb) == Urteil::Deutsch) {
        return Erfolg;
    }
    if (von.Vollstaendig()) {
        return erfolgOhneFund ? Erfolg : NichtsLesbares;
    }
    return erfolgOhneFund && von.Abbruch == "stoppdatei" ? Erfolg : Vorzeitig;
}

// How the result is given.
struct Wunsch {
    bool Json = false;
    bool ErfolgOhneFund = false;
    std::string Stoppdatei;
    std::vector<std::string> Dateien; // a joint search's messages, as named, for JSON
};

int Schreiben(const std::vector<Zeile>& zeilen, double sicherAb, const Herkunft& von,
              const Wunsch& wunsch) {
    Ausgabe aus(stdout, "Standardausgabe");
    try {
        aus.Schreiben(wunsch.Json
                          ? AlsJson(zeilen, sicherAb, Sprache::DeutschAb,
                                    Urteilsname(UrteilUeber(zeilen, sicherAb)), von, wunsch.Dateien)
                          : AlsText(zeilen, sicherAb, von));
        aus.Leeren();
    } catch (const Schreibfehler& f) {
        std::cerr << Programm << ": " << f.Wo << ": " << Ursache(f.Fehlernummer) << '\n';
        return Dateiproblem;
    }
    return Erfolg;
}

// The key of a line; the reader has built its settings through the core already.
Schluessel SchluesselDer(const Zeile& z) {
    dizuvo::Zustand maschine;
    if (dizuvo::Aufbauen(maschine, z.Angaben)) {
        throw Unlesbar("Einstellungen, die die Maschine nicht nimmt: " + Befehl(z.Angaben));
    }
    return SchluesselVon(maschine);
}

std::vector<std::uint8_t> Klartext(const Zeile& z) {
    std::vector<std::uint8_t> klar;
    for (const char c : z.Klartext) {
        klar.push_back(static_cast<std::uint8_t>(c - 'A'));
    }
    return klar;
}

// In the one order of the search's candidates, so that every merge ranks as one run does;
// of a joint search, `sprueche` lines make a candidate.
void Ordnen(std::vector<Zeile>& zeilen, std::size_t sprueche) {
    if (sprueche == 1) {
        std::vector<Kandidat> kandidaten;
        for (const Zeile& z : zeilen) {
            kandidaten.push_back({SchluesselDer(z), z.Bewertung, Klartext(z)});
        }
        dizuvo::analyse::Ordnen(kandidaten);
        zeilen.clear();
        for (const Kandidat& k : kandidaten) {
            zeilen.push_back(Beschreiben(k.Schluessel, k.Bewertung, k.Klartext));
        }
        return;
    }
    std::vector<Tageskandidat> kandidaten;
    for (std::size_t i = 0; i < zeilen.size(); i += sprueche) {
        Tageskandidat k{SchluesselDer(zeilen[i]), {}, zeilen[i].Bewertung, {}};
        for (std::size_t j = i; j < i + sprueche; ++j) {
            k.Grund.push_back(SchluesselDer(zeilen[j]).Grund);
            k.Klartexte.push_back(Klartext(zeilen[j]));
        }
        kandidaten.push_back(std::move(k));
    }
    dizuvo::analyse::Ordnen(kandidaten);
    zeilen.clear();
    for (const Tageskandidat& k : kandidaten) {
        Beschreiben(k, zeilen);
    }
}

// What a merge calls the kind of a slice's search.
std::string Art(std::size_t sprueche) {
    return sprueche == 1 ? "einer einzelnen Suche"
                         : "einer gemeinsamen Suche von " + std::to_string(sprueche) + " Sprüchen";
}

std::string Liste(const std::vector<std::size_t>& zahlen) {
    std::string text;
    for (const std::size_t n : zahlen) {
        text += (text.empty() ? "" : ", ") + std::to_string(n);
    }
    return text;
}

// The slices' outputs as one ranking. Outputs of another message, or of another kind of
// search, are refused; a slice missing, cut short or stopped before its end makes the merge
// incomplete, with a word on each.
int Zusammenfuehren(const std::vector<std::string>& dateien, std::size_t anzahl,
                    const Wunsch& wunsch) {
    std::vector<Zeile> zeilen;
    double sicherAb = Sprache::DeutschAb;
    Herkunft gemeinsam;
    std::string ersteDatei, artDatei;
    std::size_t teile = 0, sprueche = 0;
    std::vector<bool> da;
    bool unvollstaendig = false;
    const auto melden = [&](const std::string& text) {
        std::cerr << Programm << ": " << text << '\n';
        unvollstaendig = true;
    };
    for (const std::string& datei : dateien) {
        const std::string name = Name(datei);
        Gelesen gelesen;
        bool leer = false;
        try {
            const std::string inhalt = Inhalt(datei);
            leer = inhalt.find_first_not_of(" \n\t\r") == std::string::npos;
            gelesen = Einlesen(inhalt, sicherAb);
        } catch (const Lesefehler& f) {
            return LesefehlerMelden(f);
        } catch (const Unlesbar& e) {
            return Aufruffehler(name + ": keine Ausgabe von " + Programm + ": " + e.what() + ".");
        }
        if (gelesen.Sprueche != 0) {
            if (sprueche == 0) {
                sprueche = gelesen.Sprueche;
                artDatei = name;
            } else if (gelesen.Sprueche != sprueche) {
                return Aufruffehler(name + ": ein Teil " + Art(gelesen.Sprueche) + ", in " +
                                    artDatei + " " + Art(sprueche) + ".");
            }
        }
        sicherAb = gelesen.SicherAb;
        zeilen.insert(zeilen.end(), gelesen.Zeilen.begin(), gelesen.Zeilen.end());
        if (gelesen.Abgeschnitten) {
            melden(name + ": Die letzte Zeile ist abgeschnitten; sie bleibt weg.");
        }
        if (gelesen.Unbeendet) {
            melden(name + (leer ? ": leer; ein Teil ohne Ausgabe, welcher, lässt sich nicht sagen."
                                : ": sagt nicht, von welchem Teil und Geheimtext es ist "
                                  "(abgeschnitten, oder von einer älteren Version); die "
                                  "Zusammenführung ist unvollständig."));
        }
        for (const Herkunft& von : gelesen.Von) {
            if (von.Geheimtext == Unbekannt) {
                melden(name + ": eine Zusammenführung von Ausgaben, die nicht sagten, von "
                              "welchem Geheimtext sie sind.");
                continue;
            }
            if (teile == 0) {
                gemeinsam.Geheimtext = von.Geheimtext;
                teile = von.Teile;
                ersteDatei = name;
                da.assign(teile, false);
            } else if (von.Geheimtext != gemeinsam.Geheimtext) {
                return Aufruffehler(name +
                                    (sprueche > 1 ? ": ein Teil einer Suche anderer Sprüche"
                                                  : ": ein Teil eines anderen Geheimtexts") +
                                    " (Prüfsumme " + von.Geheimtext + ", in " + ersteDatei + " " +
                                    gemeinsam.Geheimtext + ").");
            } else if (von.Teile != teile) {
                return Aufruffehler(name + ": ein Teil von " + std::to_string(von.Teile) + ", in " +
                                    ersteDatei + " von " + std::to_string(teile) + " Teilen.");
            }
            da[von.Teil - 1] = true;
            if (!von.Vollstaendig()) {
                melden(name + ": Teil " + std::to_string(von.Teil) + "/" +
                       std::to_string(von.Teile) + " wurde vor seinem Ende beendet (" +
                       (von.Abbruch == "zeit"         ? "Zeitgrenze"
                        : von.Abbruch == "signal"     ? "Signal"
                        : von.Abbruch == "stoppdatei" ? "Stoppdatei"
                                                      : "unvollständige Teile") +
                       ").");
            }
        }
    }
    std::vector<std::size_t> fehlen;
    for (std::size_t k = 0; k < da.size(); ++k) {
        if (!da[k]) {
            fehlen.push_back(k + 1);
        }
    }
    if (!fehlen.empty()) {
        melden(std::string(fehlen.size() == 1 ? "Es fehlt Teil " : "Es fehlen die Teile ") +
               Liste(fehlen) + " von " + std::to_string(teile) + ".");
    }
    if (teile == 0) {
        // Nothing said which message the lines come from.
        gemeinsam.Geheimtext = Unbekannt;
        unvollstaendig = true;
    }
    gemeinsam.Abbruch = unvollstaendig ? "teile" : "";
    gemeinsam.Sprueche = std::max<std::size_t>(sprueche, 1);
    try {
        Ordnen(zeilen, gemeinsam.Sprueche);
    } catch (const Unlesbar& e) {
        return Aufruffehler(std::string(e.what()) + ".");
    }
    zeilen.resize(std::min(zeilen.size(), anzahl * gemeinsam.Sprueche));
    if (const int status = Schreiben(zeilen, sicherAb, gemeinsam, wunsch); status != Erfolg) {
        return status;
    }
    UrteilMelden(zeilen, sicherAb, unvollstaendig ? "nicht alle Teile sind da und vollständig" : "",
                 gemeinsam.Sprueche > 1);
    return Status(zeilen, sicherAb, gemeinsam, wunsch.ErfolgOhneFund);
}

// What stops a search before its end: SIGTERM, which a batch system sends at its time
// limit, and SIGINT (Ctrl+C). A repeated one changes nothing: schedulers send TERM again
// before they kill.
std::atomic<bool>* unterbrechen = nullptr;
volatile std::sig_atomic_t signalNummer = 0;

extern "C" void Unterbrochen(int nummer) {
    signalNummer = nummer;
    if (unterbrechen != nullptr) {
        unterbrechen->store(true);
    }
}

// Watches, five times a second, the time limit (the search itself looks only between pieces
// of work) and the stop file that a slice writes once it has found German.
class Waechter {
public:
    Waechter(Abbruch& abbruch, std::string stoppdatei, std::string geheimtext)
        : abbruch_(abbruch), stoppdatei_(std::move(stoppdatei)), zeile_(StoppZeile(geheimtext)),
          faden_([this](std::stop_token halt) { Wachen(halt); }) {}

    // The stop file's line for this message; another message's file stops nothing.
    static std::string StoppZeile(const std::string& geheimtext) {
        return "#dizuvo-suche gefunden geheimtext=" + geheimtext;
    }

    bool Zeit() const { return zeit_; }
    bool Stoppdatei() const { return stopp_; }

private:
    void Wachen(std::stop_token halt) {
        while (!halt.stop_requested() && !abbruch_.Angefordert.load()) {
            if (abbruch_.Frist && std::chrono::steady_clock::now() >= *abbruch_.Frist) {
                zeit_ = true;
                abbruch_.Angefordert = true;
            } else if (!stoppdatei_.empty()) {
                std::ifstream datei(stoppdatei_);
                std::string zeile;
                if (datei && std::getline(datei, zeile) && zeile == zeile_) {
                    stopp_ = true;
                    abbruch_.Angefordert = true;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }

    Abbruch& abbruch_;
    const std::string stoppdatei_;
    const std::string zeile_;
    std::atomic<bool> zeit_{false}, stopp_{false};
    std::jthread faden_;
};

// Written whole under another name and then renamed, so that no slice reads half of it.
bool StoppdateiSchreiben(const std::string& datei, const std::string& geheimtext) {
    const std::string neu =
        datei + ".neu" +
        std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    {
        std::ofstream aus(neu);
        aus << Waechter::StoppZeile(geheimtext) << '\n';
        if (!aus.flush()) {
            return false;
        }
    }
    return std::rename(neu.c_str(), datei.c_str()) == 0;
}

// The cores this process may run on: those a batch system or taskset gave it.
unsigned Kerne() {
#if defined(__linux__)
    cpu_set_t menge;
    if (sched_getaffinity(0, sizeof menge, &menge) == 0 && CPU_COUNT(&menge) > 0) {
        return static_cast<unsigned>(CPU_COUNT(&menge));
    }
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

std::string Dauer(std::chrono::seconds s) {
    char text[32];
    const long n = static_cast<long>(s.count());
    // 3725 seconds give 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, so "1:02:05". Hours are
    // not wrapped into days.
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
    // "2/4" gives k = 2 and n = 4. "0/4" and "5/4" fail the range test, and "2/4/8" fails because
    // "4/8" is not a number.
    const auto strich = text.find('/');
    return strich != std::string::npos && Lesen(std::string_view(text).substr(0, strich), k) &&
           Lesen(std::string_view(text).substr(strich + 1), n) && k >= 1 && k <= n;
}

// A crib as the search takes it, written as radio traffic writes it; false for one without a
// letter.
bool KrippeLesen(const std::string& text, std::vector<std::uint8_t>& krippe) {
    Buchstaben(Funkschrift(text), krippe);
    return !krippe.empty();
}

constexpr const char* KrippeErlaubt = "Erlaubt ist ein Text mit mindestens einem Buchstaben.";

// A crib's place, 1 for the first letter, as its 0-based position.
std::optional<std::size_t> StelleLesen(std::string_view text) {
    std::size_t n = 0;
    if (!Lesen(text, n) || n == 0 || n > Suchlaenge) {
        return std::nullopt;
    }
    return n - 1;
}

std::string StelleErlaubt() {
    return "Erlaubt ist eine ganze Zahl von 1 bis " + std::to_string(Suchlaenge) +
           ", 1 für den ersten Buchstaben.";
}

// The message that `wert`, "DATEI:REST", names, by the longest of the files' names that fits,
// and REST; nothing where none fits.
std::optional<std::pair<std::size_t, std::string>>
Spruchangabe(const std::string& wert, const std::vector<std::string>& dateien) {
    std::optional<std::pair<std::size_t, std::string>> spruch;
    for (std::size_t i = 0; i < dateien.size(); ++i) {
        const std::string& d = dateien[i];
        if (wert.size() > d.size() && wert.compare(0, d.size(), d) == 0 && wert[d.size()] == ':' &&
            (!spruch || wert.size() - d.size() - 1 < spruch->second.size())) {
            spruch = {i, wert.substr(d.size() + 1)};
        }
    }
    return spruch;
}

// Each message's crib, from `--krippe DATEI:TEXT`, and its place, from `--stelle DATEI:N`;
// Erfolg, or the status to end with.
int KrippenEintragen(Tagesauftrag& tag, const std::vector<std::string>& dateien,
                     const std::vector<std::string>& krippen,
                     const std::vector<std::string>& stellen) {
    for (const std::string& k : krippen) {
        const auto spruch = Spruchangabe(k, dateien);
        if (!spruch) {
            return Aufruffehler(
                "--krippe " + k + " nennt keinen der Sprüche.",
                "Mit --gemeinsam ist sie DATEI:TEXT, DATEI eine der Dateien, etwa " +
                    dateien.front() + ":WETTER.");
        }
        std::vector<std::uint8_t>& krippe = tag.Sprueche[spruch->first].Krippe;
        const std::string name = Name(dateien[spruch->first]);
        if (!krippe.empty()) {
            return Aufruffehler(name + ": --krippe ist für diesen Spruch zweimal gegeben.");
        }
        if (!KrippeLesen(spruch->second, krippe)) {
            return Aufruffehler(name + ": Die Krippe ist NICHT korrekt!", KrippeErlaubt);
        }
    }
    for (const std::string& s : stellen) {
        const auto spruch = Spruchangabe(s, dateien);
        if (!spruch) {
            return Aufruffehler("--stelle " + s + " nennt keinen der Sprüche.",
                                "Mit --gemeinsam ist sie DATEI:N, DATEI eine der Dateien, etwa " +
                                    dateien.front() + ":1.");
        }
        Spruch& ziel = tag.Sprueche[spruch->first];
        const std::string name = Name(dateien[spruch->first]);
        if (ziel.Krippe.empty()) {
            return Aufruffehler(name + ": Die Option --stelle gilt nur mit --krippe.");
        }
        if (ziel.Stelle) {
            return Aufruffehler(name + ": --stelle ist für diesen Spruch zweimal gegeben.");
        }
        ziel.Stelle = StelleLesen(spruch->second);
        if (!ziel.Stelle) {
            return Aufruffehler(name + ": Die Stelle ist NICHT korrekt!", StelleErlaubt());
        }
    }
    return Erfolg;
}

// Why the search cannot take the message; of a crib beyond the letters searched, that it is,
// for the message itself may hold it.
std::string Fehlermeldung(Auftragsfehler fehler, const Auftrag& a, bool gekuerzt) {
    if (gekuerzt && fehler == Auftragsfehler::KrippeZuLang) {
        return "Die Krippe ist länger als die ersten " + std::to_string(Suchlaenge) +
               " Buchstaben, mit denen die Suche arbeitet.";
    }
    if (gekuerzt && fehler == Auftragsfehler::KrippeUeberDasEnde) {
        return "Die Krippe reicht über das Ende der ersten " + std::to_string(Suchlaenge) +
               " Buchstaben, mit denen die Suche arbeitet: " + std::to_string(a.Krippe.size()) +
               " Buchstaben ab Stelle " + std::to_string(*a.Stelle + 1) + ".";
    }
    return Meldung(fehler, a);
}

std::string Gekuerzt(std::size_t laenge) {
    return "Der Geheimtext hat " + std::to_string(laenge) +
           " Buchstaben; die Suche arbeitet mit den ersten " + std::to_string(Suchlaenge) +
           ", die gezeigten Aufrufe entschlüsseln ihn ganz.\n";
}

// Reads the files, one after another, as the message of a single search, and checks the
// search; Erfolg, or the status to end with.
int EinzelnLesen(Auftrag& auftrag, const std::vector<std::string>& dateien, Pruefsumme& summe) {
    Geheimtext geheim;
    try {
        for (const std::string& datei : dateien) {
            GeheimtextLesen(datei, Suchlaenge, geheim, summe);
        }
    } catch (const Lesefehler& f) {
        return LesefehlerMelden(f);
    }
    std::cerr << Umlautzeile(Programm, geheim.Umlaute.Ende(), "im Geheimtext übersprungen");
    auftrag.Geheimtext = std::move(geheim.Buchstaben);
    const bool gekuerzt = geheim.Laenge > auftrag.Geheimtext.size();
    if (const Auftragsfehler fehler = Pruefen(auftrag); fehler != Auftragsfehler::Keiner) {
        return Aufruffehler(Fehlermeldung(fehler, auftrag, gekuerzt));
    }
    if (gekuerzt) {
        std::cerr << Programm << ": " << Gekuerzt(geheim.Laenge);
    }
    return Erfolg;
}

// Reads each file as one message of the day, as a single search reads its message, and checks
// the day's search; Erfolg, or the status to end with. What is said of a message names it.
int TagLesen(Tagesauftrag& tag, const std::vector<std::string>& dateien, Pruefsumme& summe) {
    std::vector<std::size_t> laengen;
    for (std::size_t i = 0; i < dateien.size(); ++i) {
        Geheimtext geheim;
        try {
            GeheimtextLesen(dateien[i], Suchlaenge, geheim, summe);
        } catch (const Lesefehler& f) {
            return LesefehlerMelden(f);
        }
        summe.Spruchende();
        std::cerr << Umlautzeile(std::string(Programm) + ": " + Name(dateien[i]),
                                 geheim.Umlaute.Ende(), "im Geheimtext übersprungen");
        tag.Sprueche[i].Geheimtext = std::move(geheim.Buchstaben);
        laengen.push_back(geheim.Laenge);
    }
    const auto gekuerzt = [&](std::size_t i) {
        return laengen[i] > tag.Sprueche[i].Geheimtext.size();
    };
    if (const Tagesfehler f = Pruefen(tag); f.Fehler != Auftragsfehler::Keiner) {
        const std::string meldung =
            Fehlermeldung(f.Fehler, AuftragVon(tag, f.Spruch), gekuerzt(f.Spruch));
        // The rotors allowed are the day's, not a message's.
        return Aufruffehler(f.Fehler == Auftragsfehler::KeineWalzenlage
                                ? meldung
                                : Name(dateien[f.Spruch]) + ": " + meldung);
    }
    for (std::size_t i = 0; i < dateien.size(); ++i) {
        if (gekuerzt(i)) {
            std::cerr << Programm << ": " << Name(dateien[i]) << ": " << Gekuerzt(laengen[i]);
        }
    }
    return Erfolg;
}

// A search ready to run: its lines, best first, found until `abbruch`.
using Sucher = std::function<std::vector<Zeile>(
    Abbruch& abbruch, const std::function<void(const Fortschritt&)>& melden)>;

// Runs the search under the watch of the time limit, the signals and the stop file, writes
// what it found and says how that reads; gives the exit status.
int Ausfuehren(Herkunft von, double sicherAb, const Sucher& suchen, Abbruch& abbruch,
               const Wunsch& wunsch) {
    std::vector<Zeile> zeilen;
    bool zeitAbgelaufen = false, gestoppt = false;
    {
        const Waechter waechter(abbruch, wunsch.Stoppdatei, von.Geheimtext);
        const bool terminal = isatty(fileno(stderr)) != 0;
        zeilen = suchen(abbruch, terminal ? Fortschrittszeile : nullptr);
        if (terminal) {
            std::fputs("\r\033[K", stderr);
        }
        zeitAbgelaufen = waechter.Zeit();
        gestoppt = waechter.Stoppdatei();
    }

    std::string warum;
    if (signalNummer != 0) {
        von.Abbruch = "signal";
        warum = signalNummer == SIGTERM ? "SIGTERM" : "SIGINT, Strg+C";
    } else if (gestoppt) {
        von.Abbruch = "stoppdatei";
        warum = "ein anderer Teil hat deutschen Klartext gefunden, so " + wunsch.Stoppdatei;
    } else if (abbruch.Angefordert.load() || zeitAbgelaufen) {
        von.Abbruch = "zeit";
        warum = "die Zeit von --zeit ist um";
    }

    if (const int status = Schreiben(zeilen, sicherAb, von, wunsch); status != Erfolg) {
        return status;
    }
    UrteilMelden(zeilen, sicherAb, warum, von.Sprueche > 1);
    if (!wunsch.Stoppdatei.empty() && UrteilUeber(zeilen, sicherAb) == Urteil::Deutsch &&
        !StoppdateiSchreiben(wunsch.Stoppdatei, von.Geheimtext)) {
        std::cerr << Programm << ": Die Stoppdatei " << wunsch.Stoppdatei
                  << " ließ sich nicht schreiben; die anderen Teile suchen weiter.\n";
    }
    return Status(zeilen, sicherAb, von, wunsch.ErfolgOhneFund);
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
    app.formatter(std::make_shared<Hilfe>());
    app.option_defaults()->group("Optionen")->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.set_help_flag("-h,--help", "Diese Hilfe zeigen und beenden");
    app.set_version_flag("--version", std::string(Programm) + " " + DIZUVO_PRODUKTVERSION,
                         "Die Version zeigen und beenden");
    app.allow_extras();

    dizuvo::Angaben angaben;
    std::string walzen = "12345", reflektoren = "BC", paare = "10", threads, zeit, kandidaten = "3",
                teil = "1/1", tiefe;
    Wunsch wunsch;
    bool zusammenfuehren = false, gemeinsam = false, alleWalzenlagen = false;
    // Once per message with --gemeinsam; else the last counts, as for every other option.
    std::vector<std::string> krippen, stellen;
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
    auto* walzenOption =
        app.add_option("--walzen", walzen, "Erlaubte Walzen (Vorgabe 12345)")->type_name("ZIFFERN");
    auto* paareOption = app.add_option("--stecker-paare", paare,
                                       "Höchstens so viele Steckerpaare, 0 bis 10 "
                                       "(Vorgabe 10)")
                            ->type_name("N");
    app.add_option("--krippe", krippen,
                   "Bekanntes Stück Klartext; Umlaute als AE, OE, UE, ß als SS; mit --gemeinsam "
                   "DATEI:TEXT, je Spruch eine")
        ->type_name("TEXT")
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option("--stelle", stellen,
                   "Stelle der Krippe, 1 für den ersten Buchstaben (Vorgabe: jede); mit "
                   "--gemeinsam DATEI:N")
        ->type_name("N")
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option("-j,--threads", threads,
                   "So viele Threads, 1 bis 1024 (Vorgabe: jeder Kern, "
                   "den das Programm nutzen darf)")
        ->type_name("N");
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
    app.add_option("--stoppdatei", wunsch.Stoppdatei,
                   "Aufhören, sobald ein anderer Teil diese Datei schreibt; sie schreiben, "
                   "sobald dieser deutschen Klartext findet")
        ->type_name("DATEI");
    app.add_flag("--erfolg-ohne-fund", wunsch.ErfolgOhneFund,
                 "Status 0 auch für einen Teil, der zu Ende gesucht und nichts sicher "
                 "Deutsches gefunden hat");
    app.add_flag("--alle-walzenlagen", alleWalzenlagen,
                 "Alle Walzenlagen in allen Durchgängen durchsuchen, auch nachdem eine einen "
                 "deutschen Klartext ergab");
    app.add_flag("--json", wunsch.Json, "Das Ergebnis als JSON");
    app.add_flag("--gemeinsam", gemeinsam,
                 "Jede Datei ist ein Spruch desselben Tages: Walzenlage, Ringe, Stecker und "
                 "Reflektor gemeinsam suchen, je Spruch die Grundstellung");
    app.add_flag("--zusammenfuehren", zusammenfuehren,
                 "Die Ausgaben der Teile aus den Dateien zu einer Rangfolge zusammenführen");
    app.add_option("DATEI", dateien,
                   "Dateien mit dem Geheimtext; ohne Datei oder mit - die Standardeingabe; mit "
                   "--gemeinsam zwei oder mehr, je Spruch eine")
        ->group("Argumente")
        ->type_name("");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return Zeigen(Programm, app.help());
    } catch (const CLI::CallForVersion& e) {
        return Zeigen(Programm, e.what() + std::string("\n"));
    } catch (const CLI::ParseError& e) {
        return ParserfehlerMelden(Programm, e);
    }
    if (!app.remaining().empty()) {
        return Aufruffehler("Unbekannte Option: " + app.remaining().front());
    }
    if (dateien.empty() && !gemeinsam) {
        dateien.push_back("-");
    }

    std::size_t anzahl = 0;
    if (!Lesen(kandidaten, anzahl) || anzahl == 0 || anzahl > HoechstKandidaten) {
        return Aufruffehler("Die Zahl der Kandidaten ist NICHT korrekt!",
                            "Erlaubt ist eine ganze Zahl von 1 bis " +
                                std::to_string(HoechstKandidaten) + ".");
    }

    if (zusammenfuehren) {
        // A merge reads what the slices searched; what to search does not apply to it.
        for (const char* name :
             {"--walzenlage", "--ringe", "--grund", "--stecker", "--reflektor", "--walzen",
              "--stecker-paare", "--krippe", "--stelle", "--threads", "--zeit", "--tiefe", "--teil",
              "--stoppdatei", "--alle-walzenlagen", "--gemeinsam"}) {
            if (app.get_option(name)->count() > 0) {
                return Aufruffehler(std::string("Die Option ") + name +
                                    " gilt nicht mit --zusammenfuehren.");
            }
        }
        return Zusammenfuehren(dateien, anzahl, wunsch);
    }

    if (gemeinsam) {
        if (grundOption->count() > 0) {
            return Aufruffehler("Die Option --grund gilt nicht mit --gemeinsam: jeder Spruch hat "
                                "seine eigene Grundstellung, und die Suche findet sie.");
        }
        if (dateien.size() < 2) {
            return Aufruffehler("Mit --gemeinsam sind zwei oder mehr Dateien zu nennen, je Spruch "
                                "eine.");
        }
        std::set<std::string> genannt;
        for (const std::string& datei : dateien) {
            if (!genannt.insert(datei).second) {
                return Aufruffehler(Name(datei) + " ist zweimal genannt; mit --gemeinsam ist jede "
                                                  "Datei ein Spruch.");
            }
        }
    }

    Auftrag auftrag;
    auftrag.Kandidaten = anzahl;

    // Whatever is known goes through the core's reader; the rest stays unknown. The reflector
    // has an option of its own, which may name both.
    if (const auto falsch =
            BekanntesEintragen(auftrag, angaben,
                               {walzenlageOption->count() > 0, ringeOption->count() > 0,
                                grundOption->count() > 0, steckerOption->count() > 0, false})) {
        return Aufruffehler(falsch->Meldung, falsch->Erlaubt);
    }
    if (walzenlageOption->count() > 0 && walzenOption->count() > 0) {
        return Aufruffehler("Die Optionen --walzenlage und --walzen schließen sich aus: mit "
                            "bekannter Walzenlage gibt es keine Walzen zu wählen.");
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

    // Ten pairs, as the window and dizuvo-text take them.
    if (!Lesen(paare, auftrag.SteckerPaare) || auftrag.SteckerPaare > 10) {
        return Aufruffehler("Die Zahl der Steckerpaare ist NICHT korrekt!",
                            "Erlaubt ist eine ganze Zahl von 0 bis 10.");
    }
    if (steckerOption->count() > 0) {
        std::size_t gesteckt = 0;
        for (std::size_t i = 0; i < 26; ++i) {
            gesteckt += (*auftrag.Stecker)[i] > i;
        }
        if (paareOption->count() > 0 && gesteckt > auftrag.SteckerPaare) {
            return Aufruffehler("--stecker nennt " + std::to_string(gesteckt) +
                                " Paare, --stecker-paare erlaubt höchstens " + paare + ".");
        }
        auftrag.SteckerPaare = AlleSteckerpaare;
    }
    auftrag.Threads = Kerne();
    if (!threads.empty() &&
        (!Lesen(threads, auftrag.Threads) || auftrag.Threads == 0 || auftrag.Threads > 1024)) {
        return Aufruffehler("Die Zahl der Threads ist NICHT korrekt!",
                            "Erlaubt ist eine ganze Zahl von 1 bis 1024.");
    }
    // SIGTERM and Ctrl+C end the search like a time limit, from here on, while the
    // ciphertext is read too; the best found so far is printed.
    Abbruch abbruch;
    unterbrechen = &abbruch.Angefordert;
    std::signal(SIGINT, Unterbrochen);
    std::signal(SIGTERM, Unterbrochen);
    if (!zeit.empty()) {
        double sekunden = 0;
        if (!Lesen(zeit, sekunden) || !(sekunden > 0) || sekunden > HoechstSekunden) {
            return Aufruffehler("Die Zeit ist NICHT korrekt!",
                                "Erlaubt ist eine Zahl von Sekunden über 0 bis 10000000 (zehn "
                                "Millionen), etwa 30.");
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
    if (!Teil(teil, auftrag.Teil, auftrag.Teile) || auftrag.Teile > HoechstTeile) {
        return Aufruffehler("Der Teil ist NICHT korrekt!",
                            "Erlaubt ist K/N mit 1 <= K <= N <= " + std::to_string(HoechstTeile) +
                                ", etwa 2/4.");
    }
    --auftrag.Teil;
    auftrag.AlleWalzenlagen = alleWalzenlagen;

    Pruefsumme summe;
    Herkunft von;
    von.Teil = auftrag.Teil + 1;
    von.Teile = auftrag.Teile;
    double sicherAb = 0;
    Sucher suchen;
    Tagesauftrag tag;
    if (gemeinsam) {
        tag = TagVon(auftrag, std::vector<Spruch>(dateien.size()));
        if (const int status = KrippenEintragen(tag, dateien, krippen, stellen); status != Erfolg) {
            return status;
        }
        if (const int status = TagLesen(tag, dateien, summe); status != Erfolg) {
            return status;
        }
        von.Sprueche = dateien.size();
        wunsch.Dateien = dateien;
        sicherAb = SicherDeutschAb(tag);
        suchen = [&tag](Abbruch& a, const std::function<void(const Fortschritt&)>& melden) {
            std::vector<Zeile> zeilen;
            for (const Tageskandidat& k : Suchen(tag, a, melden)) {
                Beschreiben(k, zeilen);
            }
            return zeilen;
        };
    } else {
        if (!krippen.empty() && !KrippeLesen(krippen.back(), auftrag.Krippe)) {
            return Aufruffehler("Die Krippe ist NICHT korrekt!", KrippeErlaubt);
        }
        if (!stellen.empty()) {
            if (krippen.empty()) {
                return Aufruffehler("Die Option --stelle gilt nur mit --krippe.");
            }
            auftrag.Stelle = StelleLesen(stellen.back());
            if (!auftrag.Stelle) {
                return Aufruffehler("Die Stelle ist NICHT korrekt!", StelleErlaubt());
            }
        }
        if (const int status = EinzelnLesen(auftrag, dateien, summe); status != Erfolg) {
            return status;
        }
        sicherAb = SicherDeutschAb(auftrag);
        suchen = [&auftrag](Abbruch& a, const std::function<void(const Fortschritt&)>& melden) {
            std::vector<Zeile> zeilen;
            for (const Kandidat& k : Suchen(auftrag, a, melden)) {
                zeilen.push_back(Beschreiben(k.Schluessel, k.Bewertung, k.Klartext));
            }
            return zeilen;
        };
    }
    von.Geheimtext = summe.Text();
    return Ausfuehren(von, sicherAb, suchen, abbruch, wunsch);
}
