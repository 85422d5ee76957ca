#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "einrichtung.h"
#include "konstanten.h"
#include "schnellgang.h"
#include "tastung.h"
#include "testhilfen.h"
#include "zustand.h"

namespace dizuvo {
namespace {

std::string Stellungstext(const std::array<std::int32_t, 3>& s) {
    return {Buchstabe(s[0]), Buchstabe(s[1]), Buchstabe(s[2])};
}

std::vector<std::uint8_t> Indizes(std::string_view text) {
    std::vector<std::uint8_t> indizes;
    for (const char c : text) {
        indizes.push_back(static_cast<std::uint8_t>(c - 'A'));
    }
    return indizes;
}

// Keys `text` both ways, the fast path in pieces of the given lengths in turn, and stops at
// the first piece whose letters or window letters differ.
void WieCodieren(const Einstellungen& e, const std::string& text,
                 const std::vector<std::size_t>& stuecke, Schnellgang::Befehle befehle) {
    Zustand z = Eingerichtet(e);
    Schnellgang s(z, befehle);
    const std::vector<std::uint8_t> indizes = Indizes(text);
    std::size_t anfang = 0;
    for (std::size_t n = 0; anfang < text.size(); ++n) {
        const std::size_t laenge = std::min(stuecke[n % stuecke.size()], text.size() - anfang);
        std::string schnell(laenge, '?');
        s.Tasten(indizes.data() + anfang, laenge, schnell.data());
        ASSERT_EQ(schnell, Tippen(z, text.substr(anfang, laenge))) << "ab Buchstabe " << anfang;
        ASSERT_EQ(Stellungstext(s.Stellungen()), Stellungen(z)) << "ab Buchstabe " << anfang;
        anfang += laenge;
    }
}

// More letters than the 26 * 25 * 26 positions of a full turn, so that every double step of
// the turn and the wrap of every rotor is passed.
constexpr std::size_t Ueber_eine_Umdrehung = 17000;

// Each test of the keying runs with the fastest instructions here and with the plain ones,
// which processors without the fastest take.
class SchnellgangMit : public testing::TestWithParam<Schnellgang::Befehle> {};

INSTANTIATE_TEST_SUITE_P(Befehle, SchnellgangMit,
                         testing::Values(Schnellgang::Befehle::Schnellste,
                                         Schnellgang::Befehle::Einfache),
                         [](const auto& info) {
                             return info.param == Schnellgang::Befehle::Schnellste ? "Schnellste"
                                                                                   : "Einfache";
                         });

TEST_P(SchnellgangMit, WieCodierenBeiZufaelligenEinstellungen) {
    std::mt19937 zufall(91);
    std::uniform_int_distribution<int> buchstabe(0, 25);
    std::uniform_int_distribution<int> walze(1, 5);
    std::uniform_int_distribution<int> paare(0, 13);
    const auto buchstaben = [&](std::size_t n) {
        std::string text;
        for (std::size_t i = 0; i < n; ++i) {
            text += Alphabet[static_cast<std::size_t>(buchstabe(zufall))];
        }
        return text;
    };
    for (int n = 0; n < 40 && !testing::Test::HasFailure(); ++n) {
        // Repeated rotors as a pasted order brings them, and now and then a ring character
        // outside A to Z, which the set-up stores as -1.
        std::string walzenlage;
        for (int k = 0; k < 3; ++k) {
            walzenlage += static_cast<char>('0' + walze(zufall));
        }
        std::string ringe = buchstaben(3);
        if (n % 4 == 0) {
            ringe[static_cast<std::size_t>(n / 4 % 3)] = '-';
        }
        std::string stecker(Alphabet);
        std::shuffle(stecker.begin(), stecker.end(), zufall);
        stecker.resize(n % 3 == 0 ? 26 : 2 * static_cast<std::size_t>(paare(zufall)));
        const std::string grund = buchstaben(3);
        const Einstellungen e{walzenlage, ringe, stecker, grund, n % 2};
        SCOPED_TRACE(walzenlage + ' ' + ringe + " '" + stecker + "' " + grund + ' ' +
                     std::to_string(n % 2));
        WieCodieren(e, buchstaben(Ueber_eine_Umdrehung), {1, 7, 26, 4096, 3}, GetParam());
    }
}

// Start positions where the first letters meet the notches.
TEST_P(SchnellgangMit, WieCodierenAnDenKerben) {
    for (const std::string_view grund : {"ADU", "AEA", "AEV", "ZZZ", "QDV"}) {
        SCOPED_TRACE(grund);
        WieCodieren({"123", "AAA", "", grund, 0}, std::string(60, 'A'), {1}, GetParam());
        WieCodieren({"123", "AAA", "", grund, 0}, std::string(60, 'A'), {60}, GetParam());
    }
}

// Only a state that a successful set-up built is keyed; a failed one can leave -1 behind.
TEST(Schnellgang, ZustandAusserhalbIstBereichsfehler) {
    const std::pair<const char*, void (*)(Zustand&)> faelle[] = {
        {"Stellung -1", [](Zustand& z) { z.Stellung2 = -1; }},
        {"Stellung 26", [](Zustand& z) { z.Stellung3 = 26; }},
        {"Kerbe 26", [](Zustand& z) { z.Kerbe2 = 26; }},
        {"Stecker -1", [](Zustand& z) { z.SteckerTab[0] = -1; }},
        {"Ring -2", [](Zustand& z) { z.Ring1 = -2; }},
        {"Ring 26", [](Zustand& z) { z.Ring3 = 26; }},
    };
    for (const auto& [name, aendern] : faelle) {
        Zustand z = Eingerichtet(Grundeinstellung);
        aendern(z);
        EXPECT_THROW(Schnellgang{z}, Bereichsfehler) << name;
    }
}

// As Codieren, the rotors have stepped for the letter that is refused.
TEST(Schnellgang, BuchstabenindexAusserhalbIstBereichsfehler) {
    Schnellgang s(Eingerichtet(Grundeinstellung));
    const std::uint8_t indizes[] = {0, 0, 26, 0};
    char aus[4] = {};
    EXPECT_THROW(s.Tasten(indizes, 4, aus), Bereichsfehler);
    EXPECT_EQ(std::string(aus, 2), "FT");
    EXPECT_EQ(Stellungstext(s.Stellungen()), "AAD");
}

// The same first, in the middle and last of a run of the right rotor, before and after the
// middle rotor has stepped: the letters before it are keyed, the rotors have stepped for it.
TEST_P(SchnellgangMit, BuchstabenindexAusserhalbInJedemLauf) {
    for (const std::size_t stelle : {0, 15, 16, 20, 41, 42, 60}) {
        SCOPED_TRACE(stelle);
        Zustand z = Eingerichtet(Grundeinstellung);
        Schnellgang s(z, GetParam());
        std::vector<std::uint8_t> indizes(80, 4);
        indizes[stelle] = 255;
        std::string aus(stelle, '?');
        aus.resize(80, '-');
        EXPECT_THROW(s.Tasten(indizes.data(), indizes.size(), aus.data()), Bereichsfehler);
        const std::string getippt = Tippen(z, std::string(stelle + 1, 'E'));
        EXPECT_EQ(aus.substr(0, stelle), getippt.substr(0, stelle));
        EXPECT_EQ(aus.substr(stelle, 1), "-");
        EXPECT_EQ(Stellungstext(s.Stellungen()), Stellungen(z));
    }
}

// The rows of a machine without plugs, with a plugboard put round them, key as Codieren does
// on the machine with those plugs, across a double step; each row pairs the letters.
TEST(Schnellgang, ZeilenMitSteckernWieCodieren) {
    const Einstellungen ohne{"123", "BUL", "", "ADS", 1};
    const Einstellungen mit{"123", "BUL", "AVBSCGDLFUHZINKMOWRX", "ADS", 1};
    constexpr std::size_t Laenge = 40;
    Schnellgang s(Eingerichtet(ohne));
    std::vector<std::uint8_t> zeilen(Laenge * 26);
    s.Zeilen(Laenge, zeilen.data());
    const Zustand gesteckt = Eingerichtet(mit);
    std::array<std::uint8_t, 26> stecker{};
    for (std::int32_t i = 0; i < 26; ++i) {
        stecker[std::size_t(i)] = static_cast<std::uint8_t>(gesteckt.SteckerTab[std::size_t(i)]);
    }
    for (std::int32_t c = 0; c < 26; ++c) {
        Zustand z = gesteckt;
        for (std::size_t k = 0; k < Laenge; ++k) {
            const std::uint8_t* zeile = &zeilen[k * 26];
            const char erwartet = Codieren(z, Buchstabe(c)).Ausgabe;
            ASSERT_EQ(Buchstabe(Gesteckt(zeile, stecker.data(), std::uint8_t(c))), erwartet)
                << "Buchstabe " << k;
            ASSERT_EQ(zeile[zeile[c]], c) << "Buchstabe " << k;
        }
    }
    EXPECT_EQ(Stellungstext(s.Stellungen()), Stellungen([&] {
                  Zustand z = Eingerichtet(ohne);
                  Tippen(z, std::string(Laenge, 'A'));
                  return z;
              }()));
}

// Put to other positions or stepped on, the fast path keys as a fresh one set up there.
TEST(Schnellgang, StellenUndWeiterschaltenWieNeuEingerichtet) {
    const std::string text = "DIESERTEXTISTLANGGENUGFUEREINENDOPPELSCHRITT";
    Schnellgang s(Eingerichtet({"245", "QXC", "AZ", "AAA", 0}));
    for (const std::string_view grund : {"ADU", "AEV", "ZZZ"}) {
        SCOPED_TRACE(grund);
        s.Stellen(grund[0] - 'A', grund[1] - 'A', grund[2] - 'A');
        std::string schnell(text.size(), '?');
        s.Tasten(Indizes(text).data(), text.size(), schnell.data());
        Zustand z = Eingerichtet({"245", "QXC", "AZ", grund, 0});
        EXPECT_EQ(schnell, Tippen(z, text));

        s.Stellen(grund[0] - 'A', grund[1] - 'A', grund[2] - 'A');
        s.Weiterschalten(30);
        z = Eingerichtet({"245", "QXC", "AZ", grund, 0});
        Tippen(z, text.substr(0, 30));
        EXPECT_EQ(Stellungstext(s.Stellungen()), Stellungen(z));
    }
    EXPECT_THROW(s.Stellen(0, 26, 0), Bereichsfehler);
    EXPECT_THROW(s.Stellen(-1, 0, 0), Bereichsfehler);
}

} // namespace
} // namespace dizuvo
