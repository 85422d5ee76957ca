// The search's stages one by one: the method chosen from what is known, the first stage's
// methods each finding the right setting in its unit, the turnover refined and the second stage.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "angaben.h"
#include "schnellgang.h"
#include "stufen.h"
#include "texte.h"
#include "zustand.h"

namespace dizuvo::analyse {
namespace {

// German written for these tests.
const Text Deutsch =
    Indizes("NACHDEMREGENDERLETZTENTAGEISTDERWEGZURALTENMUEHLEWIEDERFREIWIRTREFFENUNSDORTAMSAMS"
            "TAGGEGENZEHNUHRUNDWANDERNDANNGEMEINSAMDURCHDASTALBISZUMSEEWODERFAEHRMANNAUFUNSWA"
            "RTETBRINGTBITTEFESTESCHUHEUNDETWASZUESSENMITDENNDIEHUETTEISTGESCHLOSSEN");

Schluessel Tagesschluessel(const char* grund) {
    Zustand z;
    EXPECT_EQ(Aufbauen(z, {"315", "HUC", "AQ BW CE DR FT GZ HU IO JP KY", grund, "C"}),
              std::nullopt);
    return SchluesselVon(z);
}

Auftrag Bekannt(const Schluessel& s, const Text& klar) {
    Auftrag a;
    a.Geheimtext = Entschluesseln(s, klar);
    a.Walzenlage = s.Walzenlage;
    a.Reflektoren = {s.Reflektor};
    return a;
}

bool GleicheVersaetze(const Schluessel& a, const Schluessel& b) {
    for (std::size_t k = 0; k < 3; ++k) {
        if (Versatz(a.Grund[k], a.Ringe[k]) != Versatz(b.Grund[k], b.Ringe[k])) {
            return false;
        }
    }
    return true;
}

// What is known chooses the first stage's method and the second stage's steps.
TEST(Stufen, VerfahrenUndPlanAusDemBekannten) {
    const Drei abc{0, 1, 2};
    struct Fall {
        bool Krippe, Stecker, Ringe, Grund;
        Verfahren Erwartet;
        Ausarbeitungsplan Plan;
        std::size_t JeReflektor;
    };
    const Fall faelle[] = {
        {false, true, true, false, Verfahren::MitStecker, {false, false, false}, 26},
        {false, true, false, true, Verfahren::MitStecker, {false, false, false}, 26},
        {false, true, true, true, Verfahren::MitStecker, {false, false, true}, 1},
        {false, false, true, false, Verfahren::Koinzidenz, {true, false, false}, 26},
        {false, false, false, true, Verfahren::Koinzidenz, {true, false, false}, 26},
        {false, false, true, true, Verfahren::Koinzidenz, {true, false, true}, 1},
        {false, false, false, false, Verfahren::OhneRinge, {true, true, false}, 26},
        {true, true, false, false, Verfahren::KrippeMitStecker, {false, true, false}, 26},
        {true, false, false, true, Verfahren::KrippenMenue, {true, false, false}, 26},
        {true, false, true, true, Verfahren::KrippenMenue, {true, false, false}, 1},
        {true, false, true, false, Verfahren::Krippenanfang, {true, false, false}, 26},
        {true, false, false, false, Verfahren::KrippenanfangRinge, {true, true, false}, 26},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.Krippe) + std::to_string(f.Stecker) +
                     std::to_string(f.Ringe) + std::to_string(f.Grund));
        Auftrag a;
        a.Geheimtext = Text(Deutsch.begin(), Deutsch.begin() + 60);
        if (f.Krippe) {
            a.Krippe = {4, 4, 4};
        }
        if (f.Stecker) {
            a.Stecker = OhneStecker();
        }
        if (f.Ringe) {
            a.Ringe = abc;
        }
        if (f.Grund) {
            a.Grund = abc;
        }
        EXPECT_EQ(VerfahrenVon(a), f.Erwartet);
        const Ausarbeitungsplan p = PlanVon(a);
        EXPECT_EQ(p.SteckerFrei, f.Plan.SteckerFrei);
        EXPECT_EQ(p.RingeFrei, f.Plan.RingeFrei);
        EXPECT_EQ(p.Gruendlich, f.Plan.Gruendlich);
        const Sprache sprache;
        const Abbruch halt;
        std::atomic<std::uint64_t> versuche{0};
        const Suchkontext k = Kontext(a, sprache, halt, versuche);
        EXPECT_EQ(k.Erste, f.Erwartet);
        EXPECT_EQ(k.JeReflektor(), f.JeReflektor);
        EXPECT_EQ(k.JeLage(), 2 * f.JeReflektor);
        EXPECT_EQ(k.Lagen.size(), 60u);
        // The index climb exactly where a first stage climbs by it.
        EXPECT_EQ(k.Stecker.has_value(),
                  f.Erwartet == Verfahren::Koinzidenz || f.Erwartet == Verfahren::OhneRinge);
    }
}

