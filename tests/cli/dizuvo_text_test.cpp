#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "anzeige.h"
#include "einrichtung.h"
#include "programm.h"
#include "tastung.h"
#include "zustand.h"

namespace {

using dizuvo::Einstellungen;

// The output letters the window would show for the letters of `text`, either case.
std::string Erwartet(const Einstellungen& e, std::string_view text) {
    // A new machine per call, so coding begins at the start position in `e`. Text that continues a
    // message has to be passed together with what came before it.
    dizuvo::Zustand z;
    EXPECT_EQ(dizuvo::Einrichten(z, e), dizuvo::Einrichtung::Erfolg);
    std::string aus;
    for (const char c : text) {
        if (c >= 'a' && c <= 'z') {
            aus += dizuvo::Codieren(z, static_cast<char>(c - 'a' + 'A')).Ausgabe;
        } else if (c >= 'A' && c <= 'Z') {
            aus += dizuvo::Codieren(z, c).Ausgabe;
        }
    }
    return aus;
}

// The fields are rotor order, rings, plugs, start position and reflector, with 0 for B and 1 for
// C. They have to match what the program uses without options, which the case "Vorgaben" checks.
constexpr Einstellungen Vorgabe{"321", "AAA", "", "AAA", 0};

// What --layout-behalten writes for `text` with the settings the window opens with.
std::string MitLayout(std::string text) {
    const std::string buchstaben = Erwartet(Vorgabe, text);
    std::size_t n = 0;
    for (char& c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            c = buchstaben[n++];
        }
    }
    return text;
}

// Keeps only lines that end in a line break: "a\nb\n" gives a and b, "a\nb" only a. An
// unterminated last line therefore shows up as a missing entry in the comparisons.
std::vector<std::string> Zeilen(const std::string& text) {
    std::vector<std::string> zeilen;
    std::size_t anfang = 0;
    for (std::size_t ende; (ende = text.find('\n', anfang)) != std::string::npos;
         anfang = ende + 1) {
        zeilen.push_back(text.substr(anfang, ende - anfang));
    }
    return zeilen;
}

// --- wrong settings and options: status 2, a message, nothing on standard output ---

struct Fehlerfall {
    const char* Name;
    std::vector<std::string> Argumente;
    std::string Meldung; // with the line on what is allowed, for a setting

    friend void PrintTo(const Fehlerfall& f, std::ostream* os) { *os << f.Name; }
};

class FalscherAufruf : public testing::TestWithParam<Fehlerfall> {};

TEST_P(FalscherAufruf, StatusZweiMitMeldung) {
    const Fehlerfall& f = GetParam();
    const Lauf lauf = Starten(f.Argumente, "Klartext");
    EXPECT_EQ(lauf.Status, 2);
    EXPECT_EQ(lauf.Aus, "");
    EXPECT_EQ(lauf.Fehler, "dizuvo-text: " + f.Meldung + "\nHilfe: dizuvo-text --help\n");
}

const std::string Walzenlage =
    "Die Walzenlage ist NICHT korrekt!\n"
    "Erlaubt sind drei Ziffern 1 bis 5, die linke Walze zuerst, etwa 321.";
const std::string Ringe = "Die Ringstellung ist NICHT korrekt!\n"
                          "Erlaubt sind drei Buchstaben A bis Z, etwa AAA.";
const std::string Stecker =
    "Die Stecker sind NICHT korrekt!\n"
    "Erlaubt sind bis zu zehn Paare aus verschiedenen Buchstaben A bis Z, Leerzeichen nur "
    "zwischen den Paaren, etwa AV BS CG.";
const std::string Grund = "Die Grundstellung ist NICHT korrekt!\n"
                          "Erlaubt sind drei Buchstaben A bis Z, etwa AAA.";
const std::string Gruppengroesse = "Die Gruppengröße ist NICHT korrekt!\n"
                                   "Erlaubt ist eine ganze Zahl von 0 bis 1000000, etwa 5.";

