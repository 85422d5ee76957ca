#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "einrichtung.h"
#include "pruefung.h"
#include "testhilfen.h"
#include "zustand.h"

namespace dizuvo {
namespace {

// The plugboard without plugs: each letter maps to itself.
constexpr Tabelle Identitaet = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
// The index is the letter that enters and the value the letter that leaves, so entry 0 holding 4
// means A goes to E.
constexpr Tabelle Walze1Vor = {4,  10, 12, 5,  11, 6,  3,  16, 21, 25, 13, 19, 14,
                               22, 24, 7,  23, 20, 18, 15, 0,  8,  1,  17, 2,  9};
// The inverse of the table above: entry 4 holds 0 and leads E back to A. A change to one table
// needs the matching change in the other.
constexpr Tabelle Walze1Rueck = {20, 22, 24, 6, 0,  3,  5,  15, 21, 25, 1,  4,  2,
                                 10, 12, 19, 7, 23, 18, 11, 17, 8,  13, 16, 14, 9};
constexpr Tabelle Walze2Vor = {0,  9,  3, 10, 18, 8,  17, 20, 23, 1, 11, 7,  22,
                               19, 12, 2, 16, 6,  25, 13, 15, 24, 5, 21, 14, 4};
constexpr Tabelle Walze2Rueck = {0,  9,  15, 2,  25, 22, 17, 11, 5,  1,  3, 10, 14,
                                 19, 24, 20, 16, 6,  4,  13, 7,  23, 12, 8, 21, 18};
constexpr Tabelle Walze3Vor = {1,  3,  5, 7, 9,  11, 2, 15, 17, 19, 23, 21, 25,
                               13, 24, 4, 8, 22, 6,  0, 10, 12, 20, 18, 16, 14};
constexpr Tabelle Walze3Rueck = {19, 0,  6, 1,  15, 2,  18, 3,  16, 4,  20, 5,  21,
                                 13, 25, 7, 24, 8,  23, 9,  22, 11, 17, 10, 14, 12};
// A reflector needs no second table, because it is its own inverse: entry 0 holds 24 and entry 24
// holds 0.
constexpr Tabelle ReflektorBTab = {24, 17, 20, 7, 16, 18, 11, 3, 15, 23, 13, 6, 14,
                                   10, 12, 8,  4, 1,  5,  25, 2, 22, 21, 9,  0, 19};
constexpr Tabelle ReflektorCTab = {5,  21, 15, 9,  8,  0,  14, 24, 4, 3,  17, 25, 23,
                                   22, 6,  2,  19, 10, 20, 16, 18, 1, 13, 12, 7,  11};

// Rings, positions, plug length and Zeichen are not set here, so the test relies on their being 0
// in a new state, which is also what AAA and an empty plugboard give.
TEST(Einrichten, GrundeinstellungBautDenGanzenZustand) {
    Zustand erwartet;
    // The first digit of "321" goes to slot 1 and the last to slot 3.
    erwartet.WalzenNr1 = 3;
    erwartet.WalzenNr2 = 2;
    erwartet.WalzenNr3 = 1;
    // The notch follows the rotor and not the slot: 4 belongs to rotor 2 and 16 to rotor 1.
    erwartet.Kerbe2 = 4;
    erwartet.Kerbe3 = 16;
    erwartet.WalzeVor1 = Walze3Vor;
    erwartet.WalzeRueck1 = Walze3Rueck;
    erwartet.WalzeVor2 = Walze2Vor;
    erwartet.WalzeRueck2 = Walze2Rueck;
    erwartet.WalzeVor3 = Walze1Vor;
    erwartet.WalzeRueck3 = Walze1Rueck;
    erwartet.SteckerTab = Identitaet;
    erwartet.ReflektorTab = ReflektorBTab;

    EXPECT_EQ(Eingerichtet(Grundeinstellung), erwartet);
}

// Only 0 selects reflector B. The numbers 2 and -1 give the same table as 1, so the choice is
// never a reason for a refusal here.
TEST(Einrichten, JedeAndereReflektorwahlNimmtReflektorC) {
    const std::pair<std::int32_t, Tabelle> faelle[] = {
        {0, ReflektorBTab}, {1, ReflektorCTab}, {2, ReflektorCTab}, {-1, ReflektorCTab}};
    for (const auto& [wahl, tabelle] : faelle) {
        Einstellungen e = Grundeinstellung;
        e.ReflektorWahl = wahl;
        EXPECT_EQ(Eingerichtet(e).ReflektorTab, tabelle) << "ReflektorWahl " << wahl;
    }
}

// With "AZ", entry 0 becomes 25 and entry 25 becomes 0, and the rest stays as it was. The second
// case uses all ten pairs and leaves A, Q, S, W, X and Z unplugged.
TEST(Einrichten, SteckerpaareTauschenBeideRichtungen) {
    const std::pair<std::string_view, Tabelle> faelle[] = {
        {"AZ", {25, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 0}},
        {"POMLIUKJNHYTGBVFREDC", {0, 6,  3,  2,  17, 21, 1,  13, 20, 10, 9,  12, 11,
                                  7, 15, 14, 16, 4,  18, 24, 8,  5,  22, 23, 19, 25}},
    };
    for (const auto& [stecker, tabelle] : faelle) {
        Einstellungen e = Grundeinstellung;
        e.Stecker = stecker;
        const Zustand z = Eingerichtet(e);
        EXPECT_EQ(z.SteckerTab, tabelle) << stecker;
        EXPECT_EQ(z.SteckerLaenge, static_cast<std::int32_t>(stecker.size()));
    }
}

// The window's set-up does not ask for three different rotors. Slots 1 and 2 each get the full
// tables of rotor 1, and slot 2 its notch 16 as well.
TEST(Einrichten, GleicheWalzeInZweiPlaetzen) {
    const Zustand z = Eingerichtet({"113", "AAA", "", "AAA", 0});
    EXPECT_EQ(z.WalzenNr1, 1);
    EXPECT_EQ(z.WalzenNr2, 1);
    EXPECT_EQ(z.WalzeVor1, Walze1Vor);
    EXPECT_EQ(z.WalzeVor2, Walze1Vor);
    EXPECT_EQ(z.WalzeRueck2, Walze1Rueck);
    EXPECT_EQ(z.Kerbe2, 16);
    EXPECT_EQ(z.Kerbe3, 21);
}

// Only the length of the ring text can make it fail. A character outside A to Z, lower case
// included, is stored as -1 and the set-up still succeeds, unlike with a wrong letter in the start
// position.
TEST(Einrichten, RingOhneBuchstabeWirdMinusEins) {
    const Zustand z = Eingerichtet({"321", "A-z", "", "AAA", 0});
    EXPECT_EQ(z.Ring1, 0);
    EXPECT_EQ(z.Ring2, -1);
    EXPECT_EQ(z.Ring3, -1);
}

// A ring that is no letter, in any slot, keys as the ring GetasteterRing gives; letter rings
// are their own index.
TEST(GetasteterRing, KeytWieDieMaschine) {
    const std::string_view text = "DIZUVOTASTETDIESENTEXTLANGGENUGFUERALLEWALZENSCHRITTE";
    for (const std::string_view ringe : {"-BC", "A?C", "AB\xe4", "---"}) {
        SCOPED_TRACE(ringe);
        Zustand z = Eingerichtet({"452", ringe, "AVBS", "QEV", 1});
        std::string wie(ringe);
        for (std::size_t k = 0; k < 3; ++k) {
            const std::int32_t ring = std::array{z.Ring1, z.Ring2, z.Ring3}[k];
            wie[k] = Buchstabe(GetasteterRing(ring));
        }
        Zustand gleich = Eingerichtet({"452", wie, "AVBS", "QEV", 1});
        EXPECT_EQ(Tippen(z, text), Tippen(gleich, text)) << wie;
    }
    EXPECT_EQ(GetasteterRing(-1), 25);
    for (std::int32_t ring = 0; ring < 26; ++ring) {
        EXPECT_EQ(GetasteterRing(ring), ring);
    }
    EXPECT_THROW(GetasteterRing(-2), Bereichsfehler);
    EXPECT_THROW(GetasteterRing(26), Bereichsfehler);
}

// The fourth characters would be wrong as digit or letter, yet they have no effect; D as 3 and G
// as 6 are the last ones read.
TEST(Einrichten, LiestNurDieErstenDreiZeichen) {
    const Zustand z = Eingerichtet({"3214", "BCD?", "", "EFG!", 0});
    EXPECT_EQ(z.WalzenNr3, 1);
    EXPECT_EQ(z.Ring3, 3);
    EXPECT_EQ(z.Stellung3, 6);
}

// An empty text stands for success, so callers can test the message instead of the outcome.
TEST(Meldung, TexteDerFehlschlaege) {
    EXPECT_EQ(Meldung(Einrichtung::Erfolg), "");
    EXPECT_EQ(Meldung(Einrichtung::WalzenlageFalsch), "Die Walzenlage ist NICHT korrekt!");
    EXPECT_EQ(Meldung(Einrichtung::RingstellungFalsch), "Die Ringstellung ist NICHT korrekt!");
    EXPECT_EQ(Meldung(Einrichtung::SteckerFalsch), "Die Stecker sind NICHT korrekt!");
    EXPECT_EQ(Meldung(Einrichtung::GrundstellungFalsch), "Die Grundstellung ist NICHT korrekt!");
}

// Runs the set-up and returns its outcome; nullopt stands for the range error.
std::optional<Einrichtung> Ausgang(Zustand& z, const Einstellungen& e) {
    try {
        // The state is passed by reference, so whatever was written before an error is still there
        // for the caller to compare.
        return Einrichten(z, e);
    } catch (const Bereichsfehler& fehler) {
        EXPECT_STREQ(fehler.what(), "Fehler bei Bereichsprüfung");
        return std::nullopt;
    }
}

struct Ausgangsfall {
    const char* Name;
    Einstellungen E;
    std::optional<Einrichtung> Erwartet; // nullopt: the range error