// A unit's number counts rotor orders, then reflectors, then left positions or rings.
TEST(Stufen, OrtEinerEinheit) {
    Auftrag a;
    a.Walzen = {1, 2, 3};
    const Sprache sprache;
    const Abbruch halt;
    std::atomic<std::uint64_t> versuche{0};
    const Suchkontext k = Kontext(a, sprache, halt, versuche);
    const Ringwahl& durchgang = *Durchgaenge(k)[0];
    struct Fall {
        std::size_t Nummer;
        Drei Lage;
        std::int32_t Reflektor, Frei;
    };
    const Fall faelle[] = {
        {0, {1, 2, 3}, 0, 0},  {25, {1, 2, 3}, 0, 25},         {27, {1, 2, 3}, 1, 1},
        {52, {1, 3, 2}, 0, 0}, {6 * 52 - 1, {3, 2, 1}, 1, 25},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Nummer);
        const Einheitsort o = Ort({k, durchgang, f.Nummer});
        EXPECT_EQ(o.Lage, f.Lage);
        EXPECT_EQ(o.Reflektor, f.Reflektor);
        EXPECT_EQ(o.Frei, f.Frei);
    }
}

// From the ciphertext alone, a pass for each way the left rotor may move on that the message
// is long enough for.
TEST(Stufen, DurchgaengeNachLaenge) {
    struct Fall {
        std::size_t Laenge;
        bool Krippe;
        std::size_t Durchgaenge;
    };
    const Fall faelle[] = {
        {40, false, 2},  // left rotor still only, with both pairs of right rings
        {60, false, 4},  // three quarters of the way as well, not yet half way
        {100, false, 6}, // half way as well
        {250, true, 1},  // with a crib, a single pass
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Laenge);
        Auftrag a;
        a.Geheimtext = Text(f.Laenge, 4);
        if (f.Krippe) {
            a.Krippe = {0};
        }
        const Sprache sprache;
        const Abbruch halt;
        std::atomic<std::uint64_t> versuche{0};
        EXPECT_EQ(Durchgaenge(Kontext(a, sprache, halt, versuche)).size(), f.Durchgaenge);
    }
}

