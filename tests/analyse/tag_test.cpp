#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "suche.h"
#include "tag.h"
#include "texte.h"
#include "urteil.h"

namespace dizuvo::analyse {
namespace {

using Text = std::vector<std::uint8_t>;

// German written for these tests, not from the text the tables were counted from: two
// messages of one day.
const Text Morgens =
    Indizes("DERZUGNACHBERLINFAEHRTHEUTEERSTUMNEUNUHRABWEILDIEGLEISEHINTERDEMBAHNHOFNOCH"
            "REPARIERTWERDENBITTEINFORMIERENSIEALLEREISENDEN");
const Text Abends =
    Indizes("AMABENDTREFFENSICHDIEMITGLIEDERDESVEREINSIMGASTHAUSZURPOSTUMDIEWAHLDESNEUEN"
            "VORSTANDESVORZUBEREITENGAESTESINDWILLKOMMEN");

// A day's key: rotor order 1 4 2, reflector B, rings FMQ, ten plugs; each message from its own
// start.
Schluessel Tageskey() {
    Schluessel s{{1, 4, 2}, 0, {5, 12, 16}, {0, 0, 0}, OhneStecker()};
    for (const auto& [a, b] : std::array<std::array<char, 2>, 10>{{{'A', 'R'},
                                                                   {'B', 'K'},
                                                                   {'C', 'X'},
                                                                   {'D', 'Q'},
                                                                   {'E', 'M'},
                                                                   {'F', 'W'},
                                                                   {'G', 'N'},
                                                                   {'H', 'T'},
                                                                   {'I', 'V'},
                                                                   {'J', 'S'}}}) {
        s.Stecker[std::size_t(a - 'A')] = std::uint8_t(b - 'A');
        s.Stecker[std::size_t(b - 'A')] = std::uint8_t(a - 'A');
    }
    return s;
}

constexpr std::array<std::int32_t, 3> GrundMorgens = {17, 3, 24};
constexpr std::array<std::int32_t, 3> GrundAbends = {8, 25, 11};

Tagesauftrag Tag(const Schluessel& s) {
    Schluessel morgens = s, abends = s;
    morgens.Grund = GrundMorgens;
    abends.Grund = GrundAbends;
    Tagesauftrag t;
    t.Sprueche = {{Entschluesseln(morgens, Morgens), {}, {}},
                  {Entschluesseln(abends, Abends), {}, {}}};
    return t;
}

// Rotor order, reflector, rings and plugs known: each message's start position is found, and
// with it the plaintext; the day's key with a message's start keys that message.
TEST(Tagessuche, FindetDieGrundstellungJedesSpruchs) {
    const Schluessel s = Tageskey();
    Tagesauftrag t = Tag(s);
    t.Walzenlage = s.Walzenlage;
    t.Reflektoren = {s.Reflektor};
    t.Ringe = s.Ringe;
    t.Stecker = s.Stecker;
    Abbruch abbruch;
    const auto k = Suchen(t, abbruch);
    ASSERT_FALSE(k.empty());
    EXPECT_EQ(k[0].Grund, (std::vector<std::array<std::int32_t, 3>>{GrundMorgens, GrundAbends}));
    EXPECT_EQ(k[0].Klartexte, (std::vector<Text>{Morgens, Abends}));
    EXPECT_EQ(Beurteilen(k[0].Bewertung, SicherDeutschAb(t)), Urteil::Deutsch);
    EXPECT_EQ(Entschluesseln(SchluesselVon(k[0], 1), t.Sprueche[1].Geheimtext), Abends);
    EXPECT_EQ(k[0].Schluessel.Grund, GrundMorgens);
}

// With the plugs unknown too, they are climbed on both messages together.
TEST(Tagessuche, FindetDieSteckerAusBeidenSpruechen) {
    const Schluessel s = Tageskey();
    Tagesauftrag t = Tag(s);
    t.Walzenlage = s.Walzenlage;
    t.Reflektoren = {s.Reflektor};
    t.Ringe = s.Ringe;
    Abbruch abbruch;
    const auto k = Suchen(t, abbruch);
    ASSERT_FALSE(k.empty());
    EXPECT_EQ(k[0].Klartexte, (std::vector<Text>{Morgens, Abends}));
    EXPECT_EQ(k[0].Schluessel.Stecker, s.Stecker);
}

// Slices of a day's search, by rotor order or by candidate, merge to the whole search's
// candidates; threads change nothing.
TEST(Tagessuche, TeileFuehrenSichZusammenWieEinLauf) {
    const Schluessel s = Tageskey();
    Tagesauftrag nachLagen = Tag(s);
    nachLagen.Walzen = {1, 2, 4};
    nachLagen.Reflektoren = {s.Reflektor};
    nachLagen.Ringe = s.Ringe;
    nachLagen.Stecker = s.Stecker;
    Tagesauftrag nachKandidaten = nachLagen;
    nachKandidaten.Walzen = {1, 2, 3, 4, 5};
    nachKandidaten.Walzenlage = s.Walzenlage;
    for (Tagesauftrag t : {nachLagen, nachKandidaten}) {
        SCOPED_TRACE(t.Walzenlage ? "nach Kandidaten" : "nach Walzenlagen");
        t.AlleWalzenlagen = true;
        t.Kandidaten = 3;
        Abbruch abbruch;
        const auto einer = Suchen(t, abbruch);
        ASSERT_FALSE(einer.empty());
        EXPECT_EQ(einer[0].Klartexte, (std::vector<Text>{Morgens, Abends}));
        std::vector<Tageskandidat> teile;
        t.Threads = 2;
        t.Teile = 3;
        for (t.Teil = 0; t.Teil < t.Teile; ++t.Teil) {
            const auto teil = Suchen(t, abbruch);
            teile.insert(teile.end(), teil.begin(), teil.end());
        }
        Ordnen(teile);
        teile.resize(std::min(teile.size(), t.Kandidaten));
        ASSERT_EQ(teile.size(), einer.size());
        for (std::size_t i = 0; i < einer.size(); ++i) {
            EXPECT_EQ(teile[i].Schluessel, einer[i].Schluessel) << i;
            EXPECT_EQ(teile[i].Grund, einer[i].Grund) << i;
            EXPECT_EQ(teile[i].Bewertung, einer[i].Bewertung) << i;
        }
    }
}

// A day's search refuses what a search of any of its messages would, and names that message;
// it claims German only where the search of its hardest message alone would.
TEST(Tagessuche, FehlerUndSchwelleDesSchwierigstenSpruchs) {
    const Schluessel s = Tageskey();
    Tagesauftrag t = Tag(s);
    EXPECT_EQ(Pruefen(t).Fehler, Auftragsfehler::Keiner);
    EXPECT_EQ(SicherDeutschAb(t),
              std::max(SicherDeutschAb(AuftragVon(t, 0)), SicherDeutschAb(AuftragVon(t, 1))));
    t.Sprueche[1].Geheimtext.resize(MindestlaengeOhneKrippe - 1);
    EXPECT_EQ(Pruefen(t).Fehler, Auftragsfehler::ZuKurz);
    EXPECT_EQ(Pruefen(t).Spruch, 1u);
    t.Sprueche[0].Krippe = Indizes("ZUG");
    t.Sprueche[0].Stelle = t.Sprueche[0].Geheimtext.size();
    EXPECT_EQ(Pruefen(t).Fehler, Auftragsfehler::KrippeUeberDasEnde);
    EXPECT_EQ(Pruefen(t).Spruch, 0u);
    EXPECT_EQ(Pruefen(Tagesauftrag{}).Fehler, Auftragsfehler::ZuKurz);
    Abbruch abbruch;
    EXPECT_TRUE(Suchen(t, abbruch).empty());
}

} // namespace
} // namespace dizuvo::analyse
