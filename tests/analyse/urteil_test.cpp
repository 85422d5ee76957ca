#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sprache.h"
#include "suche.h"
#include "urteil.h"

namespace dizuvo::analyse {
namespace {

Auftrag Von(std::size_t laenge) {
    Auftrag a;
    a.Geheimtext.assign(laenge, 0);
    return a;
}

Auftrag MitKrippe(std::size_t laenge, std::size_t krippe, bool stelleBekannt) {
    Auftrag a = Von(laenge);
    a.Krippe.assign(krippe, 1);
    if (stelleBekannt) {
        a.Stelle = 0;
    }
    return a;
}

Auftrag MitSteckern(std::size_t laenge) {
    Auftrag a = Von(laenge);
    a.Stecker = OhneStecker();
    return a;
}

Auftrag MitTagesschluessel(std::size_t laenge) {
    Auftrag a = Von(laenge);
    a.Ringe = std::array<std::int32_t, 3>{};
    a.Grund = std::array<std::int32_t, 3>{};
    return a;
}

TEST(Urteil, KenntnisDerSuche) {
    EXPECT_EQ(KenntnisVon(Von(100)), Kenntnis::Geheimtext);
    EXPECT_EQ(KenntnisVon(MitKrippe(100, 12, false)), Kenntnis::Krippe);
    EXPECT_EQ(KenntnisVon(MitSteckern(100)), Kenntnis::Stecker);
    EXPECT_EQ(KenntnisVon(MitTagesschluessel(100)), Kenntnis::Tagesschluessel);
    Auftrag beides = MitKrippe(100, 12, true);
    beides.Stecker = OhneStecker();
    EXPECT_EQ(KenntnisVon(beides), Kenntnis::Stecker);
}

// Wrong keys of shorter messages read better, so the claim asks more of them; a message too
// short for any score to tell gets no claim at all.
TEST(Urteil, SchwelleFaelltMitDerLaenge) {
    for (const auto& auftrag : {Von, MitSteckern, MitTagesschluessel}) {
        double vorher = 0;
        for (std::size_t laenge = 10; laenge <= 2000; laenge += 5) {
            const double ab = SicherDeutschAb(auftrag(laenge));
            EXPECT_LE(ab, vorher) << laenge;
            EXPECT_GE(ab, Sprache::DeutschAb) << laenge;
            vorher = ab;
        }
    }
    EXPECT_EQ(SicherDeutschAb(Von(MindestlaengeOhneKrippe - 1)), 0);
    EXPECT_EQ(SicherDeutschAb(MitSteckern(5)), 0);
}

// A crib at an unknown place is tried at every place, and a longer one makes more of each
// wrong plaintext German: both ask more of the claim.
TEST(Urteil, KrippeOhneStelleUndLangeKrippeVerlangenMehr) {
    for (const std::size_t laenge : {40u, 60u, 100u, 250u}) {
        SCOPED_TRACE(laenge);
        const double bekannt = SicherDeutschAb(MitKrippe(laenge, 12, true));
        EXPECT_GE(SicherDeutschAb(MitKrippe(laenge, 12, false)), bekannt);
        EXPECT_GE(SicherDeutschAb(MitKrippe(laenge, 24, true)), bekannt);
        EXPECT_GE(SicherDeutschAb(MitKrippe(laenge, 6, true)), bekannt - 1e-12);
    }
}

// A search that works out more candidates than the measured ones gives wrong keys more
// tries; fewer never make the claim easier than measured.
TEST(Urteil, MehrKandidatenVerlangenMehr) {
    for (Auftrag a : {Von(100), MitKrippe(60, 12, true), MitSteckern(40), MitTagesschluessel(60)}) {
        SCOPED_TRACE(a.Geheimtext.size());
        const double ueblich = SicherDeutschAb(a);
        a.Behalten = 100000;
        EXPECT_GT(SicherDeutschAb(a), ueblich);
        a.Behalten = 10;
        EXPECT_EQ(SicherDeutschAb(a), ueblich);
    }
}

TEST(Urteil, DreiStufen) {
    struct Fall {
        double Bewertung, SicherAb;
        Urteil Erwartet;
    };
    const Fall faelle[] = {
        {-4.0, -4.5, Urteil::Deutsch},  {-4.5, -4.5, Urteil::Deutsch},
        {-4.6, -4.5, Urteil::Unsicher}, {-5.5, -4.5, Urteil::Unsicher},
        {-5.6, -4.5, Urteil::Unlesbar}, {-3.0, 0.0, Urteil::Unsicher},
        {-7.0, 0.0, Urteil::Unlesbar},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(Beurteilen(f.Bewertung, f.SicherAb), f.Erwartet)
            << f.Bewertung << " ab " << f.SicherAb;
    }
}

} // namespace
} // namespace dizuvo::analyse
