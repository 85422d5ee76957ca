#include "teile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <string_view>

#include "zustand.h"

namespace {

constexpr std::string_view Kopf = "#dizuvo-suche";

// Scores are mean log10-probabilities: never above 0, and far above this.
constexpr double Tiefste = -1000;

bool Bewertung(double wert) {
    return wert >= Tiefste && wert <= 0;
}

bool Zahl(std::string_view text, double& wert) {
    const char* const ende = text.data() + text.size();
    const auto [stelle, fehler] = std::from_chars(text.data(), ende, wert);
    return !text.empty() && fehler == std::errc() && stelle == ende && Bewertung(wert);
}

bool Zahl(std::string_view text, std::size_t& wert) {
    const char* const ende = text.data() + text.size();
    const auto [stelle, fehler] = std::from_chars(text.data(), ende, wert);
    return !text.empty() && fehler == std::errc() && stelle == ende;
}

// Settings read as dizuvo-text reads them, and written back as the search writes them.
dizuvo::Angaben Gepruefte(const dizuvo::Angaben& a) {
    dizuvo::Zustand z;
    if (dizuvo::Aufbauen(z, a)) {
        throw Unlesbar("Einstellungen, die dizuvo-text nicht nimmt");
    }
    return dizuvo::Ablesen(z);
}

std::string Klartext(std::string text) {
    if (text.empty() || text.size() > 60 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
        throw Unlesbar("ein Klartext, der nicht aus 1 bis 60 Buchstaben A bis Z besteht");
    }
    return text;
}

std::string TeilText(const Herkunft& von) {
    return std::to_string(von.Teil) + '/' + std::to_string(von.Teile);
}

bool IstAbbruch(const std::string& grund) {
    return grund == "zeit" || grund == "signal" || grund == "stoppdatei" || grund == "teile";
}

Herkunft Gepruefte(Herkunft von, std::string_view teil) {
    const auto strich = teil.find('/');
    if (strich == std::string_view::npos || !Zahl(teil.substr(0, strich), von.Teil) ||
        !Zahl(teil.substr(strich + 1), von.Teile) || von.Teil < 1 || von.Teil > von.Teile ||
        von.Teile > HoechstTeile) {
        throw Unlesbar(
            "ein Teil, der nicht K/N mit 1 <= K <= N <= " + std::to_string(HoechstTeile) + " ist");
    }
    if (von.Geheimtext != Unbekannt &&
        (von.Geheimtext.size() != 16 ||
         von.Geheimtext.find_first_not_of("0123456789abcdef") != std::string::npos)) {
        throw Unlesbar("eine Prüfsumme, die nicht aus 16 Hexadezimalziffern besteht");
    }
    if (!von.Abbruch.empty() && !IstAbbruch(von.Abbruch)) {
        throw Unlesbar("ein unbekannter Grund für das vorzeitige Ende");
    }
    return von;
}

// Only a joint search names its number of messages, two or more.
std::size_t Spruchzahl(bool gelesen, std::size_t n) {
    if (!gelesen || n < 2) {
        throw Unlesbar("eine Zahl der Sprüche, die nicht 2 oder mehr ist");
    }
    return n;
}

std::size_t Spruchzahl(std::string_view text) {
    std::size_t n = 0;
    const bool gelesen = Zahl(text, n);
    return Spruchzahl(gelesen, n);
}

// One kind of search in one file: single, or joint over one number of messages.
void Art(Gelesen& gelesen, std::size_t sprueche) {
    if (gelesen.Sprueche != 0 && gelesen.Sprueche != sprueche) {
        throw Unlesbar("Ausgaben von Suchen über verschieden viele Sprüche in einer Datei");
    }
    gelesen.Sprueche = sprueche;
}

// What every line of one candidate of a joint search shares: the score and the day's key.
bool GleicherTag(const Zeile& a, const Zeile& b) {
    return a.Bewertung == b.Bewertung && a.Angaben.Walzenlage == b.Angaben.Walzenlage &&
           a.Angaben.Ringe == b.Angaben.Ringe && a.Angaben.Stecker == b.Angaben.Stecker &&
           a.Angaben.Reflektor == b.Angaben.Reflektor;
}

constexpr std::string_view Kandidatenwort = " kandidat=";

bool IstKandidatenanfang(const std::string& zeile) {
    return zeile.rfind(Kopf, 0) == 0 &&
           zeile.compare(Kopf.size(), Kandidatenwort.size(), Kandidatenwort) == 0;
}

// "#dizuvo-suche kandidat=K sprueche=N" before each candidate of a joint search; gives N.
std::size_t Kandidatenanfang(const std::string& zeile) {
    std::istringstream woerter(zeile.substr(Kopf.size()));
    std::string kandidat, sprueche, mehr;
    std::size_t k = 0;
    if (!(woerter >> kandidat >> sprueche) || (woerter >> mehr) ||
        !Zahl(std::string_view(kandidat).substr(Kandidatenwort.size() - 1), k) || k == 0 ||
        sprueche.rfind("sprueche=", 0) != 0) {
        throw Unlesbar("ein Anfang eines Kandidaten, der nicht kandidat=K sprueche=N ist");
    }
    return Spruchzahl(std::string_view(sprueche).substr(9));
}

// "#dizuvo-suche teil=K/N geheimtext=SUMME vollstaendig=ja", or "vollstaendig=nein abbruch=…".
Herkunft Schlusszeile(const std::string& zeile) {
    Herkunft von;
    std::string teil, vollstaendig;
    std::istringstream woerter(zeile.substr(Kopf.size()));
    for (std::string wort; woerter >> wort;) {
        const auto gleich = wort.find('=');
        const std::string name = wort.substr(0, gleich);
        const std::string wert = gleich == std::string::npos ? "" : wort.substr(gleich + 1);
        if (name == "teil") {
            teil = wert;
        } else if (name == "geheimtext") {
            von.Geheimtext = wert;
        } else if (name == "vollstaendig") {
            vollstaendig = wert;
        } else if (name == "abbruch") {
            von.Abbruch = wert;
        } else if (name == "sprueche") {
            von.Sprueche = Spruchzahl(wert);
        }
    }
    if ((vollstaendig == "ja") != von.Abbruch.empty() ||
        (vollstaendig != "ja" && vollstaendig != "nein")) {
        throw Unlesbar("eine Schlusszeile, die nicht sagt, ob die Suche vollständig war");
    }
    return Gepruefte(von, teil);
}

Zeile Kandidatenzeile(const std::string& zeile, double& sicherAb) {
    const auto t1 = zeile.find('\t');
    const auto t2 = t1 == std::string::npos ? t1 : zeile.find('\t', t1 + 1);
    double bewertung;
    if (t2 == std::string::npos || zeile.compare(t1 + 1, 12, "dizuvo-text ") != 0 ||
        !Zahl(std::string_view(zeile).substr(0, t1), bewertung)) {
        throw Unlesbar("eine Zeile, die kein Kandidat ist (die Bewertung zuerst, von -1000 bis 0)");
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
    // The search writes all five settings, each once.
    if (zitat || woerter.size() != 10) {
        throw Unlesbar("ein Aufruf von dizuvo-text, der nicht alle fünf Einstellungen nennt");
    }
    dizuvo::Angaben a;
    std::set<std::string> gesehen;
    for (std::size_t i = 0; i < woerter.size(); i += 2) {
        const std::string& o = woerter[i];
        std::string* ziel = o == "--walzenlage"  ? &a.Walzenlage
                            : o == "--ringe"     ? &a.Ringe
                            : o == "--stecker"   ? &a.Stecker
                            : o == "--grund"     ? &a.Grund
                            : o == "--reflektor" ? &a.Reflektor
                                                 : nullptr;
        if (ziel == nullptr) {
            throw Unlesbar("ein Aufruf von dizuvo-text mit einer unbekannten Option");
        }
        if (gesehen.count(o) > 0) {
            throw Unlesbar("ein Aufruf von dizuvo-text, der eine Einstellung zweimal nennt");
        }
        gesehen.insert(o);
        *ziel = woerter[i + 1];
    }
    const auto t3 = zeile.find('\t', t2 + 1);
    double schwelle = 0;
    if (t3 != std::string::npos && !Zahl(std::string_view(zeile).substr(t3 + 1), schwelle)) {
        throw Unlesbar("eine Schwelle, die keine Bewertung ist");
    }
    sicherAb = std::max(sicherAb, schwelle);
    return {bewertung, Gepruefte(a), Klartext(zeile.substr(t2 + 1, t3 - t2 - 1))};
}

Gelesen AusJson(const std::string& inhalt, Gelesen gelesen) {
    try {
        const auto json = nlohmann::json::parse(inhalt);
        const double schwelle = json.value("schwelle", 0.0);
        if (!Bewertung(schwelle)) {
            throw Unlesbar("eine Schwelle, die keine Bewertung ist");
        }
        gelesen.SicherAb = std::max(gelesen.SicherAb, schwelle);
        std::size_t sprueche = 1;
        if (json.contains("sprueche")) {
            const auto& n = json.at("sprueche");
            sprueche = Spruchzahl(n.is_number_unsigned(),
                                  n.is_number_unsigned() ? n.get<std::size_t>() : 0);
        }
        Art(gelesen, sprueche);
        for (const auto& k : json.at("kandidaten")) {
            const auto& e = k.at("einstellungen");
            dizuvo::Angaben a;
            a.Walzenlage = e.at("walzenlage").get<std::string>();
            a.Ringe = e.at("ringe").get<std::string>();
            a.Stecker = e.at("stecker").get<std::string>();
            a.Reflektor = e.at("reflektor").get<std::string>();
            const double bewertung = k.at("bewertung").get<double>();
            if (!Bewertung(bewertung)) {
                throw Unlesbar("eine Bewertung, die keine ist");
            }
            if (sprueche == 1) {
                a.Grund = e.at("grund").get<std::string>();
                gelesen.Zeilen.push_back(
                    {bewertung, Gepruefte(a), Klartext(k.at("klartext").get<std::string>())});
                continue;
            }
            // The day's key, and each message's start position and plaintext.
            const auto& liste = k.at("sprueche");
            if (!liste.is_array() || liste.size() != sprueche) {
                throw Unlesbar(
                    "ein Kandidat einer gemeinsamen Suche, der nicht jeden Spruch nennt");
            }
            for (const auto& spruch : liste) {
                a.Grund = spruch.at("grund").get<std::string>();
                gelesen.Zeilen.push_back(
                    {bewertung, Gepruefte(a), Klartext(spruch.at("klartext").get<std::string>())});
            }
        }
        if (json.contains("teil") && json.contains("geheimtext")) {
            Herkunft von;
            von.Sprueche = sprueche;
            von.Geheimtext = json.at("geheimtext").get<std::string>();
            von.Abbruch = json.value("abbruch", std::string());
            if (json.at("vollstaendig").get<bool>() != von.Abbruch.empty()) {
                throw Unlesbar("vollstaendig und abbruch widersprechen sich");
            }
            gelesen.Von.push_back(Gepruefte(von, json.at("teil").get<std::string>()));
        } else {
            gelesen.Unbeendet = true;
        }
    } catch (const nlohmann::json::exception&) {
        throw Unlesbar("JSON, das dizuvo-suche nicht schreibt");
    }
    return gelesen;
}

} // namespace

std::string Pruefsumme::Text() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(wert_));
    return text;
}

