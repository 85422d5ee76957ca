#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "angaben.h"
#include "koinzidenzklettern.h"
#include "schnellgang.h"
#include "sprache.h"
#include "suche.h"
#include "texte.h"
#include "urteil.h"
#include "zustand.h"

namespace dizuvo::analyse {
namespace {

using Text = std::vector<std::uint8_t>;

// German written for these tests, not from the text the tables were counted from.
const Text Deutsch =
    Indizes("WIRTREFFENUNSMORGENFRUEHAMALTENBRUNNENHINTERDERKIRCHEUNDGEHENDANNGEMEINSAMZUMHAFEN"
            "DORTWARTETEINBOOTDASUNSUEBERDENSEEBRINGTWENNDASWETTERHAELTSINDWIRZUMMITTAGESSENIN"
            "DERKLEINENSTADTAMANDERENUFERUNDKOENNENAMNACHMITTAGNOCHDIEBURGBESICHTIGEN");

Text Zufall(std::size_t laenge) {
    Text t;
    for (unsigned x = 11; t.size() < laenge; x = x * 1103515245u + 12345u) {
        t.push_back(static_cast<std::uint8_t>((x >> 16) % 26));
    }
    return t;
}

TEST(Sprache, DeutschUeberZufallUndSchwelle) {
    const Sprache s;
    const Text zufall = Zufall(Deutsch.size());
    for (const Massstab m :
         {Massstab::Koinzidenz, Massstab::Bigramme, Massstab::Trigramme, Massstab::Quadgramme}) {
        EXPECT_GT(s.Bewerten(m, Deutsch.data(), Deutsch.size()),
                  s.Bewerten(m, zufall.data(), zufall.size()));
    }
    EXPECT_GT(s.Bewerten(Massstab::Quadgramme, Deutsch.data(), 60), Sprache::DeutschAb);
    EXPECT_LT(s.Bewerten(Massstab::Quadgramme, zufall.data(), zufall.size()), Sprache::DeutschAb);
}

// Radio German, X between words and Q for CH, reads as German once the X are left out.
TEST(Sprache, FunkdeutschOhneXLesbar) {
    const Sprache s;
    const Text funk = Indizes("ANXKOMMANDOXDERXTRUPPEXISTXUMXZWOXUHRXNAQXNORDENXABGERUECKTXERB"
                              "ITTEXNEUEXBEFEHLEXFUERXDENXMORGIGENXTAGXENDE");
    EXPECT_GT(s.Lesbarkeit(funk.data(), funk.size()), Sprache::DeutschAb);
    EXPECT_GT(s.Lesbarkeit(funk.data(), funk.size()),
              s.Bewerten(Massstab::Quadgramme, funk.data(), funk.size()));
    const Text zufall = Zufall(funk.size());
    EXPECT_LT(s.Lesbarkeit(zufall.data(), zufall.size()), Sprache::DeutschAb);
}

// Partly deciphered text: only its known letters count, German ones for, random ones against.
TEST(Sprache, TeilweiseNurBekannteBuchstaben) {
    const Sprache s;
    const auto teilweise = [](Text t) {
        for (std::size_t i = 0; i < t.size(); i += 3) {
            t[i] = 26;
        }
        return t;
    };
    const Text deutsch = teilweise(Deutsch), zufall = teilweise(Zufall(Deutsch.size()));
    EXPECT_GT(s.Teilweise(deutsch.data(), deutsch.size()), 0);
    EXPECT_LT(s.Teilweise(zufall.data(), zufall.size()), 0);
    const Text unbekannt(20, 26);
    EXPECT_EQ(s.Teilweise(unbekannt.data(), unbekannt.size()), 0);
}

TEST(Sprache, Koinzidenzindex) {
    // AABB: two pairs of equal letters among the 4 * 3 ordered pairs.
    std::uint32_t anzahl[26] = {2, 2};
    EXPECT_DOUBLE_EQ(Koinzidenzindex(anzahl, 4), 4.0 / 12);
    std::uint32_t einer[26] = {1};
    EXPECT_EQ(Koinzidenzindex(einer, 1), 0);
}

// A key with ten plug pairs, written as on a key sheet and read by the core.
Schluessel Beispiel() {
    Zustand z;
    EXPECT_EQ(Aufbauen(z, {"315", "HUC", "AQ BW CE DR FT GZ HU IO JP KY", "REY", "C"}),
              std::nullopt);
    return SchluesselVon(z);
}

// The plugboard climb alone: everything but the ten plug pairs is known.
TEST(Suche, FindetZehnSteckerpaare) {
    const Schluessel s = Beispiel();
    Auftrag a;
    a.Geheimtext = Entschluesseln(s, Deutsch);
    a.Walzenlage = s.Walzenlage;
    a.Reflektoren = {s.Reflektor};
    a.Ringe = s.Ringe;
    a.Grund = s.Grund;
    Abbruch abbruch;
    const auto k = Suchen(a, abbruch);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].Klartext, Deutsch);
    EXPECT_EQ(k[0].Schluessel.Stecker, s.Stecker);
}