INSTANTIATE_TEST_SUITE_P(
    Faelle, FalscherAufruf,
    testing::Values(
        Fehlerfall{"WalzenlageZuKurz", {"--walzenlage", "32"}, Walzenlage},
        Fehlerfall{"WalzenlageZuLang", {"--walzenlage", "3214"}, Walzenlage},
        // The window raises its range error here; the field is named instead.
        Fehlerfall{"WalzeSechs", {"--walzenlage", "361"}, Walzenlage},
        Fehlerfall{"WalzeNull", {"--walzenlage", "120"}, Walzenlage},
        Fehlerfall{"WalzenlageVorRingen", {"--walzenlage", "32", "--ringe", "A"}, Walzenlage},
        Fehlerfall{"RingeZuKurz", {"--ringe", "AB"}, Ringe},
        Fehlerfall{"RingeZuLang", {"--ringe", "ABCD"}, Ringe},
        Fehlerfall{"RingeVorWalze", {"--walzenlage", "361", "--ringe", "AB"}, Ringe},
        Fehlerfall{"SteckerUngerade", {"--stecker", "ABC"}, Stecker},
        Fehlerfall{"LueckeInEinemPaar", {"--stecker", "A BC D"}, Stecker},
        Fehlerfall{"SteckerDoppelt", {"--stecker", "ABAC"}, Stecker},
        Fehlerfall{"SteckerAufSichSelbst", {"--stecker", "AA"}, Stecker},
        Fehlerfall{"SteckerKeinBuchstabe", {"--stecker", "AB1C"}, Stecker},
        Fehlerfall{"ElfPaare", {"--stecker", "AB CD EF GH IJ KL MN OP QR ST UV"}, Stecker},
        Fehlerfall{"SteckerVorGrund", {"--stecker", "ABC", "--grund", "A"}, Stecker},
        Fehlerfall{"GrundZuKurz", {"--grund", "AA"}, Grund},
        Fehlerfall{"GrundLeer", {"--grund", ""}, Grund},
        Fehlerfall{"GrundZuLang", {"--grund", "AAAA"}, Grund},
        Fehlerfall{"GrundKeinBuchstabe", {"--grund", "A-A"}, Grund},
        Fehlerfall{"RingeAlsZahlen", {"--ringe", "010"}, Ringe},
        Fehlerfall{"RingOhneBuchstabe", {"--ringe", "A-A"}, Ringe},
        Fehlerfall{"ReflektorD",
                   {"--reflektor", "D"},
                   "Der Reflektor ist NICHT korrekt!\nErlaubt sind B und C."},
        Fehlerfall{"GruppenNegativ", {"--gruppen", "-1"}, Gruppengroesse},
        Fehlerfall{"GruppenKeineZahl", {"--gruppen", "5x"}, Gruppengroesse},
        Fehlerfall{"GruppenZuGross", {"--gruppen", "1000001"}, Gruppengroesse},
        Fehlerfall{"GruppenZwanzigStellen", {"--gruppen", "12345678901234567890"}, Gruppengroesse},
        Fehlerfall{"UnbekannteOption", {"--schnell"}, "Unbekannte Option: --schnell"},
        Fehlerfall{"OptionOhneWert",
                   {"--walzenlage"},
                   "Die Option --walzenlage braucht genau einen Wert."},
        Fehlerfall{"SpurMitGruppen",
                   {"--spur", "--gruppen", "3"},
                   "Die Optionen --spur und --gruppen schließen einander aus."},
        Fehlerfall{"LayoutMitGruppen",
                   {"--layout-behalten", "--gruppen", "0"},
                   "Die Optionen --layout-behalten und --gruppen schließen einander aus."}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- settings the window's Start accepts ---

struct Annahmefall {
    const char* Name;
    std::vector<std::string> Argumente;
    Einstellungen Wie; // as the window's fields would hold them

    friend void PrintTo(const Annahmefall& f, std::ostream* os) { *os << f.Name; }
};

class Angenommen : public testing::TestWithParam<Annahmefall> {};

TEST_P(Angenommen, VerschluesseltWieDasFenster) {
    const Annahmefall& f = GetParam();
    const std::string text = "Dizuvo prueft seine Einstellungen, Zeichen fuer Zeichen.";
    std::vector<std::string> argumente = f.Argumente;
    // Switches the grouping off, so that the output is one line and can be compared with the bare
    // letters of `Erwartet`.
    argumente.insert(argumente.end(), {"--gruppen", "0"});
    const Lauf lauf = Starten(argumente, text);
    EXPECT_EQ(lauf.Status, 0) << lauf.Fehler;
    EXPECT_EQ(lauf.Aus, Erwartet(f.Wie, text) + "\n");
    EXPECT_EQ(lauf.Fehler, "");
}

// The expected settings show what the program makes of its options: lower case becomes upper,
// blanks between plug pairs go, even the double one between CG and DL, and reflector c counts as
// 1. Of an option given twice the last value wins, so ADU replaces XYZ.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Angenommen,
    testing::Values(
        Annahmefall{"Vorgaben", {}, Vorgabe},
        Annahmefall{"AlleAngaben",
                    {"--walzenlage", "452", "--ringe", "XMV", "--stecker", "AZBYCXDWEV", "--grund",
                     "QZD", "--reflektor", "C"},
                    {"452", "XMV", "AZBYCXDWEV", "QZD", 1}},
        // Pasted into the window, 113 passes its Start.
        Annahmefall{"GleicheWalzeZweimal", {"--walzenlage", "113"}, {"113", "AAA", "", "AAA", 0}},
        Annahmefall{
            "Kleinbuchstaben",
            {"--ringe", "bul", "--stecker", "av bs cg", "--grund", "bla", "--reflektor", "c"},
            {"321", "BUL", "AVBSCG", "BLA", 1}},
        Annahmefall{"ZehnPaareMitLuecken",
                    {"--stecker", "AV BS CG  DL FU HZ IN KM OW RX"},
                    {"321", "AAA", "AVBSCGDLFUHZINKMOWRX", "AAA", 0}},
        Annahmefall{"LetzteAngabeGilt",
                    {"--grund", "XYZ", "--grund", "ADU"},
                    {"321", "AAA", "", "ADU", 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- the output's layout ---

struct Formfall {
    const char* Name;
    std::vector<std::string> Argumente;
    std::size_t Buchstaben;
    std::string Muster; // each x stands for the next output letter

    friend void PrintTo(const Formfall& f, std::ostream* os) { *os << f.Name; }
};

class Gruppen : public testing::TestWithParam<Formfall> {};

TEST_P(Gruppen, NachMuster) {
    const Formfall& f = GetParam();
    // Letters of both cases among other characters, which are dropped.
    std::string text;
    for (std::size_t i = 0; i < f.Buchstaben; ++i) {
        text += static_cast<char>((i % 2 ? 'a' : 'A') + i % 26);
        // Index 0 and each third one after it are followed by a comma, a line break and a digit,
        // the others by a blank: four letters give "A,\n1b C d,\n1". Line breaks of the input must
        // not show in the output.
        text += i % 3 ? " " : ",\n1";
    }
    const std::string buchstaben = Erwartet(Vorgabe, text);
    std::string erwartet = f.Muster;
    std::size_t n = 0;
    for (char& c : erwartet) {
        if (c == 'x') {
            // `at` throws when the pattern has more x than there are letters, which fails the test
            // instead of reading past the end. The check after the loop catches a pattern with too
            // few.
            c = buchstaben.at(n++);
        }
    }
    ASSERT_EQ(n, f.Buchstaben);
    const Lauf lauf = Starten(f.Argumente, text);
    EXPECT_EQ(lauf.Status, 0);
    EXPECT_EQ(lauf.Aus, erwartet);
}

const std::string ZehnGruppen = "xxxxx xxxxx xxxxx xxxxx xxxxx xxxxx xxxxx xxxxx xxxxx xxxxx\n";

// A line ends after ten groups, not after a number of letters: with groups of 1, eleven letters
// give ten on the first line and one on the second. Exactly 50 letters end with one line break and
// no empty line, 51 open a new line. Without letters nothing is written, not even a line break.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Gruppen,
    testing::Values(Formfall{"Fuenfer", {}, 12, "xxxxx xxxxx xx\n"},
                    Formfall{"VolleZeile", {}, 50, ZehnGruppen},
                    Formfall{"EinBuchstabeInNeuerZeile", {}, 51, ZehnGruppen + "x\n"},
                    Formfall{"ZweiZeilen", {}, 100, ZehnGruppen + ZehnGruppen},
                    Formfall{"Dreier", {"--gruppen", "3"}, 7, "xxx xxx x\n"},
                    Formfall{"Einer", {"--gruppen", "1"}, 11, "x x x x x x x x x x\nx\n"},
                    Formfall{"Ungebrochen", {"--gruppen", "0"}, 13, "xxxxxxxxxxxxx\n"},
                    Formfall{"OhneBuchstaben", {}, 0, ""},
                    Formfall{"UngebrochenOhneBuchstaben", {"--gruppen", "0"}, 0, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LayoutBehalten, NurBuchstabenWerdenErsetzt) {
    // The length is given because the text holds a zero byte, at which a plain C string would end;
    // 31 counts the bytes without the closing zero.
    const std::string text("Hallo, Welt!\n\tZeile 2 \0\xff\xc3\x28 ende", 31);
    std::string erwartet = text;
    const std::string buchstaben = Erwartet(Vorgabe, text);
    std::size_t n = 0;
    for (char& c : erwartet) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            // The output letter goes in as it is, so lower case in the input isn't restored. `n`
            // counts letters only: the W of Welt is the sixth letter and takes index 5.
            c = buchstaben[n++];
        }
    }
    const Lauf lauf = Starten({"--layout-behalten"}, text);
    EXPECT_EQ(lauf.Status, 0);
    EXPECT_EQ(lauf.Aus, erwartet);
}

// --- input: standard input, files in order, any bytes ---

TEST(Eingabe, DateienUndStandardeingabeDerReiheNach) {
    const std::string a = Datei("a", "Erster Teil,\n");
    const std::string b = Datei("b", "dritter Teil");
    const Lauf lauf = Starten({"--gruppen", "0", a, "-", b}, "zweiter Teil");
    EXPECT_EQ(lauf.Status, 0);
    // One machine for all inputs: the rotors go on from one file to the next.
    EXPECT_EQ(lauf.Aus, Erwartet(Vorgabe, "ErsterTeilzweiterTeildritterTeil") + "\n");
}

// After "--" every argument is a file, even one that looks like an option.
TEST(Eingabe, NachZweiStrichenNurDateien) {
    const std::string verzeichnis = testing::TempDir() + "dizuvo_text_striche";
    mkdir(verzeichnis.c_str(), 0755);
    const std::string alt = std::filesystem::current_path();
    // The file has to be reachable by its bare name, since with a path in front the argument would
    // no longer begin with a dash. The started program inherits the current directory.
    std::filesystem::current_path(verzeichnis);
    std::ofstream("-x") << "Strich";
    // A single dash after "--" still means standard input. `--grund` after "--" is a missing file
    // and gives status 1, whereas -x without "--" is an unknown option and gives 2.
    const struct {
        std::vector<std::string> Argumente;
        int Status;
        std::string Aus;
        std::string Fehler;
    } faelle[] = {
        {{"--gruppen", "0", "--", "-x"}, 0, Erwartet(Vorgabe, "Strich") + "\n", ""},
        {{"--gruppen", "0", "--", "-x", "-"}, 0, Erwartet(Vorgabe, "StrichEingabe") + "\n", ""},
        {{"--", "--grund"}, 1, "", "dizuvo-text: --grund: Datei oder Verzeichnis nicht gefunden\n"},
        {{"-x"}, 2, "", "dizuvo-text: Unbekannte Option: -x\nHilfe: dizuvo-text --help\n"},
    };
    for (const auto& f : faelle) {
        const Lauf lauf = Starten(f.Argumente, "Eingabe");
        EXPECT_EQ(lauf.Status, f.Status) << f.Argumente.back();
        EXPECT_EQ(lauf.Aus, f.Aus) << f.Argumente.back();
        EXPECT_EQ(lauf.Fehler, f.Fehler) << f.Argumente.back();
    }
    // The current directory belongs to the whole process, so it is put back for later tests. The
    // loop checks with EXPECT, which carries on after a failure and so reaches this line.
    std::filesystem::current_path(alt);
}

// At a terminal one Ctrl+D at the start of a line ends the input, also for a second "-".
TEST(Eingabe, EinmalStrgDAmTerminal) {
    // Byte 4 is Ctrl+D. At the start of a line the terminal turns it into a read of zero bytes,
    // the end of input. A program that needed a second one would keep waiting and fail through the
    // time limit in `StartenAmTerminal`.
    const Lauf einmal = StartenAmTerminal({"--gruppen", "0"}, "Geheime Nachricht\n\x04");
    EXPECT_EQ(einmal.Status, 0) << einmal.Fehler;
    EXPECT_EQ(einmal.Aus, Erwartet(Vorgabe, "GeheimeNachricht") + "\n");
    const Lauf zweimal =
        StartenAmTerminal({"--gruppen", "0", "-", "-"}, "erster\n\x04zweiter\n\x04");
    EXPECT_EQ(zweimal.Status, 0) << zweimal.Fehler;
    EXPECT_EQ(zweimal.Aus, Erwartet(Vorgabe, "ersterzweiter") + "\n");
}

TEST(Eingabe, JedesByteIstNurEinZeichen) {
    std::string text;
    for (int runde = 0; runde < 3; ++runde) {
        // Three rounds over the 256 values hold 3 x 52 = 156 letters; the bytes added below hold
        // none. Zero and Ctrl+D are plain data here, since the input comes from a file and not
        // from a terminal.
        for (int b = 0; b < 256; ++b) {
            text += static_cast<char>(b);
        }
    }
    text += "\xc3\x28\xa0\xa1\xf0\x28\x8c\x28"; // no valid UTF-8
    const Lauf lauf = Starten({"--gruppen", "0"}, text);
    EXPECT_EQ(lauf.Status, 0);
    EXPECT_EQ(lauf.Aus, Erwartet(Vorgabe, text) + "\n");
}

// Fixed buffers: a long input without a line break needs no more memory than a short one.
TEST(Eingabe, SpeicherWaechstNichtMitDerEingabe) {
    const long klein = GroessterSpeicher({}, 1);
    const long gross = GroessterSpeicher({}, 64);
    // Peak memory in KiB: 64 times the input may cost at most 1 MiB more, which leaves room for
    // scatter between runs but not for keeping the input.
    EXPECT_LE(gross, klein + 1024) << klein << " KiB bei 1 MiB, " << gross << " KiB bei 64 MiB";
}

// --- the window's displays ---

TEST(Anzeige, SiebenZeilenVorDemText) {
    const Lauf lauf = Starten({"--anzeige", "--reflektor", "C"}, "abc");
    ASSERT_EQ(lauf.Status, 0);
    dizuvo::Zustand z;
    // The displays are taken from a machine that hasn't coded a letter yet, as the program prints
    // them before the text. `Erwartet` works on its own machine and doesn't move this one.
    dizuvo::Einrichten(z, {"321", "AAA", "", "AAA", 1});
    std::vector<std::string> erwartet;
    for (const std::string& zeile : dizuvo::Anzeige(z)) {
        erwartet.push_back(zeile);
    }
    erwartet.push_back(Erwartet({"321", "AAA", "", "AAA", 1}, "abc"));
    EXPECT_EQ(Zeilen(lauf.Aus), erwartet);
}

TEST(Spur, EineZeileJeBuchstabe) {
    const Lauf lauf = Starten({"--spur"}, "a, b");
    ASSERT_EQ(lauf.Status, 0);
    const std::vector<std::string> zeilen = Zeilen(lauf.Aus);
    ASSERT_EQ(zeilen.size(), 2u);
    // The row shows the window after the step, AAB from the start AAA. Letters count from 0, so
    // the numbers begin with 0 for A and end with 5 for F.
    EXPECT_EQ(zeilen[0], "AAB A F   0 -->  0  9  1  3  7  3  2  5 -->  5");
    // The second letter's result depends on the step made for the first, so both are coded and the
    // first is cut off.
    EXPECT_EQ(zeilen[1].substr(0, 8), "AAC B " + Erwartet(Vorgabe, "AB").substr(1) + " ");
    // Eight characters hold window, input and output letter with their blanks. Ten numbers of
    // three characters and two arrows of four follow: 30 + 8 = 38.
    EXPECT_EQ(zeilen[1].size(), 8u + 38u);
}

// The window letters after the last letter are the start position to go on from.
TEST(Spur, NachrichtFortsetzen) {
    const std::vector<std::string> einstellung = {"--walzenlage", "123", "--grund", "ADS"};
    const Lauf erster = Starten(
        [&] {
            auto a = einstellung;
            a.push_back("--spur");
            return a;
        }(),
        "ERSTERTEIL");
    ASSERT_EQ(erster.Status, 0);
    const std::string fenster = Zeilen(erster.Aus).back().substr(0, 3);
    const Lauf zweiter =
        Starten({"--walzenlage", "123", "--grund", fenster, "--gruppen", "0"}, "zweiterteil");
    const Lauf ganz = Starten(
        [&] {
            auto a = einstellung;
            a.insert(a.end(), {"--gruppen", "0"});
            return a;
        }(),
        "ERSTERTEILzweiterteil");
    EXPECT_EQ(ganz.Aus.substr(10), zweiter.Aus);
}

// Longer than the read and the output buffers, from a pipe, which hands over pieces of any
// size, and from a file, read in whole buffers: groups, lines and the placed characters go
// on across every boundary.
TEST(Eingabe, UeberDiePuffergrenzenHinweg) {
    std::string text;
    std::uint32_t x = 12345;
    while (text.size() < (3u << 20) + 7) {
        x = x * 1103515245u + 12345u;
        const std::uint32_t r = x >> 16;
        // Mostly stretches of letters, now and then a blank, a line break or another byte.
        text += r % 16 == 0  ? (r % 3 == 0 ? '\n' : static_cast<char>(r >> 8))
                : r % 9 == 0 ? ' '
                             : static_cast<char>((r & 0x100 ? 'a' : 'A') + r % 26);
    }
    const std::string buchstaben = Erwartet(Vorgabe, text);
    const auto gruppiert = [&](std::size_t gruppe) {
        std::string aus;
        for (std::size_t i = 0; i < buchstaben.size(); ++i) {
            if (i > 0 && i % gruppe == 0) {
                aus += i % (10 * gruppe) == 0 ? '\n' : ' ';
            }
            aus += buchstaben[i];
        }
        return aus + '\n';
    };
    const std::string datei = Datei("gross", text);
    const struct {
        std::vector<std::string> Argumente;
        std::string Aus;
    } faelle[] = {
        {{}, gruppiert(5)},
        {{"--gruppen", "7"}, gruppiert(7)},
        {{"--gruppen", "0"}, buchstaben + '\n'},
        {{"--layout-behalten"}, MitLayout(text)},
    };
    for (const auto& f : faelle) {
        for (const bool ausDatei : {false, true}) {
            std::vector<std::string> argumente = f.Argumente;
            if (ausDatei) {
                argumente.push_back(datei);
            }
            const Lauf lauf = Starten(argumente, ausDatei ? std::string_view() : text);
            const std::string wie = (argumente.empty() ? "--gruppen 5" : argumente[0]) +
                                    (ausDatei ? " aus der Datei" : " aus der Pipe");
            EXPECT_EQ(lauf.Status, 0) << wie;
            // Whole strings would print megabytes on a failure.
            EXPECT_TRUE(lauf.Aus == f.Aus)
                << wie << ": " << lauf.Aus.size() << " statt " << f.Aus.size() << " Bytes";
        }
    }
}

// --- umlauts: not keyed, and said so once on standard error ---

struct Umlautfall {
    const char* Name;
    std::string Text;
    std::size_t Anzahl;

    friend void PrintTo(const Umlautfall& f, std::ostream* os) { *os << f.Name; }
};

class Umlaute : public testing::TestWithParam<Umlautfall> {};

TEST_P(Umlaute, GezaehltUndNichtGetastet) {
    const Umlautfall& f = GetParam();
    const std::string getastet = Erwartet(Vorgabe, f.Text);
    const std::string anzahl =
        "dizuvo-text: " + std::to_string(f.Anzahl) + (f.Anzahl == 1 ? " Umlaut " : " Umlaute ");
    const std::string hinweis =
        "; im Funkverkehr schreibt man Ä als AE, Ö als OE, Ü als UE und ß als SS.\n";
    const struct {
        std::vector<std::string> Argumente;
        std::string Aus;
        std::string Was;
    } formen[] = {
        {{"--gruppen", "0"}, getastet.empty() ? "" : getastet + "\n", "übersprungen"},
        {{"--layout-behalten"}, MitLayout(f.Text), "unverschlüsselt stehen gelassen"},
    };
    for (const auto& form : formen) {
        const Lauf lauf = Starten(form.Argumente, f.Text);
        EXPECT_EQ(lauf.Status, 0) << form.Argumente[0];
        EXPECT_EQ(lauf.Aus, form.Aus) << form.Argumente[0];
        EXPECT_EQ(lauf.Fehler, f.Anzahl == 0 ? "" : anzahl + form.Was + hinweis)
            << form.Argumente[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Umlaute,
    testing::Values(
        Umlautfall{"Utf8", "frühen Grüße: ÄÖÜ äöü ß", 10}, Umlautfall{"Einer", "Tür", 1},
        Umlautfall{"Latin1",
                   "fr\xfchen Gr\xfc\xdf"
                   "e: \xc4\xd6\xdc \xe4\xf6\xfc \xdf",
                   10},
        Umlautfall{"Latin1AmEnde", "Ma\xdf", 1},
        Umlautfall{"Latin1VorZiffern", std::string("\xc4") + "1 \xdf.", 2},
        // Lead bytes of other UTF-8 characters, whose Latin-1 reading is an umlaut.
        Umlautfall{"AndereZeichen", "Āġ Ԁ ߀ 一 é Ã ÿ \xc3\x28", 0},
        Umlautfall{"NurBuchstaben", "Fuenf Gruesse", 0},
        // Both bytes of one umlaut on either side of a 64-byte and of a 64 KiB boundary.
        Umlautfall{"UeberStreifengrenze", std::string(63, 'a') + "ü" + std::string(63, 'b'), 1},
        Umlautfall{"UeberBlockgrenze", std::string(65535, 'a') + "üß", 2},
        Umlautfall{"Latin1UeberBlockgrenze", std::string(65535, 'a') + "\xc4" + "a", 1}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- files that cannot be read, output that cannot be written: status 1 ---

struct Dateifall {
    const char* Name;
    // Called inside the test and not when the table is built, so files appear only for cases that
    // run. An empty path means that the case can't be set up and is skipped.
    std::string (*Anlegen)(); // the path to read, made for the test
    std::string Ursache;

    friend void PrintTo(const Dateifall& f, std::ostream* os) { *os << f.Name; }
};

class Unlesbar : public testing::TestWithParam<Dateifall> {};

TEST_P(Unlesbar, MeldungUndGueltigeAusgabeBisDahin) {
    const Dateifall& f = GetParam();
    const std::string pfad = f.Anlegen();
    if (pfad.empty()) {
        GTEST_SKIP() << "root liest jede Datei";
    }
    const std::string vorher = Datei("vorher", "Bis hierher gilt alles");
    const std::string nachher = Datei("nachher", "Nie gelesen");
    // The unreadable path stands in the middle: the letters of the first file must still come out,
    // closed with a line break, and the third file must not be read after the error.
    const Lauf lauf = Starten({vorher, pfad, nachher});
    EXPECT_EQ(lauf.Status, 1);
    EXPECT_EQ(lauf.Fehler, "dizuvo-text: " + pfad + ": " + f.Ursache + "\n");
    const std::string b = Erwartet(Vorgabe, "Bis hierher gilt alles");
    EXPECT_EQ(lauf.Aus, b.substr(0, 5) + ' ' + b.substr(5, 5) + ' ' + b.substr(10, 5) + ' ' +
                            b.substr(15, 4) + "\n");
}

// The cases fail at different points: on Linux a directory can be opened for reading and fails
// only at the read, while the others fail at opening. The 300 characters exceed the 255 bytes that
// common file systems allow for a name. The two links point at each other, so resolving either
// would never end.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Unlesbar,
    testing::Values(
        Dateifall{"Fehlt", [] { return testing::TempDir() + "gibt_es_nicht.txt"; },
                  "Datei oder Verzeichnis nicht gefunden"},
        Dateifall{"Verzeichnis", [] { return testing::TempDir(); }, "Ist ein Verzeichnis"},
        Dateifall{"OhneLeserecht",
                  [] {
                      const std::string pfad = Datei("gesperrt", "geheim");
                      chmod(pfad.c_str(), 0);
                      return geteuid() == 0 ? std::string() : pfad;
                  },
                  "Zugriff verweigert"},
        Dateifall{"DateiAlsVerzeichnis", [] { return Datei("datei", "") + "/text"; },
                  "Ist kein Verzeichnis"},
        Dateifall{"NameZuLang", [] { return testing::TempDir() + std::string(300, 'n'); },
                  "Der Dateiname ist zu lang"},
        Dateifall{"Schleife",
                  [] {
                      const std::string a = Datei("schleife_a", "");
                      const std::string b = Datei("schleife_b", "");
                      std::remove(a.c_str());
                      std::remove(b.c_str());
                      symlink(b.c_str(), a.c_str());
                      symlink(a.c_str(), b.c_str());
                      return a;
                  },
                  "Zu viele Ebenen symbolischer Verknüpfungen"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Short output fails at the end, long output while the input is still being read; either
// way the message comes once and nothing more is tried. Help and version are output too.
TEST(Ausgabe, VolleAusgabeIstStatusEins) {
    const std::string voll = "dizuvo-text: Standardausgabe: Kein Platz mehr auf dem Gerät\n";
    for (const std::size_t laenge : {30, 3 << 20}) {
        const Lauf lauf = Starten({}, std::string(laenge, 'x'), "/dev/full");
        EXPECT_EQ(lauf.Status, 1) << laenge;
        EXPECT_EQ(lauf.Fehler, voll) << laenge;
    }
    for (const char* option : {"--help", "--version"}) {
        const Lauf lauf = Starten({option}, "", "/dev/full");
        EXPECT_EQ(lauf.Status, 1) << option;
        EXPECT_EQ(lauf.Fehler, voll) << option;
    }
}

TEST(Ausgabe, GeschlosseneAusgabeIstStatusEins) {
    // The first entry is a file to encode, not an option. Opening takes the lowest free
    // descriptor, so with standard output closed an input file can land on number 1, and the error
    // must be reported all the same.
    for (const std::string& option :
         {Datei("text", "Klartext"), std::string("--help"), std::string("--version")}) {
        const Lauf lauf = StartenOhneAusgabe({option});
        EXPECT_EQ(lauf.Status, 1) << option;
        EXPECT_EQ(lauf.Fehler, "dizuvo-text: Standardausgabe: Die Datei ist nicht geöffnet\n")
            << option;
    }
}

// --- help and version ---

TEST(Aufruf, VersionUndHilfe) {
    const Lauf version = Starten({"--version"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Aus, "dizuvo-text 2.5.1\n");
    const Lauf hilfe = Starten({"--help"});
    EXPECT_EQ(hilfe.Status, 0);
    EXPECT_NE(hilfe.Aus.find("Aufruf: dizuvo-text [OPTIONEN] [DATEI...]"), std::string::npos);
    for (const char* option : {"--walzenlage", "--ringe", "--stecker", "--grund", "--reflektor",
                               "--gruppen", "--layout-behalten", "--anzeige", "--spur"}) {
        EXPECT_NE(hilfe.Aus.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(hilfe.Fehler, "");
    // Within 79 columns of a terminal, no blank line at the end.
    for (const std::string& zeile : Zeilen(hilfe.Aus)) {
        // Counts characters, not bytes: in UTF-8 the bytes after the first of a character have the
        // form 10xxxxxx and are left out, so ö, two bytes long, counts as one column.
        const auto spalten = std::count_if(zeile.begin(), zeile.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        });
        EXPECT_LE(spalten, 79) << zeile;
    }
    // The help ends with the letter e and one line break; a blank line at the end would give two
    // breaks here. A last word with another ending needs this line changed too.
    EXPECT_EQ(hilfe.Aus.substr(hilfe.Aus.size() - 2), "e\n");
}

} // namespace
