// The first stage from the ciphertext alone: every offset of the three rotors, the plugs
// climbed by the index of coincidence.

#include <algorithm>

#include "schnellgang.h"
#include "stufen.h"

namespace dizuvo::analyse {

namespace {

// Without a crib, every setting of a unit gets one round of the plug climb, and only this
// many of the best climb on. Where the right setting is not among them after one round, it
// was mostly not among the best after more either.
constexpr std::size_t WeiterJeEinheit = 100;
// A unit hands on every setting that climbed on, so that each measure of Auswaehlen has them all.
static_assert(WeiterJeEinheit <= BehaltenJeEinheit);

} // namespace

// Neither rings nor positions nor plugs known, and no crib: every offset of the three rotors
// at the message's start, with each of the pass's right rings, the plugs climbed for each. The
// middle ring sets where the middle rotor carries the left one along. In the first pass it is
// chosen so that this happens nowhere in the message, whose left offset then holds
// throughout; in the next, for messages long enough for the left rotor to move on in them,
// so that it happens half way. A message whose left rotor moves on near its middle is then
// keyed right on most of its letters by the one, and any other by the other. Later passes
// have it move on a quarter and three quarters of the way as well; see Ringwahlen.
std::vector<Vorauswahl> OhneRinge(const Einheit& e) {
    const Auftrag& a = e.K.A;
    const Einheitsort ort = Ort(e);
    const std::int32_t mitte = ort.Frei;
    const std::size_t laenge = a.Geheimtext.size();
    Schluessel s{ort.Lage, ort.Reflektor, {}, {}, OhneStecker()};
    Schnellgang probe(Maschine(s, OhneStecker()));
    const std::int32_t kerbe = Mittelkerbe(probe);
    // The middle rotor carries the left one along at the letter after it reaches its notch.
    std::vector<std::int32_t> mittelFenster;
    for (const std::size_t viertel : e.Ringe.LinksWeiter) {
        if (viertel == 0) {
            mittelFenster.push_back((kerbe + 1) % 26);
        } else if (Erreichbar(viertel, laenge)) {
            mittelFenster.push_back(
                static_cast<std::int32_t>((kerbe + 26 - BisKerbe(viertel, laenge) % 26) % 26));
        }
    }
    struct Anfang {
        std::int32_t RechterRing, Mittelfenster;
    };
    std::vector<Anfang> anfaenge;
    for (const std::int32_t fenster : mittelFenster) {
        for (const std::int32_t ring : e.Ringe.RechteRinge) {
            anfaenge.push_back({ring, fenster});
        }
    }
    // The key of start k and left and right offsets i; the machine of the start keys it.
    const auto stellen = [&](std::size_t n, std::int32_t i) {
        s.Ringe[1] = RingFuer(anfaenge[n].Mittelfenster, mitte);
        s.Ringe[2] = anfaenge[n].RechterRing;
        s.Grund = {i / 26, anfaenge[n].Mittelfenster, Fenster(i % 26, s.Ringe[2])};
    };
    std::vector<Schnellgang> gaenge;
    for (std::size_t k = 0; k < anfaenge.size(); ++k) {
        stellen(k, 0);
        gaenge.emplace_back(Maschine(s, OhneStecker()));
    }
    Text zeilen(laenge * 26);
    const auto zeilenVon = [&](std::size_t k, std::int32_t i) {
        stellen(k, i);
        gaenge[k].Stellen(s.Grund[0], s.Grund[1], s.Grund[2]);
        gaenge[k].Zeilen(laenge, zeilen.data());
    };

    // One round for every setting; the best of the unit climb on.
    struct Runde {
        std::uint32_t Summe;
        std::uint32_t Nummer; // the start, then the left and right offsets
        Steckbrett Stecker;
    };
    std::vector<Runde> runden;
    runden.reserve(anfaenge.size() * 26 * 26);
    for (std::size_t k = 0; k < anfaenge.size(); ++k) {
        for (std::int32_t i = 0; i < 26 * 26 && !e.K.Gestoppt(); ++i) {
            zeilenVon(k, i);
            Runde runde{0, static_cast<std::uint32_t>(k * 26 * 26 + std::size_t(i)), OhneStecker()};
            runde.Summe = e.K.Stecker->Klettern(zeilen.data(), runde.Stecker, a.SteckerPaare, 1);
            runden.push_back(runde);
        }
    }
    const std::size_t weiter = std::min(runden.size(), WeiterJeEinheit);
    std::partial_sort(runden.begin(), runden.begin() + long(weiter), runden.end(),
                      [](const Runde& x, const Runde& y) {
                          return x.Summe != y.Summe ? x.Summe > y.Summe : x.Nummer < y.Nummer;
                      });
    Bestenliste liste;
    Text klar(laenge);
    for (std::size_t j = 0; j < weiter && !e.K.Gestoppt(); ++j) {
        Runde& runde = runden[j];
        const std::size_t n = runde.Nummer / (26 * 26);
        zeilenVon(n, static_cast<std::int32_t>(runde.Nummer % (26 * 26)));
        std::uint32_t summe =
            e.K.Stecker->Klettern(zeilen.data(), runde.Stecker, a.SteckerPaare, KletterRunden - 1);
        // A climb taken in by the first pairs it tries may miss a right setting; climbed again
        // from no plugs, the best moves first, it keeps the better end.
        Steckbrett geordnet = OhneStecker();
        e.K.Stecker->Geordnet(zeilen.data(), geordnet, a.SteckerPaare);
        if (const std::uint32_t neu =
                e.K.Stecker->Klettern(zeilen.data(), geordnet, a.SteckerPaare, KletterRunden - 1);
            neu > summe) {
            summe = neu;
            runde.Stecker = geordnet;
        }
        // Ranked by the letter pairs of the plaintext as well as by the index the plugs
        // climbed by; see Auswaehlen.
        Klartext(zeilen, a.Geheimtext, runde.Stecker, klar);
        const double wert = e.K.S.Bewerten(Massstab::Bigramme, klar.data(), laenge);
        if (liste.Lohnt(wert)) {
            Schluessel mit = s;
            mit.Stecker = runde.Stecker;
            const std::uint64_t nr = (e.Nummer * anfaenge.size() * 26 * 26) + runde.Nummer;
            liste.Behalten({wert, nr, mit, 0, 0, KoinzidenzAusSumme(summe, e.K.Stecker->Laenge())});
        }
    }
    e.K.Gezaehlt(runden.size() + 2 * weiter);
    return liste.Beste;
}

} // namespace dizuvo::analyse
