// The crib's positions, its menu and the plugs it carries, and the probes of the stepping.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "angaben.h"
#include "schnellgang.h"
#include "steckbrett.h"
#include "stufen.h"
#include "tastung.h"
#include "texte.h"
#include "zustand.h"

namespace dizuvo::analyse {
namespace {

// No letter enciphers to itself, so a crib stands only where none of its letters meets itself.
TEST(Krippe, StellenOhneGleicheBuchstaben) {
    struct Fall {
        const char* Geheim;
        const char* Krippe;
        std::optional<std::size_t> Stelle;
        std::vector<std::size_t> Stellen;
    };
    const Fall faelle[] = {
        {"ABCABC", "AB", std::nullopt, {1, 2, 4}},
        {"ABCABC", "AB", 4, {4}},
        {"ABCABC", "AB", 3, {}}, // A meets A
        {"ABCABC", "AB", 5, {}}, // runs past the end
        {"ABCABC", "", std::nullopt, {}},
        {"ABC", "XYZW", std::nullopt, {}}, // longer than the message
        {"ABC", "XYZ", std::nullopt, {0}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.Geheim) + " " + f.Krippe);
        Auftrag a;
        a.Geheimtext = Indizes(f.Geheim);
        a.Krippe = Indizes(f.Krippe);
        a.Stelle = f.Stelle;
        EXPECT_EQ(KrippenStellen(a), f.Stellen);
    }
}

struct Nachricht {
    Schluessel S;
    Text Klar;
    Auftrag A;
    Text Zeilen; // the rows of the machine without plugs over the crib
};

// A message under a key with ten pairs and a crib at `stelle`.
Nachricht MitKrippe(std::string_view klar, std::size_t stelle, std::size_t laenge) {
    Zustand z;
    EXPECT_EQ(Aufbauen(z, {"245", "BUL", "AV BS CG DL FU HZ IN KM OW RX", "BLA", "B"}),
              std::nullopt);
    Nachricht n{SchluesselVon(z), Indizes(klar), {}, {}};
    n.A.Geheimtext = Entschluesseln(n.S, n.Klar);
    n.A.Krippe.assign(n.Klar.begin() + long(stelle), n.Klar.begin() + long(stelle + laenge));
    Schnellgang gang(Maschine(n.S, OhneStecker()));
    gang.Weiterschalten(stelle);
    n.Zeilen.resize(laenge * 26);
    gang.Zeilen(laenge, n.Zeilen.data());
    return n;
}

// The menu carries the right guess to the right plugs, and every plugboard it leaves carries
// the crib to its ciphertext; at the rows of another setting, hardly any guess holds.
TEST(Krippe, MenueTraegtDieRichtigenStecker) {
    struct Fall {
        const char* Name;
        std::size_t Stelle, Laenge;
        std::size_t Falsche; // plugboards left at a wrong setting, at most
    };
    // A short crib has few links to check its guesses by.
    const Fall faelle[] = {
        {"am Anfang", 0, 12, 2},
        {"in der Mitte", 17, 14, 2},
        {"kurz", 30, 8, 12},
    };
    const std::string_view klar =
        "WERDIESLESENKANNHATDIEMASCHINERICHTIGEINGESTELLTUNDDARFWEITERMACHEN";
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        const Nachricht n = MitKrippe(klar, f.Stelle, f.Laenge);
        const Menue m = MenueAn(n.A, f.Stelle);
        EXPECT_LE(m.Kette.size(), f.Laenge);
        ASSERT_FALSE(m.Kette.empty());
        Steckbrett partner;
        ASSERT_TRUE(Tragen(m, n.Zeilen.data(), 10, n.S.Stecker[m.Anfang], partner));
        std::size_t bekannt = 0;
        for (std::uint8_t u = 0; u < 26; ++u) {
            if (partner[u] != Offen) {
                ++bekannt;
                EXPECT_EQ(partner[u], n.S.Stecker[u]) << char('A' + u);
            }
        }
        EXPECT_GE(bekannt, m.Kette.size() / 2);
        EXPECT_EQ(BekannteBuchstaben(partner) == 0, bekannt == 0);

        std::size_t steckungen = 0;
        bool richtige = false;
        Steckungen(m, n.Zeilen.data(), 10, [&](const Steckbrett& p) {
            ++steckungen;
            richtige |= p == partner;
            for (std::size_t i = 0; i < f.Laenge; ++i) {
                const std::uint8_t k = n.A.Krippe[i], g = n.A.Geheimtext[f.Stelle + i];
                if (p[k] != Offen) {
                    EXPECT_EQ(p[n.Zeilen[i * 26 + p[k]]], g) << i;
                }
            }
        });
        EXPECT_TRUE(richtige);

        // The partly known plugs give the right letters where they reach, and no others.
        Text zeilen(n.A.Geheimtext.size() * 26);
        Schnellgang gang(Maschine(n.S, OhneStecker()));
        gang.Zeilen(n.A.Geheimtext.size(), zeilen.data());
        Text teil;
        TeilKlartext(zeilen, n.A.Geheimtext, partner, teil);
        std::size_t gelesen = 0;
        for (std::size_t i = 0; i < teil.size(); ++i) {
            if (teil[i] != 26) {
                ++gelesen;
                EXPECT_EQ(teil[i], n.Klar[i]) << i;
            }
        }
        EXPECT_GE(gelesen, f.Laenge / 2);

        // Another rotor setting's rows: few guesses carry through.
        Schnellgang anderer(Maschine(n.S, OhneStecker()));
        anderer.Stellen(7, 3, 11);
        Text falsch(f.Laenge * 26);
        anderer.Zeilen(f.Laenge, falsch.data());
        std::size_t falsche = 0;
        Steckungen(m, falsch.data(), 10, [&](const Steckbrett&) { ++falsche; });
        EXPECT_LE(falsche, f.Falsche);
    }
}

