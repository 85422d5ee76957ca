// The first stage: the method chosen for the search, and those that go through every setting
// of a unit at the message's start.

#include "schnellgang.h"
#include "stufen.h"

namespace dizuvo::analyse {

namespace {

// Calls `je(s, gang, nummer)` for every setting of the unit: the start positions or, with
// those known, the rings, as far as they are searched; `gang` is the machine of `s` with the
// known plugs, and `nummer` the setting's place in the search space.
template <typename Je> void JedeEinstellung(const Einheit& e, Je&& je) {
    const Auftrag& a = e.K.A;
    const Einheitsort ort = Ort(e);
    const Steckbrett stecker = a.Stecker.value_or(OhneStecker());
    Schluessel s{ort.Lage, ort.Reflektor, a.Ringe.value_or(Drei{}), a.Grund.value_or(Drei{}),
                 stecker};
    const bool grundFrei = !a.Grund;
    const bool ringeFrei = !a.Ringe && a.Grund;
    const bool wechselnd = ringeFrei; // rings change the tables
    Drei& frei = grundFrei ? s.Grund : s.Ringe;
    const std::size_t innen = (grundFrei || ringeFrei) ? 26 * 26 : 1;
    if (e.K.JeReflektor() == 26) {
        frei[0] = ort.Frei;
    }
    std::optional<Schnellgang> gang;
    for (std::size_t i = 0; i < innen && !e.K.Gestoppt(); ++i) {
        if (innen > 1) {
            frei[1] = static_cast<std::int32_t>(i / 26);
            frei[2] = static_cast<std::int32_t>(i % 26);
        }
        if (!gang || wechselnd) {
            gang.emplace(Maschine(s, stecker));
        }
        gang->Stellen(s.Grund[0], s.Grund[1], s.Grund[2]);
        je(s, *gang, e.Nummer * innen + i);
    }
}

} // namespace

Einheitsort Ort(const Einheit& e) {
    const std::size_t jeReflektor = e.K.JeReflektor();
    const std::size_t reflektoren = e.K.A.Reflektoren.size();
    return {e.K.Lagen[e.Nummer / jeReflektor / reflektoren],
            e.K.A.Reflektoren[(e.Nummer / jeReflektor) % reflektoren],
            static_cast<std::int32_t>(e.Nummer % jeReflektor)};
}

double KoinzidenzAusSumme(std::uint32_t summe, std::size_t laenge) {
    return double(summe) / (double(laenge) * double(laenge - 1));
}

std::vector<Vorauswahl> ErsteStufe(const Einheit& e) {
    switch (e.K.Erste) {
    case Verfahren::MitStecker:
        return MitStecker(e);
    case Verfahren::Koinzidenz:
        return Koinzidenz(e);
    case Verfahren::OhneRinge:
        return OhneRinge(e);
    case Verfahren::KrippeMitStecker:
        return KrippeMitStecker(e);
    case Verfahren::KrippenMenue:
        return KrippenMenue(e);
    case Verfahren::Krippenanfang:
        return Krippenanfang(e);
    case Verfahren::KrippenanfangRinge:
        return KrippenanfangRinge(e);
    }
    return {};
}

// Each setting deciphered with the known plugs and scored by quadgrams.
std::vector<Vorauswahl> MitStecker(const Einheit& e) {
    const Auftrag& a = e.K.A;
    const std::size_t laenge = a.Geheimtext.size();
    Bestenliste liste;
    std::vector<char> aus(laenge);
    Text klar(laenge);
    std::uint64_t versuche = 0;
    JedeEinstellung(e, [&](const Schluessel& s, Schnellgang& gang, std::uint64_t nr) {
        gang.Tasten(a.Geheimtext.data(), laenge, aus.data());
        ++versuche;
        for (std::size_t k = 0; k < laenge; ++k) {
            klar[k] = static_cast<std::uint8_t>(Buchstabenindex(aus[k]));
        }
        const double wert = e.K.S.Bewerten(Massstab::Quadgramme, klar.data(), laenge);
        if (liste.Lohnt(wert)) {
            liste.Behalten({wert, nr, s, 0});
        }
    });
    e.K.Gezaehlt(versuche);
    return liste.Beste;
}

// The plugs of each setting climbed by the index of coincidence.
std::vector<Vorauswahl> Koinzidenz(const Einheit& e) {
    const Auftrag& a = e.K.A;
    Bestenliste liste;
    Text zeilen(a.Geheimtext.size() * 26);
    std::uint64_t versuche = 0;
    JedeEinstellung(e, [&](const Schluessel& s, Schnellgang& gang, std::uint64_t nr) {
        gang.Zeilen(a.Geheimtext.size(), zeilen.data());
        ++versuche;
        Steckbrett gefunden = OhneStecker();
        const std::uint32_t summe =
            e.K.Stecker->Klettern(zeilen.data(), gefunden, a.SteckerPaare, KletterRunden);
        const double wert = KoinzidenzAusSumme(summe, e.K.Stecker->Laenge());
        if (liste.Lohnt(wert)) {
            Schluessel mit = s;
            mit.Stecker = gefunden;
            liste.Behalten({wert, nr, mit, 0});
        }
    });
    e.K.Gezaehlt(versuche);
    return liste.Beste;
}

// The crib's letters that each setting gives at each place, the known plugs in its rows; among
// equal counts, the plaintext decides.
std::vector<Vorauswahl> KrippeMitStecker(const Einheit& e) {
    const Auftrag& a = e.K.A;
    const std::size_t laenge = a.Geheimtext.size();
    Bestenliste liste;
    Text zeilen(laenge * 26), klar(laenge);
    std::uint64_t versuche = 0;
    JedeEinstellung(e, [&](const Schluessel& s, Schnellgang& gang, std::uint64_t nr) {
        gang.Zeilen(laenge, zeilen.data());
        // The plaintext is the setting's; only the crib's place changes.
        Klartext(zeilen, a.Geheimtext, OhneStecker(), klar);
        const double sprache = e.K.S.Bewerten(Massstab::Trigramme, klar.data(), laenge) / 10;
        for (std::size_t j = 0; j < e.K.Stellen.size(); ++j) {
            ++versuche;
            const std::size_t stelle = e.K.Stellen[j];
            const double wert = Krippenanteil(a, klar, stelle) * double(a.Krippe.size()) + sprache;
            if (liste.Lohnt(wert)) {
                liste.Behalten({wert, nr * e.K.Stellen.size() + j, s, stelle, 0});
            }
        }
    });
    e.K.Gezaehlt(versuche);
    return liste.Beste;
}

// The crib's menu carried at each setting and place; each plugboard it leaves is scored by the
// letters it deciphers.
std::vector<Vorauswahl> KrippenMenue(const Einheit& e) {
    const Auftrag& a = e.K.A;
    const std::size_t laenge = a.Geheimtext.size();
    Bestenliste liste;
    Text zeilen(laenge * 26), klar(laenge);
    std::uint64_t versuche = 0;
    JedeEinstellung(e, [&](const Schluessel& s, Schnellgang& gang, std::uint64_t nr) {
        gang.Zeilen(laenge, zeilen.data());
        for (std::size_t j = 0; j < e.K.Stellen.size(); ++j) {
            ++versuche;
            const std::size_t stelle = e.K.Stellen[j];
            Steckungen(e.K.Menues[j], &zeilen[stelle * 26], a.SteckerPaare,
                       [&](const Steckbrett& gefunden) {
                           TeilKlartext(zeilen, a.Geheimtext, gefunden, klar);
                           const double wert = e.K.S.Teilweise(klar.data(), laenge);
                           if (liste.Lohnt(wert)) {
                               Schluessel mit = s;
                               mit.Stecker = Vervollstaendigt(gefunden);
                               liste.Behalten({wert, nr * e.K.Stellen.size() + j, mit, stelle,
                                               BekannteBuchstaben(gefunden)});
                           }
                       });
        }
    });
    e.K.Gezaehlt(versuche);
    return liste.Beste;
}

} // namespace dizuvo::analyse