// The sum of n(n - 1) over the letter counts n of the first `laenge` letters that the rows
// key through the plugboard.
std::uint32_t SummeDerPaare(const Text& zeilen, const std::array<std::uint8_t, 26>& stecker,
                            const Text& geheim, std::size_t laenge) {
    std::uint32_t anzahl[26] = {};
    for (std::size_t i = 0; i < laenge; ++i) {
        ++anzahl[Gesteckt(&zeilen[i * 26], stecker.data(), geheim[i])];
    }
    std::uint32_t summe = 0;
    for (const std::uint32_t n : anzahl) {
        summe += n * (n - 1);
    }
    return summe;
}

Text ZeilenOhneStecker(Schluessel s, std::size_t laenge) {
    s.Stecker = OhneStecker();
    Schnellgang gang(Maschine(s));
    Text zeilen(laenge * 26);
    gang.Zeilen(laenge, zeilen.data());
    return zeilen;
}

// The climb keeps its count of equal letters as it moves plugs; the count it gives is that of
// the plaintext its plugboard keys, the plugboard pairs letters, and no more pairs than
// allowed are used.
TEST(Koinzidenzklettern, ZaehltWieDerKlartextUndHaeltDiePaare) {
    const Schluessel s = Beispiel();
    const Text geheim = Entschluesseln(s, Deutsch);
    const Text zeilen = ZeilenOhneStecker(s, geheim.size());
    const Koinzidenzklettern klettern(geheim);
    EXPECT_EQ(klettern.Laenge(), geheim.size());
    for (const std::size_t paare : {0u, 3u, 10u}) {
        SCOPED_TRACE(paare);
        std::array<std::uint8_t, 26> stecker = OhneStecker();
        const std::uint32_t summe = klettern.Klettern(zeilen.data(), stecker, paare, 10);
        EXPECT_EQ(summe, SummeDerPaare(zeilen, stecker, geheim, geheim.size()));
        std::size_t gesteckt = 0;
        for (std::uint8_t u = 0; u < 26; ++u) {
            EXPECT_EQ(stecker[stecker[u]], u);
            gesteckt += stecker[u] > u;
        }
        EXPECT_LE(gesteckt, paare);
        EXPECT_EQ(gesteckt == 0, paare == 0);
    }
}