// A guess that needs more pairs than allowed fails.
TEST(Krippe, TragenHaeltDieZahlDerPaare) {
    const Nachricht n = MitKrippe("WERDIESLESENKANNHATDIEMASCHINE", 0, 12);
    const Menue m = MenueAn(n.A, 0);
    Steckbrett partner;
    ASSERT_TRUE(Tragen(m, n.Zeilen.data(), 10, n.S.Stecker[m.Anfang], partner));
    const std::size_t paare = steckbrett::Paare(Vervollstaendigt(partner));
    ASSERT_GE(paare, 2u);
    EXPECT_TRUE(Tragen(m, n.Zeilen.data(), paare, n.S.Stecker[m.Anfang], partner));
    EXPECT_FALSE(Tragen(m, n.Zeilen.data(), paare - 1, n.S.Stecker[m.Anfang], partner));
}

TEST(Krippe, BekannteUndVervollstaendigte) {
    Steckbrett partner;
    partner.fill(Offen);
    partner[0] = 3;
    partner[3] = 0;
    partner[5] = 5;
    EXPECT_EQ(BekannteBuchstaben(partner), (1U << 0) | (1U << 3) | (1U << 5));
    Steckbrett erwartet = OhneStecker();
    erwartet[0] = 3;
    erwartet[3] = 0;
    EXPECT_EQ(Vervollstaendigt(partner), erwartet);
}

// The middle rotor's notch, found by stepping, is each rotor's notch letter.
TEST(Schaltung, MittelkerbeJederWalze) {
    const char kerben[] = "QEVJZ";
    for (std::int32_t walze = 1; walze <= 5; ++walze) {
        SCOPED_TRACE(walze);
        const std::int32_t rechts = walze == 1 ? 2 : 1;
        Schnellgang gang(Maschine({{3, walze, rechts}, 0, {0, 0, 0}, {0, 0, 0}, OhneStecker()}));
        EXPECT_EQ(Mittelkerbe(gang), kerben[walze - 1] - 'A');
    }
}

// Stepped on from the start found, the machine reaches where it was asked to, the double
// step and the left rotor's moving on included.
TEST(Schaltung, RueckwaertsZumStart) {
    struct Fall {
        Drei Start;
        std::size_t Schritte;
    };
    // Rotors 1, 2, 3 from the left: the middle rotor's notch is E, the right one's V.
    const Fall faelle[] = {
        {{0, 0, 0}, 0}, {{0, 3, 21}, 1}, {{5, 4, 21}, 3}, {{17, 4, 24}, 30}, {{3, 25, 20}, 700},
    };
    Schnellgang gang(Maschine({{1, 2, 3}, 0, {0, 0, 0}, {0, 0, 0}, OhneStecker()}));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Schritte);
        gang.Stellen(f.Start[0], f.Start[1], f.Start[2]);
        gang.Weiterschalten(f.Schritte);
        const Drei dort = gang.Stellungen();
        const std::optional<Drei> start = Rueckwaerts(gang, dort, f.Schritte);
        ASSERT_TRUE(start.has_value());
        gang.Stellen((*start)[0], (*start)[1], (*start)[2]);
        gang.Weiterschalten(f.Schritte);
        EXPECT_EQ(gang.Stellungen(), dort);
    }
}

// One right window for each letter of the crib at which the middle rotor may move on, and one
// for none; every window for a crib longer than a turn of the right rotor.
TEST(Schaltung, RechteFensterJeSchaltstelle) {
    struct Fall {
        std::size_t Laenge, Fenster;
    };
    const Fall faelle[] = {{1, 1}, {2, 2}, {12, 12}, {26, 26}, {30, 26}};
    Schnellgang gang(Maschine({{1, 2, 3}, 0, {0, 0, 0}, {0, 0, 0}, OhneStecker()}));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Laenge);
        const std::vector<std::int32_t> fenster = RechteFenster(gang, f.Laenge);
        EXPECT_EQ(fenster.size(), f.Fenster);
        // Moving on at each letter from the second to the crib's last, once each.
        std::vector<int> an(f.Laenge + 1);
        for (const std::int32_t r : fenster) {
            gang.Stellen(0, 0, r);
            for (std::size_t i = 1; i <= std::min<std::size_t>(f.Laenge, 26); ++i) {
                gang.Weiterschalten(1);
                if (gang.Stellungen()[1] != 0) {
                    ++an[i];
                    break;
                }
            }
        }
        for (std::size_t i = 2; i < std::min<std::size_t>(f.Laenge, 27); ++i) {
            EXPECT_EQ(an[i], 1) << i;
        }
    }
}

} // namespace
} // namespace dizuvo::analyse