    friend void PrintTo(const Ausgangsfall& fall, std::ostream* os) { *os << fall.Name; }
};

class EinrichtenAusgang : public testing::TestWithParam<Ausgangsfall> {};

// Only the outcome counts here; the fields left behind by a failure are checked further down.
TEST_P(EinrichtenAusgang, EndetMitDemErstenFehlerInDerReihenfolge) {
    Zustand z;
    EXPECT_EQ(Ausgang(z, GetParam().E), GetParam().Erwartet);
}

constexpr auto Erfolg = Einrichtung::Erfolg;
constexpr auto Walzenlage = Einrichtung::WalzenlageFalsch;
constexpr auto Ringe = Einrichtung::RingstellungFalsch;
constexpr auto Stecker = Einrichtung::SteckerFalsch;
constexpr auto Grund = Einrichtung::GrundstellungFalsch;
// Typed as nullopt_t so that it converts to the empty optional in the table.
constexpr std::nullopt_t Bereich = std::nullopt;

// The cases with two faults fix the order: length of the rotor order, length of the rings, rotor
// digits, odd plug text, plug pairs from left to right, start position. Among the pairs the first
// fault decides: "ABA1" is refused for the repeated A before the 1 matters, while "AB-C" raises
// the range error. For the start, a missing character raises the range error even after a
// non-letter, so "A-" ends differently from "-BC".
INSTANTIATE_TEST_SUITE_P(
    Faelle, EinrichtenAusgang,
    testing::Values(
        Ausgangsfall{"Grundeinstellung", {"321", "AAA", "", "AAA", 0}, Erfolg},
        Ausgangsfall{"ZehnPaare", {"543", "QRS", "POMLIUKJNHYTGBVFREDC", "XYZ", 1}, Erfolg},
        Ausgangsfall{"WalzeDoppelt", {"113", "AAA", "", "AAA", 0}, Erfolg},
        Ausgangsfall{"RingeKlein", {"321", "abc", "", "AAA", 0}, Erfolg},
        Ausgangsfall{"ReflektorwahlGross", {"321", "AAA", "", "AAA", 1000}, Erfolg},
        Ausgangsfall{"WalzenlageLeer", {"", "", "", "", 0}, Walzenlage},
        Ausgangsfall{"WalzenlageVorRingen", {"32", "A", "ABC", "A", 0}, Walzenlage},
        Ausgangsfall{"RingeZuKurz", {"321", "AB", "", "AAA", 0}, Ringe},
        Ausgangsfall{"RingeVorWalzenziffer", {"361", "AB", "", "AAA", 0}, Ringe},
        Ausgangsfall{"Walzenziffer6", {"361", "AAA", "", "AAA", 0}, Bereich},
        Ausgangsfall{"WalzenzifferNull", {"032", "AAA", "", "AAA", 0}, Bereich},
        Ausgangsfall{"WalzenzifferLeerzeichen", {"3 1", "AAA", "", "AAA", 0}, Bereich},
        Ausgangsfall{"WalzenzifferAchtBit", {"32\xB9", "AAA", "", "AAA", 0}, Bereich},
        Ausgangsfall{"WalzenzifferVorStecker", {"361", "AAA", "ABC", "A", 0}, Bereich},
        Ausgangsfall{"SteckerUngerade", {"321", "AAA", "ABC", "AAA", 0}, Stecker},
        Ausgangsfall{"SteckerUngeradeVorGrund", {"321", "AAA", "ABC", "A", 0}, Stecker},
        Ausgangsfall{"SteckerUngeradeVorNichtbuchstabe", {"321", "AAA", "Ab1", "AAA", 0}, Stecker},
        Ausgangsfall{"SteckerKlein", {"321", "AAA", "Ab", "AAA", 0}, Bereich},
        Ausgangsfall{"SteckerZiffer", {"321", "AAA", "1A", "AAA", 0}, Bereich},
        Ausgangsfall{"SteckerZweiNichtbuchstaben", {"321", "AAA", "--", "AAA", 0}, Bereich},
        Ausgangsfall{"SteckerNichtbuchstabeVorGrund", {"321", "AAA", "AB-C", "A", 0}, Bereich},
        Ausgangsfall{"SteckerBuchstabeDoppelt", {"321", "AAA", "ABAC", "AAA", 0}, Stecker},
        Ausgangsfall{"SteckerPartnerDoppelt", {"321", "AAA", "ABCB", "AAA", 0}, Stecker},
        Ausgangsfall{"SteckerMitSichSelbst", {"321", "AAA", "AA", "AAA", 0}, Stecker},
        Ausgangsfall{"SteckerDoppeltVorNichtbuchstabe", {"321", "AAA", "ABA1", "AAA", 0}, Stecker},
        Ausgangsfall{"SteckerDoppeltVorGrund", {"321", "AAA", "CDEFDC", "A", 0}, Stecker},
        Ausgangsfall{"GrundDritterNichtbuchstabe", {"321", "AAA", "", "AB1", 0}, Grund},
        Ausgangsfall{"GrundErsterNichtbuchstabe", {"321", "AAA", "", "-BC", 0}, Grund},
        Ausgangsfall{"GrundKlein", {"321", "AAA", "", "aaa", 0}, Grund},
        Ausgangsfall{"GrundUmlaut", {"321", "AAA", "", "\304AA", 0}, Grund},
        Ausgangsfall{"GrundNichtbuchstabeVorEnde", {"321", "AAA", "", "A-", 0}, Bereich},
        Ausgangsfall{"GrundZuKurz", {"321", "AAA", "", "AA", 0}, Bereich},
        Ausgangsfall{"GrundLeer", {"321", "AAA", "", "", 0}, Bereich}),
    [](const auto& info) { return std::string(info.param.Name); });

// Every field starts at a value that no set-up writes, so each field that a failed set-up
// rewrites shows in the comparison.
class TeilweiseEingerichtet : public testing::Test {
protected:
    // Outside the letter indices 0 to 25, the rotor numbers and the -1 for a non-letter, so it
    // cannot be mistaken for a written value.
    static constexpr std::int32_t Alt = 77;