// A letter that stands more than 255 times would overflow the climb's counts; it counts the
// letters before that letter's 256th, and counts them right, whichever climb it takes.
TEST(Koinzidenzklettern, ZaehltBisEinBuchstabeZum256MalSteht) {
    const Schluessel s = Beispiel();
    Text geheim = Entschluesseln(s, Deutsch);
    const std::size_t vorher = geheim.size();
    const std::size_t e = static_cast<std::size_t>(std::count(geheim.begin(), geheim.end(), 4));
    geheim.insert(geheim.end(), 300, 4);
    const Text zeilen = ZeilenOhneStecker(s, geheim.size());
    const Koinzidenzklettern klettern(geheim);
    const std::size_t laenge = vorher + 255 - e;
    EXPECT_EQ(klettern.Laenge(), laenge);
    std::array<std::uint8_t, 26> stecker = OhneStecker();
    const std::uint32_t summe = klettern.Klettern(zeilen.data(), stecker, 10, 10);
    EXPECT_EQ(summe, SummeDerPaare(zeilen, stecker, geheim, laenge));
    std::array<std::uint8_t, 26> geordnet = OhneStecker();
    const std::uint32_t geordneteSumme = klettern.Geordnet(zeilen.data(), geordnet, 10);
    EXPECT_EQ(geordneteSumme, SummeDerPaare(zeilen, geordnet, geheim, laenge));
}

