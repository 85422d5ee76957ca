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
    const std::array<Stueck, 1> stueck{{{k, st, zeilen}}};
    return Klettern(stueck, m, stecker);
}

double Klettern(std::span<const Stueck> stuecke, Massstab m, Steckbrett& stecker) {
    const Suchkontext& k = stuecke.front().K;
    // The messages weigh by their letters, as one text of them all would.
    std::size_t buchstaben = 0;
    std::uint32_t bewiesen = 0;
    for (const Stueck& s : stuecke) {
        buchstaben += s.K.A.Geheimtext.size();
        bewiesen |= s.Stand.Bewiesen;
    }
    const Kandidatenstand alle{std::nullopt, bewiesen};
    std::vector<Text> klar(stuecke.size());
    const auto wert = [&](const Steckbrett& brett) {
        double summe = 0;
        for (std::size_t i = 0; i < stuecke.size(); ++i) {
            const Stueck& s = stuecke[i];
            Klartext(s.Zeilen, s.K.A.Geheimtext, brett, klar[i]);
            summe +=
                Wert(s.K, s.Stand, m, klar[i]) * (double(s.K.A.Geheimtext.size()) / buchstaben);
        }
        return summe;
    };
    double bester = wert(stecker);
    const auto versuchen = [&](const Steckbrett& neu) {
        if (steckbrett::Paare(neu) > k.A.SteckerPaare) {
            return false;
        }
        const double w = wert(neu);
        if (w > bester + 1e-9) {
            bester = w;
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
                if (alle.IstBewiesen(a) || alle.IstBewiesen(b)) {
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