    // A field added to Zustand must be added to one of these lists too, or it keeps its default
    // and a write of that same value goes unseen.
    static Zustand Vorbelegt() {
        Zustand v;
        for (std::int32_t* feld :
             {&v.Zeichen, &v.WalzenNr1, &v.Ring1, &v.Stellung1, &v.Kerbe2, &v.WalzenNr2, &v.Ring2,
              &v.Stellung2, &v.Kerbe3, &v.WalzenNr3, &v.Ring3, &v.Stellung3, &v.SteckerLaenge}) {
            *feld = Alt;
        }
        for (Tabelle* tab : {&v.WalzeVor1, &v.WalzeRueck1, &v.WalzeVor2, &v.WalzeRueck2,
                             &v.WalzeVor3, &v.WalzeRueck3, &v.SteckerTab, &v.ReflektorTab}) {
            tab->fill(Alt);
        }
        return v;
    }

    // Rotor order, rings and reflector that all the plugboard and position cases share.
    static constexpr Einstellungen Gueltig{"452", "XMV", "AZBY", "QZD", 1};

    // The fields of the reflector, rotor, notch and ring steps, taken from a full set-up.
    static void WalzenUebernehmen(Zustand& ziel, const Zustand& voll) {
        ziel.ReflektorTab = voll.ReflektorTab;
        ziel.WalzenNr1 = voll.WalzenNr1;
        ziel.WalzenNr2 = voll.WalzenNr2;
        ziel.WalzenNr3 = voll.WalzenNr3;
        ziel.WalzeVor1 = voll.WalzeVor1;
        ziel.WalzeRueck1 = voll.WalzeRueck1;
        ziel.WalzeVor2 = voll.WalzeVor2;
        ziel.WalzeRueck2 = voll.WalzeRueck2;
        ziel.WalzeVor3 = voll.WalzeVor3;
        ziel.WalzeRueck3 = voll.WalzeRueck3;
        ziel.Kerbe2 = voll.Kerbe2;
        ziel.Kerbe3 = voll.Kerbe3;
        ziel.Ring1 = voll.Ring1;
        ziel.Ring2 = voll.Ring2;
        ziel.Ring3 = voll.Ring3;
    }

