// The plugboard climbed by the language score of the plaintext, a crib's letters counting too.

#include "steckbrett.h"
#include "stufen.h"

namespace dizuvo::analyse {

namespace {

// How much a crib counts beside the language score while climbing: the whole crib right
// weighs about as much as the gap between random letters and German.
constexpr double KrippenGewicht = 3.0;

} // namespace

double Krippenanteil(const Auftrag& a, const Text& klar, std::size_t stelle) {
    std::size_t gleich = 0;
    for (std::size_t i = 0; i < a.Krippe.size(); ++i) {
        gleich += klar[stelle + i] == a.Krippe[i];
    }
    return static_cast<double>(gleich) / static_cast<double>(a.Krippe.size());
}

double Wert(const Suchkontext& k, const Kandidatenstand& st, Massstab m, const Text& klar) {
    double wert = k.S.Bewerten(m, klar.data(), klar.size());
    if (!k.A.Krippe.empty() && m != Massstab::Koinzidenz) {
        wert += KrippenGewicht * Krippenanteil(k.A, klar, *st.KrippenStelle);
    }
    return wert;
}

double Klettern(const Suchkontext& k, const Kandidatenstand& st, Massstab m, const Text& zeilen,
                Steckbrett& stecker) {
    const Text& geheim = k.A.Geheimtext;
    Text klar;
    Klartext(zeilen, geheim, stecker, klar);
    double bester = Wert(k, st, m, klar);
    const auto versuchen = [&](const Steckbrett& neu) {
        if (steckbrett::Paare(neu) > k.A.SteckerPaare) {
            return false;
        }
        Klartext(zeilen, geheim, neu, klar);
        const double wert = Wert(k, st, m, klar);
        if (wert > bester + 1e-9) {
            bester = wert;
            stecker = neu;
            return true;
        }
        return false;
    };
    std::uint64_t versuche = 0;
    for (bool besser = true; besser && !k.Gestoppt();) {
        besser = false;
        for (std::uint8_t a = 0; a < 26; ++a) {
            for (std::uint8_t b = a + 1; b < 26; ++b) {
                // A proven letter's partner is proven too, so moves among the others keep
                // every proven pair.
                if (st.IstBewiesen(a) || st.IstBewiesen(b)) {
                    continue;
                }
                const std::uint8_t x = stecker[a], y = stecker[b];
                ++versuche;
                Steckbrett neu = stecker;
                if (x == b) {
                    steckbrett::Trennen(neu, a);
                    besser |= versuchen(neu);
                    continue;
                }
                steckbrett::Verbinden(neu, a, b);
                if (versuchen(neu)) {
                    besser = true;
                    continue;
                }
                if (x != a && y != b) {
                    neu = stecker;
                    steckbrett::Tauschen(neu, a, b);
                    ++versuche;
                    besser |= versuchen(neu);
                }
            }
        }
    }
    k.Gezaehlt(versuche);
    return bester;
}

} // namespace dizuvo::analyse
