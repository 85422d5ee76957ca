// Key and settings through the core, the plug moves, and the rankings of the search.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "angaben.h"
#include "einrichtung.h"
#include "schnellgang.h"
#include "steckbrett.h"
#include "stufen.h"
#include "tastung.h"
#include "zustand.h"

namespace dizuvo::analyse {
namespace {

Steckbrett Brett(std::string_view paare) {
    Steckbrett s = OhneStecker();
    for (std::size_t i = 0; i + 1 < paare.size(); i += 2) {
        const auto p = static_cast<std::uint8_t>(paare[i] - 'A');
        const auto q = static_cast<std::uint8_t>(paare[i + 1] - 'A');
        s[p] = q;
        s[q] = p;
    }
    return s;
}

// A key read from settings goes back to the same settings, and its machine keys as the
// machine that the settings build.
TEST(Schluessel, HinUndZurueckDurchDenKern) {
    const Angaben faelle[] = {
        {"321", "AAA", "", "AAA", "B"},
        {"315", "HUC", "AQ BW CE DR FT GZ HU IO JP KY", "REY", "C"},
        {"542", "ZZZ", "MZ", "QEV", "B"},
    };
    for (const Angaben& f : faelle) {
        SCOPED_TRACE(f.Walzenlage + " " + f.Ringe + " " + f.Stecker);
        Zustand z;
        ASSERT_EQ(Aufbauen(z, f), std::nullopt);
        const Schluessel s = SchluesselVon(z);
        const Angaben zurueck = Ablesen(Maschine(s));
        EXPECT_EQ(zurueck.Walzenlage, f.Walzenlage);
        EXPECT_EQ(zurueck.Ringe, f.Ringe);
        EXPECT_EQ(zurueck.Stecker, f.Stecker);
        EXPECT_EQ(zurueck.Grund, f.Grund);
        EXPECT_EQ(zurueck.Reflektor, f.Reflektor);
        EXPECT_EQ(Maschine(s), z);
        const std::vector<std::uint8_t> text = {7, 0, 11, 11, 14, 25, 25, 3};
        Schnellgang gang(z);
        std::vector<char> aus(text.size());
        gang.Tasten(text.data(), text.size(), aus.data());
        const std::vector<std::uint8_t> klar = Entschluesseln(s, text);
        for (std::size_t i = 0; i < text.size(); ++i) {
            EXPECT_EQ(klar[i], aus[i] - 'A') << i;
        }
    }
}

// A ring that is no letter, which the set-up keeps and keys as Z, is read as Z.
TEST(Schluessel, RingOhneBuchstabeAlsZ) {
    Zustand z;
    ASSERT_EQ(Einrichten(z, {"123", "A?C", "", "AAA", 0}), Einrichtung::Erfolg);
    ASSERT_EQ(z.Ring2, -1);
    EXPECT_EQ(SchluesselVon(z).Ringe, (Drei{0, 25, 2}));
}

// A key that no set-up takes is refused rather than keyed half built.
TEST(Schluessel, MaschineWeistUnmoeglichesAb) {
    Schluessel s{{1, 2, 3}, 0, {0, 0, 0}, {0, 0, 0}, OhneStecker()};
    s.Stecker[0] = 1; // A to B, and B to C
    s.Stecker[1] = 2;
    EXPECT_THROW(Maschine(s), Bereichsfehler);
    s.Stecker = OhneStecker();
    s.Grund[1] = 26;
    EXPECT_THROW(Maschine(s), Bereichsfehler);
}

// Position minus ring, as the core keys: the same offset at other rings keys the same letters
// until the turnover, which the ring moves.
TEST(Schluessel, VersatzWieDerKern) {
    struct Fall {
        std::int32_t Stellung, Ring, Versatz;
    };
    const Fall faelle[] = {{0, 0, 0}, {5, 3, 2}, {3, 5, 24}, {0, 25, 1}, {25, 0, 25}};
    for (const Fall& f : faelle) {
        EXPECT_EQ(Versatz(f.Stellung, f.Ring), f.Versatz);
        EXPECT_EQ(Fenster(f.Versatz, f.Ring), f.Stellung);
        EXPECT_EQ(RingFuer(f.Stellung, f.Versatz), f.Ring);
    }
    // Right rotor I (notch Q) at A with ring A, and at F with ring F: the same first letters.
    Schluessel a{{3, 2, 1}, 0, {0, 0, 0}, {0, 0, 0}, OhneStecker()};
    Schluessel b = a;
    b.Ringe[2] = 5;
    b.Grund[2] = Fenster(Versatz(a.Grund[2], a.Ringe[2]), b.Ringe[2]);
    // Ring F has the middle rotor move on at the 12th letter, ring A at the 17th.
    const std::vector<std::uint8_t> text(11, 4);
    EXPECT_EQ(Entschluesseln(a, text), Entschluesseln(b, text));
    EXPECT_NE(Entschluesseln(a, std::vector<std::uint8_t>(40, 4)),
              Entschluesseln(b, std::vector<std::uint8_t>(40, 4)));
}

// The rows and the plugboard give what the machine with the plugs keys.
TEST(Schluessel, KlartextAusZeilenWieMitSteckern) {
    Schluessel s{{2, 5, 1}, 1, {3, 17, 9}, {20, 1, 12}, Brett("AZBYCXQW")};
    const std::vector<std::uint8_t> geheim = {0, 1, 2, 3, 4, 16, 22, 25, 24, 23, 0, 0, 0};
    Text klar;
    Klartext(Zeilen(s, geheim.size()), geheim, s.Stecker, klar);
    EXPECT_EQ(klar, Entschluesseln(s, geheim));
}

TEST(Steckbrett, Zuege) {
    struct Fall {
        const char* Name;
        const char* Vorher;
        char Zug; // T: Trennen(a), V: Verbinden(a, b), X: Tauschen(a, b)
        char A, B;
        const char* Nachher;
    };
    const Fall faelle[] = {
        {"trennen", "ABCD", 'T', 'A', 0, "CD"},
        {"trennen, von der anderen Seite", "ABCD", 'T', 'B', 0, "CD"},
        {"trennen, nicht gesteckt", "ABCD", 'T', 'E', 0, "ABCD"},
        {"verbinden, beide frei", "AB", 'V', 'C', 'D', "ABCD"},
        {"verbinden, einer gesteckt", "AB", 'V', 'A', 'C', "AC"},
        {"verbinden, beide gesteckt", "ABCD", 'V', 'A', 'C', "AC"},
        {"verbinden, schon gepaart", "ABCD", 'V', 'A', 'B', "ABCD"},
        {"tauschen", "ABCD", 'X', 'A', 'C', "ACBD"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        Steckbrett s = Brett(f.Vorher);
        const auto a = static_cast<std::uint8_t>(f.A - 'A');
        const auto b = static_cast<std::uint8_t>(f.B - 'A');
        if (f.Zug == 'T') {
            steckbrett::Trennen(s, a);
        } else if (f.Zug == 'V') {
            steckbrett::Verbinden(s, a, b);
        } else {
            steckbrett::Tauschen(s, a, b);
        }
        EXPECT_EQ(s, Brett(f.Nachher));
        EXPECT_EQ(steckbrett::Paare(s), std::string_view(f.Nachher).size() / 2);
    }
}

Kandidat K(double bewertung, std::int32_t walze, std::uint8_t klar) {
    return {{{walze, 2, 3}, 0, {}, {}, OhneStecker()}, bewertung, {klar, klar}};
}

// The one order: best score first, then the key; of equal plaintexts only the first stays.
TEST(Rangfolge, OrdnenNachBewertungDannSchluessel) {
    std::vector<Kandidat> k = {K(-5, 4, 1), K(-4, 5, 2), K(-4, 1, 3), K(-5, 1, 1), K(-6, 1, 4)};
    Ordnen(k);
    ASSERT_EQ(k.size(), 4u);
    const std::int32_t walzen[] = {1, 5, 1, 1};
    const double bewertungen[] = {-4, -4, -5, -6};
    for (std::size_t i = 0; i < k.size(); ++i) {
        EXPECT_EQ(k[i].Schluessel.Walzenlage[0], walzen[i]) << i;
        EXPECT_EQ(k[i].Bewertung, bewertungen[i]) << i;
    }
    // Merged in any order, the same ranking.
    std::vector<Kandidat> andere = {K(-6, 1, 4), K(-5, 1, 1), K(-4, 1, 3), K(-4, 5, 2),
                                    K(-5, 4, 1)};
    Ordnen(andere);
    for (std::size_t i = 0; i < k.size(); ++i) {
        EXPECT_EQ(andere[i].Schluessel, k[i].Schluessel) << i;
    }
}

Vorauswahl V(double wert, std::uint64_t nummer, double index) {
    return {wert, nummer, {}, 0, 0, index};
}

// Half by the first stage's score, half of the rest by the index of coincidence.
TEST(Rangfolge, AuswaehlenHalbNachIndex) {
    const std::vector<Vorauswahl> v = {V(1, 0, 0.03), V(4, 1, 0.04), V(3, 2, 0.09),
                                       V(2, 3, 0.05), V(4, 4, 0.01), V(0, 5, 0.08)};
    struct Fall {
        std::size_t Anzahl;
        bool NachIndex;
        std::vector<std::uint64_t> Nummern;
    };
    const Fall faelle[] = {
        {3, false, {1, 4, 2}},
        {4, true, {1, 4, 2, 5}}, // 1 and 4 by score; of the rest, 2 and 5 by index
        {3, true, {1, 4, 2}},    // 1, 4 by score; 2 by index
        {8, true, {1, 4, 2, 3, 0, 5}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Anzahl);
        std::vector<std::uint64_t> nummern;
        for (const Vorauswahl& a : Auswaehlen(v, f.Anzahl, f.NachIndex)) {
            nummern.push_back(a.Nummer);
        }
        EXPECT_EQ(nummern, f.Nummern);
    }
}

// A unit keeps its best hundred, best first, the earlier trial first among equal scores.
TEST(Rangfolge, BestenlisteBehaeltDieBesten) {
    Bestenliste liste;
    for (std::uint64_t i = 0; i < 300; ++i) {
        const double wert = double((i * 37) % 150);
        if (liste.Lohnt(wert)) {
            liste.Behalten(V(wert, i, 0));
        }
    }
    ASSERT_EQ(liste.Beste.size(), BehaltenJeEinheit);
    EXPECT_EQ(liste.Beste.front().Wert, 149);
    EXPECT_TRUE(std::is_sorted(liste.Beste.begin(), liste.Beste.end(), Besser));
    EXPECT_EQ(liste.Beste.back().Wert, 100);
    EXPECT_LT(liste.Beste[0].Nummer, liste.Beste[1].Nummer);
    EXPECT_FALSE(liste.Lohnt(99));
}

// Every piece is done once, whatever the number of threads, and the last report comes before
// the end.
TEST(Verteilen, JedesStueckEinmal) {
    for (const unsigned threads : {0u, 1u, 3u}) {
        SCOPED_TRACE(threads);
        std::vector<std::atomic<int>> getan(50);
        std::size_t gemeldet = 0;
        Verteilen(
            getan.size(), threads, [&](std::size_t i) { ++getan[i]; },
            [&](std::size_t fertig) {
                EXPECT_GE(fertig, gemeldet);
                EXPECT_LT(fertig, getan.size());
                gemeldet = fertig;
            });
        for (const auto& g : getan) {
            EXPECT_EQ(g.load(), 1);
        }
    }
    Verteilen(
        0, 2, [](std::size_t) { FAIL(); }, [](std::size_t) { FAIL(); });
}

} // namespace
} // namespace dizuvo::analyse
