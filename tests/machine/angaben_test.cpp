/*
 * Checks how settings written by hand become a machine and how a machine's settings are written
 * back. A table of cases goes through Aufbauen, which either builds the machine the window's
 * fields would give or names the first wrong setting and leaves the state alone. The message and
 * hint for each kind of wrong setting have a test of their own. The last tests close the circle: a
 * machine that has already keyed text passes through Ablesen and Aufbauen, and the copy must go on
 * exactly like it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "angaben.h"
#include "einrichtung.h"
#include "testhilfen.h"
#include "zustand.h"

namespace dizuvo {
namespace {

// --- settings as written: a machine, or the first wrong setting ---

struct Lesefall {
    // Becomes part of the test's name, so it must be unique within the table and hold only letters
    // and digits.
    const char* Name;
    Angaben Geschrieben;
    std::optional<Angabe> Falsch; // the setting refused, or nothing
    Einstellungen Wie{};          // on success: the window's fields that give the same machine

    // GoogleTest finds this by argument-dependent lookup and prints the name; without it a failure
    // would show the raw bytes of the struct.
    friend void PrintTo(const Lesefall& f, std::ostream* os) { *os << f.Name; }
};

// The order is that of the fields of Angaben. Four of the five parameters are plain text in any
// state, so a swapped pair compiles and only shows as a wrong result.
Angaben Mit(std::string walzenlage, std::string ringe, std::string stecker, std::string grund,
            std::string reflektor) {
    return {walzenlage, ringe, stecker, grund, reflektor};
}

class Lesen : public testing::TestWithParam<Lesefall> {};

TEST_P(Lesen, MaschineOderErsteFalscheAngabe) {
    const Lesefall& f = GetParam();
    Zustand z;
    z.Stellung1 = 7; // a failed reading leaves the state as it was
    const Zustand vorher = z;
    const std::optional<Fehlangabe> ergebnis = Aufbauen(z, f.Geschrieben);
    // The ASSERT in each branch ends the test before an empty result could be read.
    if (f.Falsch) {
        ASSERT_TRUE(ergebnis.has_value());
        EXPECT_EQ(ergebnis->Wo, *f.Falsch);
        EXPECT_EQ(z, vorher);
    } else {
        // The streamed part is evaluated only on failure, when there is a value to read.
        ASSERT_FALSE(ergebnis.has_value()) << ergebnis->Meldung;
        // This also shows that a success overwrites the 7 set above: the default start AAA gives
        // position 0.
        EXPECT_EQ(z, Eingerichtet(f.Wie));
    }
}

// Short forms for the column of the table that names the refused setting.
constexpr auto W = Angabe::Walzenlage;
constexpr auto R = Angabe::Ringe;
constexpr auto S = Angabe::Stecker;
constexpr auto G = Angabe::Grund;
constexpr auto U = Angabe::Reflektor;

// Cases with several wrong settings fix the order of the checks: length of the rotor order, rings,
// reflector, rotor digits, plugs, start. So "361" with rings "AB" is refused for the rings, "361"
// with reflector "D" for the reflector, and "361" alone for the rotor order. Spaces count only
// between pairs: "A BC D" has an even number of letters and still fails.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Lesen,
    testing::Values(Lesefall{"Vorgaben", Angaben{}, std::nullopt, Grundeinstellung},
                    Lesefall{"AlleAngaben",
                             Mit("452", "XMV", "AZBYCXDWEV", "QZD", "C"),
                             std::nullopt,
                             {"452", "XMV", "AZBYCXDWEV", "QZD", 1}},
                    Lesefall{"KleinWieGross",
                             Mit("245", "bul", "av bs cg", "bLa", "c"),
                             std::nullopt,
                             {"245", "BUL", "AVBSCG", "BLA", 1}},
                    Lesefall{"ZehnPaareMitLuecken",
                             Mit("321", "AAA", " AV BS CG  DL FU HZ IN KM OW RX ", "AAA", "B"),
                             std::nullopt,
                             {"321", "AAA", "AVBSCGDLFUHZINKMOWRX", "AAA", 0}},
                    Lesefall{"GleicheWalzeZweimal",
                             Mit("113", "AAA", "", "AAA", "B"),
                             std::nullopt,
                             {"113", "AAA", "", "AAA", 0}},
                    Lesefall{"WalzenlageZuKurz", Mit("32", "A", "ABC", "A", "D"), W},
                    Lesefall{"WalzenlageZuLang", Mit("3214", "AAA", "", "AAA", "B"), W},
                    Lesefall{"WalzeSechs", Mit("361", "AAA", "", "AAA", "B"), W},
                    Lesefall{"WalzeNull", Mit("120", "AAA", "", "AAA", "B"), W},
                    Lesefall{"RingeZuKurz", Mit("361", "AB", "", "AAA", "B"), R},
                    Lesefall{"RingeZuLang", Mit("321", "ABCD", "", "AAA", "B"), R},
                    Lesefall{"RingeAlsZahlen", Mit("321", "010", "", "AAA", "B"), R},
                    Lesefall{"RingOhneBuchstabe", Mit("321", "A-A", "", "AAA", "B"), R},
                    Lesefall{"ReflektorVorWalzen", Mit("361", "AAA", "", "AAA", "D"), U},
                    Lesefall{"ReflektorLeer", Mit("321", "AAA", "", "AAA", ""), U},
                    Lesefall{"ReflektorMitName", Mit("321", "AAA", "", "AAA", "UKW B"), U},
                    Lesefall{"SteckerUngerade", Mit("321", "AAA", "ABC", "A", "B"), S},
                    Lesefall{"LueckeInEinemPaar", Mit("321", "AAA", "A BC D", "AAA", "B"), S},
                    Lesefall{"SteckerDoppelt", Mit("321", "AAA", "AB AC", "AAA", "B"), S},
                    Lesefall{"SteckerAufSichSelbst", Mit("321", "AAA", "AA", "AAA", "B"), S},
                    Lesefall{"SteckerKeinBuchstabe", Mit("321", "AAA", "AB1C", "AAA", "B"), S},
                    Lesefall{"SteckerMitKomma", Mit("321", "AAA", "AB,CD", "AAA", "B"), S},
                    Lesefall{"ElfPaare",
                             Mit("321", "AAA", "AB CD EF GH IJ KL MN OP QR ST UV", "AAA", "B"), S},
                    Lesefall{"GrundLeer", Mit("321", "AAA", "", "", "B"), G},
                    Lesefall{"GrundZuKurz", Mit("321", "AAA", "", "AA", "B"), G},
                    Lesefall{"GrundZuLang", Mit("321", "AAA", "", "AAAA", "B"), G},
                    Lesefall{"GrundKeinBuchstabe", Mit("321", "AAA", "", "A-A", "B"), G}),
    [](const auto& info) { return std::string(info.param.Name); });

// Each case has a single wrong setting, so the order of the checks plays no part here. The
// reflector has a message of its own, although a set-up from the window's fields takes any number
// for it.
TEST(Fehlangabe, MeldungDesFenstersUndWasErlaubtIst) {
    const struct {
        Angaben Geschrieben;
        const char* Meldung;
        const char* Erlaubt;
    } faelle[] = {
        {Mit("32", "AAA", "", "AAA", "B"), "Die Walzenlage ist NICHT korrekt!",
         "Erlaubt sind drei Ziffern 1 bis 5, die linke Walze zuerst, etwa 321."},
        {Mit("321", "A", "", "AAA", "B"), "Die Ringstellung ist NICHT korrekt!",
         "Erlaubt sind drei Buchstaben A bis Z, etwa AAA."},
        {Mit("321", "AAA", "A", "AAA", "B"), "Die Stecker sind NICHT korrekt!",
         "Erlaubt sind bis zu zehn Paare aus verschiedenen Buchstaben A bis Z, Leerzeichen nur "
         "zwischen den Paaren, etwa AV BS CG."},
        {Mit("321", "AAA", "", "A", "B"), "Die Grundstellung ist NICHT korrekt!",
         "Erlaubt sind drei Buchstaben A bis Z, etwa AAA."},
        {Mit("321", "AAA", "", "AAA", "A"), "Der Reflektor ist NICHT korrekt!",
         "Erlaubt sind B und C."},
    };
    for (const auto& f : faelle) {
        Zustand z;
        const auto ergebnis = Aufbauen(z, f.Geschrieben);
        // Ends the test at the first case that is accepted, since the next lines read the result.
        ASSERT_TRUE(ergebnis.has_value()) << f.Meldung;
        EXPECT_EQ(ergebnis->Meldung, f.Meldung);
        EXPECT_EQ(ergebnis->Erlaubt, f.Erlaubt);
    }
}

// --- writing settings back ---

TEST(Optionen, SchreibtAlleFuenfInGrossbuchstaben) {
    // An empty plugboard is written as a pair of quotes, so that the option keeps a value.
    EXPECT_EQ(Optionen(Angaben{}),
              "--walzenlage 321 --ringe AAA --stecker \"\" --grund AAA --reflektor B");
    // Lower case is raised, and the leading and double spaces shrink to one space between pairs.
    EXPECT_EQ(Optionen(Mit("245", "bul", " av bs  cg", "bla", "c")),
              "--walzenlage 245 --ringe BUL --stecker \"AV BS CG\" --grund BLA --reflektor C");
    // Pairs written without gaps come out separated, the same form as above.
    EXPECT_EQ(Optionen(Mit("245", "BUL", "AVBS", "BLA", "C")),
              "--walzenlage 245 --ringe BUL --stecker \"AV BS\" --grund BLA --reflektor C");
}

// A machine read back, after some keying, sets up one that goes on from where it stands.
TEST(Ablesen, BautDieMaschineWieder) {
    Zustand z;
    // The pairs are given from last to first, because the machine keeps a table and not their
    // order; Ablesen must list them by their lower letter, from AV to RX.
    ASSERT_FALSE(Aufbauen(z, Mit("452", "xmv", "rx ow km in hz fu dl cg bs av", "qzd", "c")));
    Tippen(z, "DIZUVOGEHTWEITER");
    const Angaben abgelesen = Ablesen(z);
    EXPECT_EQ(abgelesen.Walzenlage, "452");
    EXPECT_EQ(abgelesen.Ringe, "XMV");
    EXPECT_EQ(abgelesen.Stecker, "AV BS CG DL FU HZ IN KM OW RX");
    // The start read back is where the rotors stand after sixteen letters, not the QZD they began
    // with.
    EXPECT_EQ(abgelesen.Grund, Stellungen(z));
    EXPECT_EQ(abgelesen.Reflektor, "C");

    Zustand wieder;
    ASSERT_FALSE(Aufbauen(wieder, abgelesen));
    // Outputs are compared and not states, because keying may also have changed Zeichen in z.
    EXPECT_EQ(Tippen(wieder, "NACHRICHT"), Tippen(z, "NACHRICHT"));
    EXPECT_EQ(Ablesen(Eingerichtet(Grundeinstellung)).Reflektor, "B");
    EXPECT_EQ(Ablesen(Eingerichtet(Grundeinstellung)).Stecker, "");
}

TEST(Ablesen, NichtEingerichtetIstBereichsfehler) {
    EXPECT_THROW(Ablesen(Zustand{}), Bereichsfehler);
    // A set-up from the window's fields accepts a ring that is no letter and stores -1 for it. No
    // letter can be written for -1, so Ablesen has to raise the error.
    Zustand ringLeer = Eingerichtet({"321", "A-A", "", "AAA", 0});
    EXPECT_THROW(Ablesen(ringLeer), Bereichsfehler);
}

} // namespace
} // namespace dizuvo