std::string Befehl(const dizuvo::Angaben& a) {
    return std::string("dizuvo-text ") + dizuvo::Optionen(a);
}

std::string Wert(double bewertung) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", bewertung);
    return text;
}

std::string AlsText(const std::vector<Zeile>& zeilen, double sicherAb, const Herkunft& von) {
    const std::string sprueche =
        von.Sprueche > 1 ? " sprueche=" + std::to_string(von.Sprueche) : "";
    std::string text;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        if (von.Sprueche > 1 && i % von.Sprueche == 0) {
            text += std::string(Kopf) + std::string(Kandidatenwort) +
                    std::to_string(i / von.Sprueche + 1) + sprueche + '\n';
        }
        const Zeile& z = zeilen[i];
        text += Wert(z.Bewertung) + '\t' + Befehl(z.Angaben) + '\t' + z.Klartext + '\t' +
                Wert(sicherAb) + '\n';
    }
    text +=
        std::string(Kopf) + " teil=" + TeilText(von) + " geheimtext=" + von.Geheimtext + sprueche +
        (von.Vollstaendig() ? " vollstaendig=ja" : " vollstaendig=nein abbruch=" + von.Abbruch) +
        '\n';
    return text;
}

std::string AlsJson(const std::vector<Zeile>& zeilen, double sicherAb, double lesbarAb,
                    const std::string& urteil, const Herkunft& von,
                    const std::vector<std::string>& dateien) {
    // A day's settings have no start position; each message has its own.
    const auto einstellungen = [&](const Zeile& z) {
        nlohmann::ordered_json e = {{"walzenlage", z.Angaben.Walzenlage},
                                    {"ringe", z.Angaben.Ringe},
                                    {"stecker", z.Angaben.Stecker}};
        if (von.Sprueche == 1) {
            e["grund"] = z.Angaben.Grund;
        }
        e["reflektor"] = z.Angaben.Reflektor;
        return e;
    };
    nlohmann::ordered_json kandidaten = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < zeilen.size(); i += von.Sprueche) {
        const Zeile& z = zeilen[i];
        if (von.Sprueche == 1) {
            kandidaten.push_back({
                {"bewertung", z.Bewertung},
                {"einstellungen", einstellungen(z)},
                {"befehl", Befehl(z.Angaben)},
                {"klartext", z.Klartext},
            });
            continue;
        }
        nlohmann::ordered_json sprueche = nlohmann::ordered_json::array();
        for (std::size_t j = 0; j < von.Sprueche; ++j) {
            const Zeile& s = zeilen[i + j];
            nlohmann::ordered_json spruch = nlohmann::ordered_json::object();
            if (j < dateien.size()) {
                spruch["datei"] = dateien[j];
            }
            spruch["grund"] = s.Angaben.Grund;
            spruch["befehl"] = Befehl(s.Angaben);
            spruch["klartext"] = s.Klartext;
            sprueche.push_back(std::move(spruch));
        }
        kandidaten.push_back({
            {"bewertung", z.Bewertung},
            {"einstellungen", einstellungen(z)},
            {"sprueche", std::move(sprueche)},
        });
    }
    nlohmann::ordered_json ergebnis = {{"kandidaten", kandidaten}};
    if (von.Sprueche > 1) {
        ergebnis["sprueche"] = von.Sprueche;
    }
    ergebnis["deutsch"] = urteil == "deutsch";
    ergebnis["urteil"] = urteil;
    ergebnis["schwelle"] = sicherAb;
    ergebnis["lesbar_ab"] = lesbarAb;
    ergebnis["vollstaendig"] = von.Vollstaendig();
    ergebnis["teil"] = TeilText(von);
    ergebnis["geheimtext"] = von.Geheimtext;
    if (!von.Vollstaendig()) {
        ergebnis["abbruch"] = von.Abbruch;
    }
    return ergebnis.dump(2) + '\n';
}