// Each method of the first stage keeps the right setting among the best of its unit.
TEST(Stufen, ErsteStufeFindetDieRichtigeEinstellung) {
    const Text sechzig(Deutsch.begin(), Deutsch.begin() + 60);
    const std::size_t stelle = 20;
    const Text krippe(Deutsch.begin() + stelle, Deutsch.begin() + stelle + 12);
    struct Fall {
        const char* Name;
        const char* Grund;
        Verfahren Erwartet;
        std::function<void(Auftrag&, const Schluessel&)> Bekannt;
        // The unit that holds the message's setting.
        std::function<std::size_t(const Schluessel&)> Einheit;
        // Whether a first-stage result is the message's setting.
        std::function<bool(const Vorauswahl&, const Schluessel&)> Richtig;
    };
    const auto grund0 = [](const Schluessel& s) { return std::size_t(s.Grund[0]); };
    const auto gleicherGrund = [](const Vorauswahl& v, const Schluessel& s) {
        return v.Schluessel.Grund == s.Grund;
    };
    const auto mitKrippe = [&](Auftrag& a) {
        a.Geheimtext.resize(sechzig.size());
        a.Krippe = krippe;
        a.Stelle = stelle;
    };
    const Fall faelle[] = {
        {"Stecker bekannt", "REY", Verfahren::MitStecker,
         [](Auftrag& a, const Schluessel& s) {
             a.Ringe = s.Ringe;
             a.Stecker = s.Stecker;
         },
         grund0, [](const Vorauswahl& v, const Schluessel& s) { return v.Schluessel == s; }},
        {"Ringe bekannt", "REY", Verfahren::Koinzidenz,
         [](Auftrag& a, const Schluessel& s) { a.Ringe = s.Ringe; }, grund0, gleicherGrund},
        {"Grund bekannt", "REY", Verfahren::Koinzidenz,
         [](Auftrag& a, const Schluessel& s) { a.Grund = s.Grund; },
         [](const Schluessel& s) { return std::size_t(s.Ringe[0]); },
         [](const Vorauswahl& v, const Schluessel& s) { return v.Schluessel.Ringe == s.Ringe; }},
        {"nur Geheimtext", "REY", Verfahren::OhneRinge, [](Auftrag&, const Schluessel&) {},
         [](const Schluessel& s) { return std::size_t(Versatz(s.Grund[1], s.Ringe[1])); },
         [](const Vorauswahl& v, const Schluessel& s) {
             return GleicheVersaetze(v.Schluessel, s);
         }},
        {"Krippe, Stecker bekannt", "REY", Verfahren::KrippeMitStecker,
         [&](Auftrag& a, const Schluessel& s) {
             mitKrippe(a);
             a.Ringe = s.Ringe;
             a.Stecker = s.Stecker;
         },
         grund0,
         [&](const Vorauswahl& v, const Schluessel& s) {
             return v.Schluessel == s && v.KrippenStelle == stelle;
         }},
        {"Krippe, Grund bekannt", "REY", Verfahren::KrippenMenue,
         [&](Auftrag& a, const Schluessel& s) {
             mitKrippe(a);
             a.Grund = s.Grund;
         },
         [](const Schluessel& s) { return std::size_t(s.Ringe[0]); },
         [](const Vorauswahl& v, const Schluessel& s) {
             for (std::uint8_t u = 0; u < 26; ++u) {
                 if (((v.Bewiesen >> u) & 1U) != 0 && v.Schluessel.Stecker[u] != s.Stecker[u]) {
                     return false;
                 }
             }
             return v.Bewiesen != 0 && v.Schluessel.Ringe == s.Ringe;
         }},
        {"Krippe, Ringe bekannt", "REY", Verfahren::Krippenanfang,
         [&](Auftrag& a, const Schluessel& s) {
             mitKrippe(a);
             a.Ringe = s.Ringe;
         },
         // The left rotor's window where the crib begins.
         [&](const Schluessel& s) {
             Schnellgang gang(Maschine(s));
             gang.Weiterschalten(stelle);
             return std::size_t(gang.Stellungen()[0]);
         },
         gleicherGrund},
        {"Krippe, mittlere Walze schaltet in ihr", "REY", Verfahren::KrippenanfangRinge,
         [&](Auftrag& a, const Schluessel&) { mitKrippe(a); },
         [](const Schluessel& s) { return std::size_t(s.Ringe[2]); },
         [](const Vorauswahl& v, const Schluessel& s) {
             return GleicheVersaetze(v.Schluessel, s);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        const Schluessel s = Tagesschluessel(f.Grund);
        Auftrag a = Bekannt(s, Deutsch);
        f.Bekannt(a, s);
        const Sprache sprache;
        const Abbruch halt;
        std::atomic<std::uint64_t> versuche{0};
        const Suchkontext k = Kontext(a, sprache, halt, versuche);
        ASSERT_EQ(k.Erste, f.Erwartet);
        const std::vector<Vorauswahl> beste = ErsteStufe({k, *Durchgaenge(k)[0], f.Einheit(s)});
        EXPECT_LE(beste.size(), BehaltenJeEinheit);
        EXPECT_TRUE(std::is_sorted(beste.begin(), beste.end(), Besser));
        EXPECT_TRUE(std::any_of(beste.begin(), beste.end(),
                                [&](const Vorauswahl& v) { return f.Richtig(v, s); }));
        EXPECT_GT(versuche.load(), 0u);
    }
}

// A turnover found wrong, the offsets right: moving the ring with its position finds it.
TEST(Stufen, RingeVerfeinernFindetDieUmschaltung) {
    struct Fall {
        const char* Name;
        std::int32_t RechterRing; // added to the right ring, the offset kept
        std::int32_t Mitte;       // added to the middle rotor's position
    };
    const Fall faelle[] = {
        {"rechter Ring drei weiter", 3, 0},
        {"rechter Ring zehn zurück", 16, 0},
        {"rechter Ring falsch, mittlere Walze einen Schritt weiter", 7, 1},
    };
    const Schluessel s = Tagesschluessel("REY");
    const Auftrag a = Bekannt(s, Deutsch);
    const Sprache sprache;
    const Abbruch halt;
    std::atomic<std::uint64_t> versuche{0};
    const Suchkontext k = Kontext(a, sprache, halt, versuche);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        Schluessel falsch = s;
        falsch.Ringe[2] = (s.Ringe[2] + f.RechterRing) % 26;
        falsch.Grund[2] = Fenster(Versatz(s.Grund[2], s.Ringe[2]), falsch.Ringe[2]);
        falsch.Grund[1] = (s.Grund[1] + f.Mitte) % 26;
        ASSERT_NE(Entschluesseln(falsch, a.Geheimtext), Deutsch);
        RingeVerfeinern(k, {}, Massstab::Quadgramme, falsch, false);
        EXPECT_EQ(Entschluesseln(falsch, a.Geheimtext), Deutsch);
    }
}

// The second stage climbs the plugs from what the first leaves: none, some, or a crib's proven
// pairs; a wrong setting stays unreadable.
TEST(Stufen, AusarbeitenFindetDieStecker) {
    const Text sechzig(Deutsch.begin(), Deutsch.begin() + 60);
    struct Fall {
        const char* Name;
        bool RingeGrund; // rings and start known, so every pair is climbed
        bool Krippe;     // the crib at 20, with the pairs its menu proves
        const char* Stecker;
        std::int32_t Falsch; // added to the left rotor's position
        bool Deutsch;
    };
    const Fall faelle[] = {
        {"Ringe und Grund bekannt, keine Stecker", true, false, "", 0, true},
        {"ohne Krippe, drei Paare falsch", false, false, "AQBWCEDRFTGZHUIY", 0, true},
        {"Krippe, ihre Paare bewiesen", false, true, "", 0, true},
        {"falsche Einstellung", false, false, "", 5, false},
    };
    const Schluessel s = Tagesschluessel("REY");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        const Text& klar = f.Krippe ? sechzig : Deutsch;
        Auftrag a = Bekannt(s, klar);
        Kandidatenstand stand;
        Schluessel start = s;
        start.Stecker = OhneStecker();
        if (f.RingeGrund) {
            a.Ringe = s.Ringe;
            a.Grund = s.Grund;
        }
        if (f.Krippe) {
            a.Krippe.assign(klar.begin() + 20, klar.begin() + 32);
            a.Stelle = 20;
            // What the first stage hands on: the plugs that the menu carries from the right
            // guess at the crib's rows.
            const Menue m = MenueAn(a, 20);
            Schnellgang gang(Maschine(s, OhneStecker()));
            gang.Weiterschalten(20);
            Text zeilen(12 * 26);
            gang.Zeilen(12, zeilen.data());
            Steckbrett partner;
            ASSERT_TRUE(Tragen(m, zeilen.data(), 10, s.Stecker[m.Anfang], partner));
            stand = {20, BekannteBuchstaben(partner)};
            start.Stecker = Vervollstaendigt(partner);
            ASSERT_NE(start.Stecker, s.Stecker);
        }
        const Sprache sprache;
        const Abbruch halt;
        std::atomic<std::uint64_t> versuche{0};
        const Suchkontext k = Kontext(a, sprache, halt, versuche);
        for (std::size_t i = 0; i + 1 < std::string_view(f.Stecker).size(); i += 2) {
            const auto p = static_cast<std::uint8_t>(f.Stecker[i] - 'A');
            const auto q = static_cast<std::uint8_t>(f.Stecker[i + 1] - 'A');
            start.Stecker[p] = q;
            start.Stecker[q] = p;
        }
        start.Grund[0] = (start.Grund[0] + f.Falsch) % 26;
        const Kandidat kandidat = Ausarbeiten(k, stand, start);
        EXPECT_EQ(kandidat.Klartext, Entschluesseln(kandidat.Schluessel, a.Geheimtext));
        if (f.Deutsch) {
            EXPECT_EQ(kandidat.Klartext, klar);
            EXPECT_EQ(kandidat.Schluessel.Stecker, s.Stecker);
        } else {
            EXPECT_LT(kandidat.Bewertung, Sprache::DeutschAb);
        }
    }
}

} // namespace
} // namespace dizuvo::analyse
