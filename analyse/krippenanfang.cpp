// The first stage with a crib whose plugs are unknown: every rotor setting at the crib's start
// that the crib's menu leaves a plugboard for, from the message's start.

#include "schnellgang.h"
#include "stufen.h"

namespace dizuvo::analyse {

namespace {

// A setting at the crib's start: the window letters, and whether the machine with the middle
// ring half way round keys it.
struct Anfang {
    Drei Fenster;
    bool Versetzt;
};

// The settings of `anfaenge` tried at every crib position; `gang` is the machine of `s`,
// `gangVersetzt` that of `versetzt`.
std::vector<Vorauswahl> VomKrippenanfang(const Einheit& e, const Schluessel& s,
                                         const Schluessel& versetzt, Schnellgang& gang,
                                         Schnellgang& gangVersetzt,
                                         const std::vector<Anfang>& anfaenge) {
    const Auftrag& a = e.K.A;
    const std::size_t laenge = a.Geheimtext.size();
    const std::size_t krippe = a.Krippe.size();
    const std::vector<std::size_t>& stellen = e.K.Stellen;
    Bestenliste liste;
    Text zeilen(krippe * 26), nachricht(laenge * 26), klar(laenge);
    std::uint64_t versuche = 0;
    for (std::size_t i = 0; i < anfaenge.size() && !e.K.Gestoppt(); ++i) {
        const Drei& anfang = anfaenge[i].Fenster;
        Schnellgang& g = anfaenge[i].Versetzt ? gangVersetzt : gang;
        g.Stellen(anfang[0], anfang[1], anfang[2]);
        g.Zeilen(krippe, zeilen.data());
        for (std::size_t j = 0; j < stellen.size(); ++j) {
            ++versuche;
            const std::size_t stelle = stellen[j];
            Steckungen(e.K.Menues[j], zeilen.data(), a.SteckerPaare,
                       [&](const Steckbrett& stecker) {
                           const std::optional<Drei> start = Rueckwaerts(g, anfang, stelle);
                           if (!start) {
                               return;
                           }
                           g.Stellen((*start)[0], (*start)[1], (*start)[2]);
                           g.Zeilen(laenge, nachricht.data());
                           TeilKlartext(nachricht, a.Geheimtext, stecker, klar);
                           const double wert = e.K.S.Teilweise(klar.data(), laenge);
                           if (liste.Lohnt(wert)) {
                               Schluessel k = anfaenge[i].Versetzt ? versetzt : s;
                               k.Grund = *start;
                               k.Stecker = Vervollstaendigt(stecker);
                               const std::uint64_t nr =
                                   (e.Nummer * anfaenge.size() + i) * stellen.size() + j;
                               liste.Behalten({wert, nr, k, stelle, BekannteBuchstaben(stecker)});
                           }
                       });
        }
    }
    e.K.Gezaehlt(versuche);
    return liste.Beste;
}

} // namespace

// The rings known: every middle and right position at the crib's start, the left one the
// unit's.
std::vector<Vorauswahl> Krippenanfang(const Einheit& e) {
    const Einheitsort ort = Ort(e);
    const Schluessel s{ort.Lage, ort.Reflektor, *e.K.A.Ringe, {}, OhneStecker()};
    Schnellgang gang(Maschine(s, OhneStecker()));
    std::vector<Anfang> anfaenge;
    for (std::int32_t i = 0; i < 26 * 26; ++i) {
        anfaenge.push_back({{ort.Frei, i / 26, i % 26}, false});
    }
    return VomKrippenanfang(e, s, s, gang, gang, anfaenge);
}

// The rings unknown: the unit's right ring, every left and middle position at the crib's start,
// and the right positions at which the middle rotor moves on at another letter of the crib.
std::vector<Vorauswahl> KrippenanfangRinge(const Einheit& e) {
    const Einheitsort ort = Ort(e);
    const Schluessel s{ort.Lage, ort.Reflektor, {0, 0, ort.Frei}, {}, OhneStecker()};
    // The middle ring sets the window that shows each offset of the middle rotor. Where the
    // window at ring A would carry the left rotor along during the crib, as hardly any
    // message's window does, the ring goes half way round instead.
    Schluessel versetzt = s;
    versetzt.Ringe[1] = 13;
    Schnellgang gang(Maschine(s, OhneStecker())), gangVersetzt(Maschine(versetzt, OhneStecker()));
    const std::int32_t kerbe = Mittelkerbe(gang);
    const std::vector<std::int32_t> rechts = RechteFenster(gang, e.K.A.Krippe.size());
    std::vector<Anfang> anfaenge;
    for (std::int32_t i = 0; i < 26 * 26; ++i) {
        const std::int32_t mitte = i % 26;
        const bool weg = mitte == kerbe || (mitte + 1) % 26 == kerbe;
        for (const std::int32_t r3 : rechts) {
            anfaenge.push_back({{i / 26, weg ? (mitte + 13) % 26 : mitte, r3}, weg});
        }
    }
    return VomKrippenanfang(e, s, versetzt, gang, gangVersetzt, anfaenge);
}

} // namespace dizuvo::analyse