Gelesen Einlesen(const std::string& inhalt, double sicherAb) {
    Gelesen gelesen{{}, 0, sicherAb, {}, false, false};
    const auto anfang = inhalt.find_first_not_of(" \n\t\r");
    if (anfang != std::string::npos && inhalt[anfang] == '{') {
        return AusJson(inhalt, std::move(gelesen));
    }
    // Several outputs may follow one another, as parallel writes them into one file; each ends
    // with its closing line. A last line without its end was cut off and is left out.
    std::size_t ende = inhalt.size();
    if (!inhalt.empty() && inhalt.back() != '\n') {
        ende = inhalt.rfind('\n');
        ende = ende == std::string::npos ? 0 : ende + 1;
        gelesen.Abgeschnitten = true;
    }
    gelesen.Unbeendet = true;
    // Of a joint search's candidate, its first line's place and how many are still due.
    std::size_t erste = 0, offen = 0;
    const auto ganz = [&] {
        if (offen > 0) {
            throw Unlesbar("ein Kandidat einer gemeinsamen Suche, dem Zeilen fehlen");
        }
    };
    std::istringstream strom(inhalt.substr(0, ende));
    for (std::string zeile; std::getline(strom, zeile);) {
        if (IstKandidatenanfang(zeile)) {
            ganz();
            offen = Kandidatenanfang(zeile);
            Art(gelesen, offen);
            erste = gelesen.Zeilen.size();
            gelesen.Unbeendet = true;
        } else if (zeile.rfind(Kopf, 0) == 0) {
            ganz();
            gelesen.Von.push_back(Schlusszeile(zeile));
            Art(gelesen, gelesen.Von.back().Sprueche);
            gelesen.Unbeendet = false;
        } else {
            Zeile z = Kandidatenzeile(zeile, gelesen.SicherAb);
            if (offen > 0) {
                if (gelesen.Zeilen.size() > erste && !GleicherTag(gelesen.Zeilen[erste], z)) {
                    throw Unlesbar("ein Kandidat einer gemeinsamen Suche mit Zeilen verschiedener "
                                   "Tagesschlüssel");
                }
                --offen;
            } else if (gelesen.Sprueche > 1) {
                throw Unlesbar("eine Zeile einer gemeinsamen Suche nach allen Sprüchen ihres "
                               "Kandidaten");
            } else {
                Art(gelesen, 1);
            }
            gelesen.Zeilen.push_back(std::move(z));
            gelesen.Unbeendet = true;
        }
    }
    // Cut short with its output, which then says nothing of itself: the merge is incomplete.
    if (offen > 0) {
        gelesen.Zeilen.resize(erste);
    }
    return gelesen;
}