    // Tests that run several cases fill it again before each one, so that nothing carries over
    // from the case before.
    Zustand z = Vorbelegt();
};

TEST_F(TeilweiseEingerichtet, ErfolgSchreibtAllesAusserZeichen) {
    Zustand erwartet = Eingerichtet(Gueltig);
    // The set-up does not write this field, so the marker must survive even a success.
    erwartet.Zeichen = Alt;

    EXPECT_EQ(Ausgang(z, Gueltig), Einrichtung::Erfolg);
    EXPECT_EQ(z, erwartet);
}

TEST_F(TeilweiseEingerichtet, ZuKurzeWalzenlageOderRingeAendernNichts) {
    // Both lengths are checked before the first write, so not even the reflector changes, though
    // the second case asks for C. The state needs no refill between the cases for the same reason.
    for (const Einstellungen& e :
         {Einstellungen{"32", "A", "ABC", "A", 0}, Einstellungen{"452", "XM", "AZBY", "QZD", 1}}) {
        EXPECT_NE(Ausgang(z, e), Einrichtung::Erfolg);
        EXPECT_EQ(z, Vorbelegt()) << e.Walzenlage << ' ' << e.Ringe;
    }
}

// The reflector and the three rotor numbers are written before the tables, with 0 for a digit that
// names no rotor. Entry 0 is then filled slot by slot until the bad one raises the error. For
// "163", slot 1 already holds its 4 when slot 2 fails; for "13x", slots 1 and 2 hold 4 and 1.
// Reverse tables, notches and rings still hold the marker.
TEST_F(TeilweiseEingerichtet, FalscheWalzenzifferBrichtBeimErstenTabelleneintragAb) {
    struct Fall {
        std::string_view Walzenlage;
        std::array<std::int32_t, 3> Nummern;
        // Entry 0 of the forward tables of the slots before the first bad one.
        std::vector<std::int32_t> ErsteEintraege;
    };
    const Fall faelle[] = {
        {"613", {0, 1, 3}, {}},
        {"163", {1, 0, 3}, {4}},
        {"13x", {1, 3, 0}, {4, 1}},
    };
    for (const Fall& fall : faelle) {
        z = Vorbelegt();
        Zustand erwartet = Vorbelegt();
        erwartet.ReflektorTab = ReflektorBTab;
        erwartet.WalzenNr1 = fall.Nummern[0];
        erwartet.WalzenNr2 = fall.Nummern[1];
        erwartet.WalzenNr3 = fall.Nummern[2];
        // Two slots are enough: slot 3 has no slot after it that could fail.
        Tabelle* const vor[] = {&erwartet.WalzeVor1, &erwartet.WalzeVor2};
        for (std::size_t i = 0; i < fall.ErsteEintraege.size(); ++i) {
            (*vor[i])[0] = fall.ErsteEintraege[i];
        }

        EXPECT_EQ(Ausgang(z, {fall.Walzenlage, "AAA", "", "AAA", 0}), std::nullopt);
        EXPECT_EQ(z, erwartet) << fall.Walzenlage;
    }
}

// The rotor steps are complete by then and the plug table has been reset to the identity, so these
// stay, along with the pairs entered before the fault. The positions are not reached and keep the
// marker.
TEST_F(TeilweiseEingerichtet, SteckerfehlerLassenFruehereSchritteStehen) {
    struct Fall {
        std::string_view Stecker;
        std::optional<Einrichtung> Ergebnis;
        // Entries of SteckerTab that differ from the identity.
        std::vector<std::pair<std::int32_t, std::int32_t>> Eintraege;
    };
    // In "Ab" the entry of A takes the partner's index -1 before that index raises the error, so
    // the -1 remains; in "1A" the bad index comes first and nothing is written. A repeated letter
    // is found before its pair is entered: "ABCDEB" keeps AB and CD and leaves E untouched.
    const Fall faelle[] = {
        {"ABC", Einrichtung::SteckerFalsch, {}},
        {"Ab", std::nullopt, {{0, -1}}},
        {"1A", std::nullopt, {}},
        {"AZCd", std::nullopt, {{0, 25}, {25, 0}, {2, -1}}},
        {"ABAC", Einrichtung::SteckerFalsch, {{0, 1}, {1, 0}}},
        {"AA", Einrichtung::SteckerFalsch, {}},
        {"ABCDEB", Einrichtung::SteckerFalsch, {{0, 1}, {1, 0}, {2, 3}, {3, 2}}},
        {"ABA1", Einrichtung::SteckerFalsch, {{0, 1}, {1, 0}}},
    };
    for (const Fall& fall : faelle) {
        z = Vorbelegt();
        Zustand erwartet = Vorbelegt();
        WalzenUebernehmen(erwartet, Eingerichtet(Gueltig));
        erwartet.SteckerTab = Identitaet;
        for (const auto& [i, wert] : fall.Eintraege) {
            erwartet.SteckerTab[static_cast<std::size_t>(i)] = wert;
        }
        // The length is stored even when the text is refused, as the 3 for "ABC" shows.
        erwartet.SteckerLaenge = static_cast<std::int32_t>(fall.Stecker.size());

        Einstellungen e = Gueltig;
        e.Stecker = fall.Stecker;
        EXPECT_EQ(Ausgang(z, e), fall.Ergebnis) << fall.Stecker;
        EXPECT_EQ(z, erwartet) << fall.Stecker;
    }
}

// The start is the last step, so all else matches a full set-up. Positions are written one by one
// up to the first fault, and the marker stays from there on.
TEST_F(TeilweiseEingerichtet, GrundfehlerSchreibenNurDieStellungenDavor) {
    struct Fall {
        std::string_view Grund;
        std::optional<Einrichtung> Ergebnis;
        std::array<std::int32_t, 3> Stellungen;
    };
    // "AB1" writes 0 and 1 and then stops. "A-" and "A-C" both write only the first position, but
    // the shorter one ends in the range error because its third character is missing.
    const Fall faelle[] = {
        {"AA", std::nullopt, {0, 0, Alt}},
        {"Q", std::nullopt, {16, Alt, Alt}},
        {"", std::nullopt, {Alt, Alt, Alt}},
        {"AB1", Einrichtung::GrundstellungFalsch, {0, 1, Alt}},
        {"-BC", Einrichtung::GrundstellungFalsch, {Alt, Alt, Alt}},
        {"A-", std::nullopt, {0, Alt, Alt}},
        {"A-C", Einrichtung::GrundstellungFalsch, {0, Alt, Alt}},
    };
    for (const Fall& fall : faelle) {
        z = Vorbelegt();
        // Starts from the finished machine and puts the marker back where the failed set-up must
        // not have written.
        Zustand erwartet = Eingerichtet(Gueltig);
        erwartet.Zeichen = Alt;
        erwartet.Stellung1 = fall.Stellungen[0];
        erwartet.Stellung2 = fall.Stellungen[1];
        erwartet.Stellung3 = fall.Stellungen[2];

        Einstellungen e = Gueltig;
        e.Grund = fall.Grund;
        EXPECT_EQ(Ausgang(z, e), fall.Ergebnis) << fall.Grund;
        EXPECT_EQ(z, erwartet) << fall.Grund;
    }
}

} // namespace
} // namespace dizuvo
