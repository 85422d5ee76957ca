#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "angaben.h"
#include "funkspruch.h"
#include "programm.h"

namespace {

using funkspruch::ErsterTeil;
using funkspruch::ZweiterTeil;

// The message's key. Each part names its start position in the clear and its message key
// enciphered from there.
const std::vector<std::string> Schluessel = {
    "--walzenlage", "245", "--ringe", "BUL", "--stecker", "AV BS CG DL FU HZ IN KM OW RX"};

std::string Entschluesseln(const std::string& grund, const std::string& text) {
    std::vector<std::string> argumente = Schluessel;
    argumente.insert(argumente.end(), {"--grund", grund});
    const Lauf lauf = Starten(argumente, text);
    EXPECT_EQ(lauf.Status, 0) << lauf.Fehler;
    return lauf.Aus;
}

TEST(Funkspruch, ErsterTeil) {
    EXPECT_EQ(Entschluesseln("WXC", "KCH"), "BLA\n");
    EXPECT_EQ(Entschluesseln("BLA", ErsterTeil), funkspruch::ErsterKlartext);
}

TEST(Funkspruch, ZweiterTeil) {
    EXPECT_EQ(Entschluesseln("CRS", "YPJ"), "LSD\n");
    EXPECT_EQ(Entschluesseln("LSD", ZweiterTeil), funkspruch::ZweiterKlartext);
}

// With the rotor order, rings and start position given, the search finds the plugs. The first
// climb of both parts' plugs ends on wrong pairs: terse field language with names reads little
// like the running German of the language tables.
TEST(Funkspruch, SucheFindetDieStecker) {
    for (const auto& [grund, text, anfang] : {std::tuple{"BLA", ErsterTeil, "AUFKLXABTEILUNG"},
                                              std::tuple{"LSD", ZweiterTeil, "DREIGEHTLANGSAM"}}) {
        SCOPED_TRACE(grund);
        const Lauf lauf = StartenVon(DIZUVO_SUCHE,
                                     {"--walzenlage", "245", "--ringe", "BUL", "--grund", grund,
                                      "--reflektor", "B", "--kandidaten", "1"},
                                     text);
        EXPECT_EQ(lauf.Status, 0) << lauf.Fehler;
        EXPECT_NE(lauf.Aus.find(R"(--stecker "AV BS CG DL FU HZ IN KM OW RX")"), std::string::npos)
            << lauf.Aus;
        EXPECT_NE(lauf.Aus.find(std::string("\t") + anfang), std::string::npos) << lauf.Aus;
    }
}

// Both parts searched together as two messages of one day, the day's key given: the search
// finds each part's start position, and each part's line deciphers it.
TEST(Funkspruch, GemeinsamFindetBeideGrundstellungen) {
    std::vector<std::string> argumente = Schluessel;
    argumente.insert(argumente.end(),
                     {"--reflektor", "B", "--gemeinsam", "--kandidaten", "1",
                      Datei("funk_erster", ErsterTeil), Datei("funk_zweiter", ZweiterTeil)});
    const Lauf lauf = StartenVon(DIZUVO_SUCHE, argumente);
    EXPECT_EQ(lauf.Status, 0) << lauf.Fehler;
    const std::string tag = "dizuvo-text --walzenlage 245 --ringe BUL --stecker \"AV BS CG DL FU "
                            "HZ IN KM OW RX\" --grund ";
    const auto erster = lauf.Aus.find(tag + "BLA --reflektor B\tAUFKLXABTEILUNGXVONXKURTINOWA");
    const auto zweiter = lauf.Aus.find(tag + "LSD --reflektor B\tDREIGEHTLANGSAMABERSIQERVOR");
    EXPECT_NE(erster, std::string::npos) << lauf.Aus;
    EXPECT_NE(zweiter, std::string::npos) << lauf.Aus;
    EXPECT_LT(erster, zweiter) << lauf.Aus;
}

// The README's example: the message in examples/ and the key that goes with it.
TEST(Beispiel, SpruchMitSeinemSchluessel) {
    const dizuvo::Angaben schluessel{"245", "BUL", "AV BS CG DL FU HZ IN KM OW RX", "BLA", "B"};
    std::ifstream datei(DIZUVO_BEISPIELE "/schluessel.txt");
    const std::string text((std::istreambuf_iterator<char>(datei)), {});
    EXPECT_NE(text.find(dizuvo::Optionen(schluessel) + "\n"), std::string::npos) << text;

    const Lauf lauf = Starten({"--walzenlage", "245", "--ringe", "BUL", "--stecker",
                               "AV BS CG DL FU HZ IN KM OW RX", "--grund", "BLA",
                               DIZUVO_BEISPIELE "/spruch.txt"});
    EXPECT_EQ(lauf.Status, 0) << lauf.Fehler;
    EXPECT_EQ(lauf.Aus, "WERDI ESLES ENKAN NHATD IEMAS CHINE RICHT IGEIN GESTE LLT\n");
}

// The manual pages: German section names, the same date, each refers to the others.
TEST(Handbuch, BeideSeitenPassenZusammen) {
    const auto lesen = [](const char* pfad) {
        std::ifstream datei(pfad);
        return std::string((std::istreambuf_iterator<char>(datei)), {});
    };
    const std::regex kopf(
        R"x(\.TH [A-Z-]+ 1 "(\d{4}-\d{2}-\d{2})" "Dizuvo 2\.5\.1" "Benutzerbefehle")x");
    const std::regex abschnitt(R"x(^\.SH (.*)$)x", std::regex::multiline);
    const std::set<std::string> deutsch = {"NAME",      "\\(:UBERSICHT",      "BESCHREIBUNG",
                                           "OPTIONEN",  "UMGEBUNGSVARIABLEN", "EXIT-STATUS",
                                           "BEISPIELE", "SIEHE AUCH",         "AUSGABE"};
    std::string datum;
    for (const auto& [seite, andere] : {std::pair{DIZUVO_HANDBUCH_TEXT, "dizuvo (1)"},
                                        std::pair{DIZUVO_HANDBUCH, "dizuvo\\-text (1)"},
                                        std::pair{DIZUVO_HANDBUCH_SUCHE, "dizuvo (1)"}}) {
        const std::string text = lesen(seite);
        std::smatch treffer;
        ASSERT_TRUE(std::regex_search(text, treffer, kopf)) << seite;
        EXPECT_EQ(datum.empty() ? (datum = treffer[1]) : datum, treffer[1]) << seite;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), abschnitt);
             it != std::sregex_iterator(); ++it) {
            EXPECT_TRUE(deutsch.count((*it)[1])) << seite << ": " << (*it)[1];
        }
        EXPECT_NE(text.find(".SH SIEHE AUCH\n.BR " + std::string(andere)), std::string::npos)
            << seite;
    }
    const std::string fenster = lesen(DIZUVO_HANDBUCH);
    for (const char* stelle :
         {"Einf\\(:ugen und tasten", "abgelegt", "In F\\(:unfergruppen kopieren"}) {
        EXPECT_NE(fenster.find(stelle), std::string::npos) << stelle;
    }
}

} // namespace