// From the ciphertext alone, only the rotor order and reflector known: the plugs climb at every
// start with two right rings, half a turn apart. The right ring of the message lies between
// them, and in one case the middle rotor carries the left one along early in the message.
TEST(Suche, OhneKrippeZehnSteckerpaare) {
    struct Fall {
        const char* Name;
        const char* Ringe;
        const char* Grund;
    };
    const Fall faelle[] = {
        {"rechter Ring nahe A", "HUC", "REY"},
        {"rechter Ring zwischen A und N, linke Walze schaltet früh", "XKI", "AQZ"},
        // Missed by the first pass, whose right rings are both far from U; a later one has it.
        {"rechter Ring U, linke Walze schaltet nach drei Vierteln", "BCU", "AKE"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        Zustand z;
        ASSERT_EQ(Aufbauen(z, {"315", f.Ringe, "AQ BW CE DR FT GZ HU IO JP KY", f.Grund, "C"}),
                  std::nullopt);
        const Schluessel s = SchluesselVon(z);
        Auftrag a;
        a.Geheimtext = Entschluesseln(s, Deutsch);
        a.Walzenlage = s.Walzenlage;
        a.Reflektoren = {s.Reflektor};
        a.Behalten = 20;
        a.Kandidaten = 1;
        a.Threads = 2;
        Abbruch abbruch;
        const auto k = Suchen(a, abbruch);
        ASSERT_EQ(k.size(), 1u);
        EXPECT_EQ(k[0].Klartext, Deutsch);
        EXPECT_EQ(k[0].Schluessel.Stecker, s.Stecker);
    }
}

// A known word at a known place in a short message, the rings unknown, and the rotors moving
// on in the middle of the word or before it: the word's plugs carry through its letters, the
// turnover in it is searched with the positions where the word begins, and the one before it
// is refined from there.
TEST(Suche, KrippeMitWeiterschaltung) {
    struct Fall {
        const char* Name;
        std::array<std::int32_t, 3> Grund;
    };
    // The right rotor carries the middle one along at letters 2, 28 and 54; the crib is
    // letters 21 to 32. From a middle position of 15, the middle rotor reaches its notch at
    // letter 2 and carries the left one along at letter 3.
    const Fall faelle[] = {
        {"mittlere Walze schaltet in der Krippe", {17, 4, 24}},
        {"linke Walze schaltet vor der Krippe mit", {17, 15, 24}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        Schluessel s = Beispiel();
        s.Grund = f.Grund;
        const Text klar(Deutsch.begin(), Deutsch.begin() + 60);
        Auftrag a;
        a.Geheimtext = Entschluesseln(s, klar);
        a.Walzenlage = s.Walzenlage;
        a.Reflektoren = {s.Reflektor};
        a.Krippe.assign(klar.begin() + 20, klar.begin() + 32);
        a.Stelle = 20;
        a.Behalten = 200;
        a.Kandidaten = 1;
        a.Threads = 2;
        Abbruch abbruch;
        const auto k = Suchen(a, abbruch);
        ASSERT_EQ(k.size(), 1u);
        EXPECT_EQ(k[0].Klartext, klar);
        EXPECT_EQ(k[0].Schluessel.Stecker, s.Stecker);
    }
}

// What one run finds, its slices find between them, whatever the number of threads; with a
// crib too, whose first stage hands on the plugs its menu leaves, and from the ciphertext
// alone, whose first stage hands on the plugs it climbed.
TEST(Suche, TeileUndThreadsAendernNichts) {
    const Schluessel s = Beispiel();
    Auftrag steckerBekannt;
    steckerBekannt.Geheimtext = Entschluesseln(s, Deutsch);
    steckerBekannt.Walzenlage = s.Walzenlage;
    steckerBekannt.Stecker = s.Stecker;
    Auftrag krippe;
    krippe.Geheimtext = steckerBekannt.Geheimtext;
    krippe.Walzenlage = s.Walzenlage;
    krippe.Reflektoren = {s.Reflektor};
    krippe.Krippe.assign(Deutsch.begin() + 30, Deutsch.begin() + 42);
    krippe.Stelle = 30;
    krippe.Behalten = 40;
    Auftrag nurGeheimtext;
    nurGeheimtext.Geheimtext = steckerBekannt.Geheimtext;
    nurGeheimtext.Walzenlage = s.Walzenlage;
    nurGeheimtext.Reflektoren = {s.Reflektor};
    nurGeheimtext.Behalten = 12;
    // Six rotor orders for three slices: each slice searches two of them whole.
    Auftrag walzenFrei = steckerBekannt;
    walzenFrei.Walzenlage.reset();
    walzenFrei.Walzen = {1, 3, 5};
    walzenFrei.Behalten = 24;
    for (Auftrag a : {steckerBekannt, krippe, nurGeheimtext, walzenFrei}) {
        SCOPED_TRACE(!a.Krippe.empty() ? "Krippe"
                     : !a.Walzenlage   ? "Walzen frei"
                     : a.Stecker       ? "Stecker bekannt"
                                       : "nur Geheimtext");
        // Every candidate of the whole search: without AlleWalzenlagen, a slice that finds
        // nothing German searches on where the one that has found it stops.
        a.AlleWalzenlagen = true;
        a.Kandidaten = 4;
        Abbruch abbruch;
        a.Threads = 1;
        const auto einer = Suchen(a, abbruch);
        ASSERT_EQ(einer.size(), 4u);
        EXPECT_EQ(einer[0].Klartext, Deutsch);
        std::vector<Kandidat> teile;
        a.Threads = 2;
        a.Teile = 3;
        std::set<std::array<std::int32_t, 3>> frueher; // rotor orders of the slices before
        for (a.Teil = 0; a.Teil < 3; ++a.Teil) {
            const auto teil = Suchen(a, abbruch);
            teile.insert(teile.end(), teil.begin(), teil.end());
            if (!a.Walzenlage) {
                std::set<std::array<std::int32_t, 3>> eigene;
                for (const Kandidat& k : teil) {
                    eigene.insert(k.Schluessel.Walzenlage);
                    EXPECT_EQ(frueher.count(k.Schluessel.Walzenlage), 0u) << a.Teil;
                }
                frueher.insert(eigene.begin(), eigene.end());
            }
        }
        Ordnen(teile);
        ASSERT_GE(teile.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(teile[i].Schluessel, einer[i].Schluessel) << i;
            EXPECT_EQ(teile[i].Bewertung, einer[i].Bewertung) << i;
        }
    }
}

// The rotor orders are searched in turn; once one reads as German, the rest are left, unless
// all are asked for.
TEST(Suche, HoertNachDerWalzenlageAufDieDeutschErgibt) {
    const Schluessel s = Beispiel();
    Auftrag a;
    a.Geheimtext = Entschluesseln(s, Deutsch);
    a.Stecker = s.Stecker;
    a.Walzen = {s.Walzenlage[0], s.Walzenlage[1], s.Walzenlage[2]}; // its order comes first
    a.Behalten = 36;
    a.Kandidaten = 36;
    a.Threads = 2;
    for (const bool alle : {false, true}) {
        SCOPED_TRACE(alle ? "alle Walzenlagen" : "bis deutsch");
        a.AlleWalzenlagen = alle;
        Abbruch abbruch;
        const auto k = Suchen(a, abbruch);
        ASSERT_FALSE(k.empty());
        EXPECT_EQ(k[0].Klartext, Deutsch);
        EXPECT_GE(k[0].Bewertung, SicherDeutschAb(a));
        const bool andere = std::any_of(k.begin(), k.end(), [&](const Kandidat& c) {
            return c.Schluessel.Walzenlage != s.Walzenlage;
        });
        EXPECT_EQ(andere, alle);
    }
}

// Stopped in the first stage, as soon as it has a best score, a search still gives the best
// found so far, each candidate with the plaintext its key deciphers.
TEST(Suche, AbbruchInDerErstenStufeGibtDasBesteBisDahin) {
    Auftrag a;
    a.Geheimtext = Entschluesseln(Beispiel(), Deutsch);
    a.Kandidaten = 2;
    a.Threads = 2;
    Abbruch abbruch;
    double angehalten = 1;
    const auto k = Suchen(a, abbruch, [&](const Fortschritt& f) {
        if (f.Beste && !abbruch.Angefordert) {
            angehalten = f.Anteil;
            abbruch.Angefordert = true;
        }
    });
    EXPECT_LT(angehalten, 0.5);
    ASSERT_EQ(k.size(), 2u);
    for (const Kandidat& kandidat : k) {
        EXPECT_EQ(kandidat.Klartext, Entschluesseln(kandidat.Schluessel, a.Geheimtext));
    }
}

TEST(Suche, AuftragsfehlerVorDerSuche) {
    const Text geheim = Entschluesseln(Beispiel(), Deutsch);
    struct Fall {
        const char* Name;
        Auftrag A;
        Auftragsfehler Erwartet;
    };
    Auftrag kurz;
    kurz.Geheimtext = Text(geheim.begin(), geheim.begin() + MindestlaengeOhneKrippe - 1);
    Auftrag kurzMitKrippe = kurz;
    kurzMitKrippe.Krippe = Indizes("WIR");
    Auftrag langeKrippe;
    langeKrippe.Geheimtext = Text(geheim.begin(), geheim.begin() + 12);
    langeKrippe.Krippe = Text(Deutsch.begin(), Deutsch.begin() + 13);
    Auftrag nirgends;
    nirgends.Geheimtext = Text(50, 4);
    nirgends.Krippe = Indizes("E");
    Auftrag ueberDasEnde;
    ueberDasEnde.Geheimtext = Text(geheim.begin(), geheim.begin() + 60);
    ueberDasEnde.Krippe = Text(Deutsch.begin() + 48, Deutsch.begin() + 60);
    ueberDasEnde.Stelle = 49;
    Auftrag bisZumEnde = ueberDasEnde;
    bisZumEnde.Stelle = 48;
    Auftrag zweiWalzen;
    zweiWalzen.Geheimtext = geheim;
    zweiWalzen.Walzen = {1, 2};
    const Fall faelle[] = {
        {"kurz", kurz, Auftragsfehler::ZuKurz},
        {"kurz mit Krippe", kurzMitKrippe, Auftragsfehler::Keiner},
        {"Krippe zu lang", langeKrippe, Auftragsfehler::KrippeZuLang},
        {"Krippe passt nirgends", nirgends, Auftragsfehler::KrippePasstNirgends},
        {"Krippe über das Ende", ueberDasEnde, Auftragsfehler::KrippeUeberDasEnde},
        {"Krippe bis zum Ende", bisZumEnde, Auftragsfehler::Keiner},
        {"zwei Walzen", zweiWalzen, Auftragsfehler::KeineWalzenlage},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(Pruefen(f.A), f.Erwartet) << f.Name;
    }
}

} // namespace
} // namespace dizuvo::analyse
