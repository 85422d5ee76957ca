/*
 * Tests properties that must hold for any valid machine, on settings drawn at random instead of
 * fixed examples. The fixture draws settings and texts from one seeded generator, and each test
 * sets up its machines from them. The properties are consistent tables after a set-up, reciprocal
 * keying, no letter keyed to itself, keying that changes only positions and Zeichen, and a restart
 * from the window letters. Each loop ends at the first machine that fails, and the trace names its
 * settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "einrichtung.h"
#include "konstanten.h"
#include "tastung.h"
#include "testhilfen.h"
#include "zustand.h"

namespace dizuvo {
namespace {

// Settings as the key filters let a user type them: three distinct rotor digits, letters for
// rings and start, up to ten plug pairs without a repeated letter.
struct Getippt {
    std::string Walzenlage;
    std::string Ringe;
    std::string Stecker;
    std::string Grund;
    std::int32_t ReflektorWahl = 0;

    // The result refers to the strings of this object, so it must not outlive them, and it has to
    // be taken anew after a field changes.
    Einstellungen Sicht() const { return {Walzenlage, Ringe, Stecker, Grund, ReflektorWahl}; }

    // The quotes keep an empty plugboard visible in the trace.
    std::string Beschreibung() const {
        return Walzenlage + ' ' + Ringe + " '" + Stecker + "' " + Grund + ' ' +
               std::to_string(ReflektorWahl);
    }
};

// GoogleTest makes a new fixture for each test, so each one starts from the same seed and does not
// depend on which tests ran before.
class Zufallsmaschinen : public testing::Test {
protected:
    static constexpr int Anzahl = 2000;
    // Sixty letters turn the fast rotor more than twice, so its notch comes round at least two
    // times in each text.
    static constexpr int Textlaenge = 60;

    // Both bounds of the distribution are included, so 25 gives Z. Each call moves the shared
    // generator on; an added or moved call changes the machines drawn after it.
    std::string Buchstaben(std::size_t anzahl) {
        std::uniform_int_distribution<int> buchstabe(0, 25);
        std::string text;
        for (std::size_t i = 0; i < anzahl; ++i) {
            text += Alphabet[static_cast<std::size_t>(buchstabe(zufall))];
        }
        return text;
    }

    // Taking the front of a shuffled row gives digits and plug letters without repeats. The plug
    // text has twice the number of pairs, so it is even and at most 20 letters long.
    Getippt Ziehen() {
        std::string ziffern(Walzenziffern);
        std::shuffle(ziffern.begin(), ziffern.end(), zufall);
        std::string steckerbuchstaben(Alphabet);
        std::shuffle(steckerbuchstaben.begin(), steckerbuchstaben.end(), zufall);
        std::uniform_int_distribution<std::size_t> paare(0, 10);
        std::uniform_int_distribution<std::int32_t> reflektor(0, 1);
        // Braces evaluate their parts from left to right, which fixes the order of the draws;
        // function arguments would not.
        return {ziffern.substr(0, 3), Buchstaben(3), steckerbuchstaben.substr(0, 2 * paare(zufall)),
                Buchstaben(3), reflektor(zufall)};
    }

    // Fixed seed: a failure names its settings and reproduces.
    std::mt19937 zufall{20240611};
};

// True when rueck undoes vor for all 26 letters, which also makes vor a permutation. Given one
// table twice, it tests that the table swaps letters in pairs, as A to Z and Z to A.
bool IstInvers(const Tabelle& vor, const Tabelle& rueck) {
    for (std::size_t i = 0; i < 26; ++i) {
        const auto v = vor[i];
        // The range is checked first, because v is then used as an index.
        if (v < 0 || v > 25 || rueck[static_cast<std::size_t>(v)] != static_cast<std::int32_t>(i)) {
            return false;
        }
    }
    return true;
}

// Asked of the reflector only; on the plugboard a letter without a plug does map to itself.
bool HatFixpunkt(const Tabelle& tab) {
    for (std::size_t i = 0; i < 26; ++i) {
        if (tab[i] == static_cast<std::int32_t>(i)) {
            return true;
        }
    }
    return false;
}

// Refuses the -1 that a set-up stores for a ring that is no letter.
bool IstBuchstabenindex(std::int32_t wert) {
    return wert >= 0 && wert <= 25;
}

TEST_F(Zufallsmaschinen, EinrichtungHaeltDieInvarianten) {
    // Notch index of rotor n.
    constexpr std::array<std::int32_t, 6> kerbe = {-1, 16, 4, 21, 9, 25};
    for (int n = 0; n < Anzahl && !HasFailure(); ++n) {
        const Getippt g = Ziehen();
        SCOPED_TRACE(g.Beschreibung());
        const Zustand z = Eingerichtet(g.Sicht());
        EXPECT_TRUE(IstInvers(z.WalzeVor1, z.WalzeRueck1));
        EXPECT_TRUE(IstInvers(z.WalzeVor2, z.WalzeRueck2));
        EXPECT_TRUE(IstInvers(z.WalzeVor3, z.WalzeRueck3));
        EXPECT_TRUE(IstInvers(z.SteckerTab, z.SteckerTab));
        EXPECT_TRUE(IstInvers(z.ReflektorTab, z.ReflektorTab));
        EXPECT_FALSE(HatFixpunkt(z.ReflektorTab));
        // Entry 0 of kerbe is a filler, as rotor numbers start at 1; rotor 3, for instance, has
        // its notch at 21. The state holds no notch for slot 1.
        EXPECT_EQ(z.Kerbe2, kerbe[static_cast<std::size_t>(z.WalzenNr2)]);
        EXPECT_EQ(z.Kerbe3, kerbe[static_cast<std::size_t>(z.WalzenNr3)]);
        // The length counts letters and not pairs: ten pairs give 20.
        EXPECT_EQ(z.SteckerLaenge, static_cast<std::int32_t>(g.Stecker.size()));
        for (const std::int32_t wert :
             {z.Ring1, z.Ring2, z.Ring3, z.Stellung1, z.Stellung2, z.Stellung3}) {
            EXPECT_TRUE(IstBuchstabenindex(wert)) << wert;
        }
    }
}

// Keying the output from the same start gives the input back, through the same stages in
// the opposite direction.
TEST_F(Zufallsmaschinen, RueckwegGibtDieEingabeZurueck) {
    for (int n = 0; n < Anzahl && !HasFailure(); ++n) {
        const Getippt g = Ziehen();
        SCOPED_TRACE(g.Beschreibung());
        Zustand hin = Eingerichtet(g.Sicht());
        // The second machine must start from the same settings, since each key also moves the
        // rotors.
        Zustand zurueck = Eingerichtet(g.Sicht());
        for (const char klar : Buchstaben(Textlaenge)) {
            const Tastung a = Codieren(hin, klar);
            const Tastung b = Codieren(zurueck, a.Ausgabe);
            ASSERT_EQ(b.Ausgabe, klar);
            // The way back passes the same stages from the other end, so the first path is turned
            // round before the comparison.
            Spur umgekehrt = a.Weg;
            std::reverse(umgekehrt.begin(), umgekehrt.end());
            ASSERT_EQ(Spurzeile(b.Weg), Spurzeile(umgekehrt));
            // Both machines have taken the same number of steps, so their windows must agree at
            // each letter.
            ASSERT_EQ(Fenster(b), Fenster(a));
        }
    }
}

TEST_F(Zufallsmaschinen, KeinBuchstabeWirdZuSichSelbst) {
    for (int n = 0; n < Anzahl && !HasFailure(); ++n) {
        const Getippt g = Ziehen();
        SCOPED_TRACE(g.Beschreibung());
        Zustand z = Eingerichtet(g.Sicht());
        for (const char klar : Buchstaben(Textlaenge)) {
            // The positions in the message are those after the failing key.
            ASSERT_NE(Codieren(z, klar).Ausgabe, klar) << Stellungen(z);
        }
    }
}

TEST_F(Zufallsmaschinen, TastenAendertNurStellungenUndZeichen) {
    for (int n = 0; n < Anzahl && !HasFailure(); ++n) {
        const Getippt g = Ziehen();
        SCOPED_TRACE(g.Beschreibung());
        Zustand z = Eingerichtet(g.Sicht());
        Zustand erwartet = z;
        Tippen(z, Buchstaben(Textlaenge));
        // The fields that keying may change are copied over, so the comparison of whole states
        // catches a change in any other.
        erwartet.Stellung1 = z.Stellung1;
        erwartet.Stellung2 = z.Stellung2;
        erwartet.Stellung3 = z.Stellung3;
        erwartet.Zeichen = z.Zeichen;
        EXPECT_EQ(z, erwartet);
    }
}

// A new set-up whose start position is the window letters reached goes on as if the machine
// had never stopped.
TEST_F(Zufallsmaschinen, NeuerStartAbFensterbuchstabenSetztFort) {
    for (int n = 0; n < Anzahl && !HasFailure(); ++n) {
        Getippt g = Ziehen();
        SCOPED_TRACE(g.Beschreibung());
        Zustand z = Eingerichtet(g.Sicht());
        Tippen(z, Buchstaben(Textlaenge));
        // Rings, rotors and plugs stay as drawn; only the start moves to where the first machine
        // stands.
        g.Grund = Stellungen(z);
        Zustand neu = Eingerichtet(g.Sicht());
        const std::string weiter = Buchstaben(Textlaenge);
        EXPECT_EQ(Tippen(neu, weiter), Tippen(z, weiter));
    }
}

} // namespace
} // namespace dizuvo
