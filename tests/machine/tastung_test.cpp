#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "einrichtung.h"
#include "tastung.h"
#include "testhilfen.h"
#include "zustand.h"

namespace dizuvo {
namespace {

// The letters of Walzenlage, Grund and Fenster run from the left rotor to the right one, which
// steps on each keying. The number of entries in Fenster sets how many keyings a case makes, so an
// empty list would check only the set-up.
struct Schrittfall {
    const char* Name;
    std::string_view Walzenlage;
    std::string_view Grund;
    std::vector<std::string_view> Fenster; // window letters after each keying

    // GoogleTest finds this overload by argument-dependent lookup; without it the parameter would
    // be printed as a dump of its raw bytes.
    friend void PrintTo(const Schrittfall& fall, std::ostream* os) { *os << fall.Name; }
};

class Schalten : public testing::TestWithParam<Schrittfall> {};

TEST_P(Schalten, FensterNachJederTastung) {
    const Schrittfall& fall = GetParam();
    Zustand z = Eingerichtet({fall.Walzenlage, "AAA", "", fall.Grund, 0});
    // The machine is carried from one round to the next, so each expected window builds on the one
    // before. The window reported by the keying and the positions left in the state are compared
    // separately, as one could be wrong without the other.
    for (const std::string_view erwartet : fall.Fenster) {
        const Tastung t = Codieren(z, 'A');
        EXPECT_EQ(Fenster(t), erwartet);
        EXPECT_EQ(Stellungen(z), erwartet);
    }
}

// In "123" the middle rotor 2 has its notch at E and the right rotor 3 at V. From ADU the first
// keying gives ADV; V then carries the middle rotor to E (AEW); E makes the middle rotor step
// again and take the left one along (BFX). From AEV both reasons to move the middle rotor apply at
// once, yet it advances one position only, to BFW. The lambda turns Name into part of the test
// name, so names must be unique within the suite and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Schalten,
    testing::Values(Schrittfall{"Doppelschritt", "123", "ADU", {"ADV", "AEW", "BFX", "BFY"}},
                    Schrittfall{"RechteWalzeAnKerbe", "321", "AAQ", {"ABR"}},
                    Schrittfall{"MittlereWalzeAnKerbe", "123", "AEA", {"BFB"}},
                    Schrittfall{"BeideAnKerbe", "123", "AEV", {"BFW"}},
                    Schrittfall{"RechteWalzeUeberZ", "125", "AAZ", {"ABA"}},
                    Schrittfall{"ZIstNichtKerbeVonWalze3", "123", "AAZ", {"AAA"}},
                    Schrittfall{"LinkeKerbeOhneWirkung", "123", "QAA", {"QAB"}},
                    Schrittfall{"ErsteTastung", "321", "AAA", {"AAB"}},
                    Schrittfall{"LinkeWalzeUeberZ", "123", "ZEA", {"AFB"}},
                    Schrittfall{"AlleDreiUeberZ", "155", "ZZZ", {"AAA"}},
                    Schrittfall{"GleicheWalzeBeideAnKerbe", "155", "AZZ", {"BAA", "BAB"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The double step costs the middle rotor one position per turn, so the positions repeat after
// 26 * 25 * 26 keyings rather than 26 * 26 * 26.
TEST(Schaltperiode, KehrtNachSechzehntausendneunhundertTastungenZurueck) {
    for (const std::string_view walzenlage : {"123", "452"}) {
        Zustand z = Eingerichtet({walzenlage, "AAA", "", "AAA", 0});
        int tastungen = 0;
        // The start is already 0/0/0, so the condition may only be tested after a keying. The
        // bound of 20000 lies above the expected 16900 and ends the loop if the positions never
        // return; the comparison below then fails.
        do {
            Codieren(z, 'A');
            ++tastungen;
        } while ((z.Stellung1 != 0 || z.Stellung2 != 0 || z.Stellung3 != 0) && tastungen < 20000);
        EXPECT_EQ(tastungen, 26 * 25 * 26) << walzenlage;
    }
}

struct Textfall {
    const char* Name;
    Einstellungen E;
    std::string_view Eingabe;
    std::string_view Ausgabe;
    std::string_view Fenster; // after the last letter

    friend void PrintTo(const Textfall& fall, std::ostream* os) { *os << fall.Name; }
};

class Verschluesseln : public testing::TestWithParam<Textfall> {};

TEST_P(Verschluesseln, BekannteAusgabe) {
    const Textfall& fall = GetParam();
    Zustand z = Eingerichtet(fall.E);
    EXPECT_EQ(Tippen(z, fall.Eingabe), fall.Ausgabe);
    EXPECT_EQ(Stellungen(z), fall.Fenster);
}

// The windows can be checked by counting: 24 letters from QZD take the right rotor from 3 to 27,
// which wraps to 1, or B. The first keying also moves the other two rotors, since the middle rotor
// 5 stands at its notch Z, and the second carries the middle one from A to B, giving RBB.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Verschluesseln,
    testing::Values(
        Textfall{"OhneSteckerUndRinge", {"123", "AAA", "", "AAA", 0}, "AAAAA", "BDZGO", "AAF"},
        Textfall{"RingeSteckerReflektorC",
                 {"452", "XMV", "AZBYCXDWEV", "QZD", 1},
                 "DIZUVOSIMULATORPRUEFTEXT",
                 "IWHVHUBDDQZSKZUCPYQDJOTI",
                 "RBB"},
        Textfall{"ZehnSteckerpaare",
                 {"514", "BUL", "POMLIUKJNHYTGBVFREDC", "VIJ", 0},
                 "HEUTEKEINREGEN",
                 "TJVHSQIYLLRNGA",
                 "VJX"}),
    [](const auto& info) { return std::string(info.param.Name); });

struct Spurfall {
    const char* Name;
    Einstellungen E;
    std::string_view Vorher; // keyed before the traced letter
    char Buchstabe;
    std::string_view Spurzeile;
    std::string_view Fenster;
    char Ausgabe;

    friend void PrintTo(const Spurfall& fall, std::ostream* os) { *os << fall.Name; }
};

class Spurweg : public testing::TestWithParam<Spurfall> {};

TEST_P(Spurweg, ZeileAufsZeichen) {
    const Spurfall& fall = GetParam();
    Zustand z = Eingerichtet(fall.E);
    // Brings the rotors to the position wanted for the traced letter; an empty Vorher leaves them
    // as set up.
    Tippen(z, fall.Vorher);
    const Tastung t = Codieren(z, fall.Buchstabe);
    EXPECT_EQ(Spurzeile(t.Weg), fall.Spurzeile);
    EXPECT_EQ(Fenster(t), fall.Fenster);
    EXPECT_EQ(t.Ausgabe, fall.Ausgabe);
    // The state keeps the output as an index from 0, so F is expected as 5.
    EXPECT_EQ(z.Zeichen, fall.Ausgabe - 'A');
}

// The number before the first arrow is the keyed letter and the one after it the same letter
// behind the plugboard; the second arrow marks the plugboard on the way out. With the pair DW, a
// keyed D (3) enters as 22, and in the next case a 3 coming back leaves as 22, or W. Where a
// letter has no plug, the numbers on both sides of the arrow are equal, as with 8 for I.
INSTANTIATE_TEST_SUITE_P(Faelle, Spurweg,
                         testing::Values(Spurfall{"Grundeinstellung", Grundeinstellung, "", 'A',
                                                  "  0 -->  0  9  1  3  7  3  2  5 -->  5", "AAB",
                                                  'F'},
                                         Spurfall{"ZweiteTastung",
                                                  {"123", "AAA", "", "AAA", 0},
                                                  "A",
                                                  'A',
                                                  "  0 -->  0  3 10 13 10  1  9  3 -->  3",
                                                  "AAC",
                                                  'D'},
                                         Spurfall{"SteckerAmEingang",
                                                  {"452", "XMV", "AZBYCXDWEV", "QZD", 1},
                                                  "",
                                                  'D',
                                                  "  3 --> 22 25 19 13 22 15 23  8 -->  8",
                                                  "RAE",
                                                  'I'},
                                         Spurfall{"SteckerAmAusgang",
                                                  {"452", "XMV", "AZBYCXDWEV", "QZD", 1},
                                                  "D",
                                                  'I',
                                                  "  8 -->  8 15 17 14  6 13  9  3 --> 22",
                                                  "RBF",
                                                  'W'},
                                         Spurfall{"SteckerAnBeidenEnden",
                                                  {"514", "BUL", "POMLIUKJNHYTGBVFREDC", "VIJ", 0},
                                                  "",
                                                  'H',
                                                  "  7 --> 13 18  1 20  2 23 13 24 --> 19",
                                                  "VJK",
                                                  'T'}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The key pressed and the lamp lit, as the table finds them in the trace, are the keying's
// input and output; the reflector turns the letter round at one index.
TEST(Spurstellen, TasteUndLampeWieDieTastung) {
    Zustand z = Eingerichtet({"245", "BUL", "AVBSCGDLFUHZINKMOWRX", "DMH", 0});
    for (const char c : std::string_view("QWERTZ")) {
        const Tastung t = Codieren(z, c);
        EXPECT_EQ(t.Weg[Spurindex(Teil::Tastatur, Richtung::Hin)], c - 'A');
        EXPECT_EQ(t.Weg[Spurindex(Teil::Tastatur, Richtung::Rueck)], t.Ausgabe - 'A');
    }
    EXPECT_EQ(Spurindex(Teil::Reflektor, Richtung::Hin),
              Spurindex(Teil::Reflektor, Richtung::Rueck));
}

TEST(Spurzeile, FelderDerBreiteDrei) {
    // Ten fields of three characters and two arrows of four, each with its leading space, make the
    // 38 characters.
    const std::string zeile = Spurzeile({25, 0, 9, 10, 1, 2, 3, 4, 5, 19});
    EXPECT_EQ(zeile, " 25 -->  0  9 10  1  2  3  4  5 --> 19");
    EXPECT_EQ(zeile.size(), 38u);
}

// A ring character outside A to Z is stored as -1 and must key exactly like Z.
TEST(Codieren, RingMinusEinsWieZ) {
    // The first three cases put the odd character at each ring in turn, the last at all three; a
    // lower-case letter counts as outside A to Z too.
    const std::pair<std::string_view, std::string_view> faelle[] = {
        {"-CD", "ZCD"}, {"B-D", "BZD"}, {"BC-", "BCZ"}, {"a-?", "ZZZ"}};
    for (const auto& [ohne, mitZ] : faelle) {
        Zustand a = Eingerichtet({"243", ohne, "QWERTY", "AEV", 0});
        Zustand b = Eingerichtet({"243", mitZ, "QWERTY", "AEV", 0});
        for (int i = 0; i < 400; ++i) {
            // 7 and 26 have no common factor, so 26 successive keyings use each letter once. The
            // 400 keyings also reach the double step: the middle rotor 4 arrives at its notch J
            // with keying 105, and keying 106 moves the left rotor.
            const char buchstabe = static_cast<char>('A' + (i * 7) % 26);
            const Tastung ta = Codieren(a, buchstabe);
            const Tastung tb = Codieren(b, buchstabe);
            ASSERT_EQ(Spurzeile(ta.Weg), Spurzeile(tb.Weg)) << ohne << " Tastung " << i;
            ASSERT_EQ(Fenster(ta), Fenster(tb)) << ohne << " Tastung " << i;
            ASSERT_EQ(ta.Ausgabe, tb.Ausgabe) << ohne << " Tastung " << i;
        }
    }
}

} // namespace
} // namespace dizuvo
