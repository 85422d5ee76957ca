// The second stage: one candidate of the first worked out, its plugs climbed by German n-grams
// and its turnover refined, in named steps.

#include "steckbrett.h"
#include "stufen.h"
#include "urteil.h"

namespace dizuvo::analyse {

namespace {

// Mean trigram log10-probability after the plugs have climbed, below which a candidate is
// dropped: wrong rotor settings end near -5.4, a right one with its turnover still wrong
// near -5.1 and German itself near -3.3.
constexpr double HoffnungAb = -5.3;

// One candidate on its way: its key, and the rows its rotors key without plugs.
struct Ausarbeitung {
    const Suchkontext& K;
    const Kandidatenstand& Stand;
    Schluessel S;
    Text Zeilen;
    Text Klar;

    const Text& Klartext() {
        analyse::Klartext(Zeilen, K.A.Geheimtext, S.Stecker, Klar);
        return Klar;
    }
    double Lesbarkeit() {
        Klartext();
        return K.S.Lesbarkeit(Klar.data(), Klar.size());
    }
    void Klettern(Massstab m) {
        if (K.Zweite.SteckerFrei) {
            analyse::Klettern(K, Stand, m, Zeilen, S.Stecker);
        }
    }
    Kandidat Ergebnis() {
        const double bewertung = Lesbarkeit();
        return {S, bewertung, Klar};
    }
};

// The plugs climbed by letter pairs, then triples; the trigram score they reach.
double Vorklettern(Ausarbeitung& w) {
    if (!w.K.Zweite.SteckerFrei) {
        return Wert(w.K, w.Stand, Massstab::Trigramme, w.Klartext());
    }
    analyse::Klettern(w.K, w.Stand, Massstab::Bigramme, w.Zeilen, w.S.Stecker);
    return analyse::Klettern(w.K, w.Stand, Massstab::Trigramme, w.Zeilen, w.S.Stecker);
}

// Most candidates of the first stage are wrong, and their plugs climb no further than this;
// only the others are worth the turnover and quadgrams.
bool Hoffnungslos(const Ausarbeitung& w, double trigramme) {
    return w.K.A.Krippe.empty() && trigramme < HoffnungAb && !w.K.Zweite.Gruendlich;
}

// Moves the turnover where the plaintext reads best, and climbs the plugs again from there if
// it moved.
void UmschaltungNachbessern(Ausarbeitung& w, bool weit) {
    if (!w.K.Zweite.RingeFrei) {
        return;
    }
    const Schluessel vorher = w.S;
    RingeVerfeinern(w.K, w.Stand, Massstab::Quadgramme, w.S, weit);
    if (!(w.S == vorher)) {
        w.Zeilen = Zeilen(w.S, w.K.A.Geheimtext.size());
        w.Klettern(Massstab::Quadgramme);
    }
}

// A climb can end on a wrong pair that no single move mends: each pair is taken out in turn
// and the plugs climbed again from there. Gives the quadgram score reached.
double PaareHerausnehmen(Ausarbeitung& w) {
    double bester = Wert(w.K, w.Stand, Massstab::Quadgramme, w.Klar);
    for (bool besser = true; besser && !w.K.Gestoppt();) {
        besser = false;
        for (std::uint8_t a = 0; a < 26 && !besser; ++a) {
            if (w.S.Stecker[a] <= a || w.Stand.IstBewiesen(a)) {
                continue;
            }
            Steckbrett neu = w.S.Stecker;
            steckbrett::Trennen(neu, a);
            const double wert =
                analyse::Klettern(w.K, w.Stand, Massstab::Quadgramme, w.Zeilen, neu);
            if (wert > bester + 1e-9) {
                bester = wert;
                w.S.Stecker = neu;
                besser = true;
            }
        }
    }
    return bester;
}

// Each pair of letters not yet proven is put in and held while the others climb, which mends
// two wrong pairs at once as well; the best plugs reached above `bester` are climbed on.
void PaareFesthalten(Ausarbeitung& w, double bester) {
    Steckbrett erzwungen = w.S.Stecker;
    for (std::uint8_t a = 0; a < 26 && !w.K.Gestoppt(); ++a) {
        for (std::uint8_t b = a + 1; b < 26; ++b) {
            if (w.Stand.IstBewiesen(a) || w.Stand.IstBewiesen(b) || w.S.Stecker[a] == b) {
                continue;
            }
            Kandidatenstand gehalten = w.Stand;
            gehalten.Bewiesen |= (1U << a) | (1U << b);
            Steckbrett neu = w.S.Stecker;
            steckbrett::Verbinden(neu, a, b);
            if (steckbrett::Paare(neu) > w.K.A.SteckerPaare) {
                continue;
            }
            const double wert =
                analyse::Klettern(w.K, gehalten, Massstab::Quadgramme, w.Zeilen, neu);
            if (wert > bester + 1e-9) {
                bester = wert;
                erzwungen = neu;
            }
        }
    }
    if (!(erzwungen == w.S.Stecker)) {
        analyse::Klettern(w.K, w.Stand, Massstab::Quadgramme, w.Zeilen, erzwungen);
        w.S.Stecker = erzwungen;
        UmschaltungNachbessern(w, true);
    }
}

} // namespace

Kandidat Ausarbeiten(const Suchkontext& k, const Kandidatenstand& st, Schluessel s) {
    const std::size_t laenge = k.A.Geheimtext.size();
    Ausarbeitung w{k, st, s, Zeilen(s, laenge), {}};
    if (Hoffnungslos(w, Vorklettern(w))) {
        return w.Ergebnis();
    }
    if (k.Zweite.RingeFrei) {
        RingeVerfeinern(k, st, Massstab::Trigramme, w.S, false);
    }
    w.Zeilen = Zeilen(w.S, laenge);
    w.Klettern(Massstab::Quadgramme);
    // The plugs are better now, and so is the judgement of the turnover.
    UmschaltungNachbessern(w, false);
    // Once the plaintext reads as German, or where there are few candidates, the pairs are
    // mended.
    if (!k.Zweite.SteckerFrei || (!k.Zweite.Gruendlich && w.Lesbarkeit() < Sprache::DeutschAb)) {
        return w.Ergebnis();
    }
    w.Klartext();
    const double bester = PaareHerausnehmen(w);
    // Wrong plugs may have hidden where the middle rotor moves on; few candidates get here,
    // and the middle rotor is looked for further off.
    UmschaltungNachbessern(w, true);
    // With a crib, few letters are left unproven, and each pair of them is held in turn.
    // Where there are few candidates, every pair is, until the plaintext reads plainly as
    // German.
    if (st.Bewiesen != 0 || (k.Zweite.Gruendlich && w.Lesbarkeit() < SicherDeutschAb(k.A))) {
        PaareFesthalten(w, bester);
    }
    return w.Ergebnis();
}

} // namespace dizuvo::analyse
