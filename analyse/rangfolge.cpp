// The orders of candidates: within the first stage, and the one order of every result.

#include <algorithm>
#include <tuple>

#include "stufen.h"

namespace dizuvo::analyse {

bool Besser(const Vorauswahl& a, const Vorauswahl& b) {
    return a.Wert != b.Wert ? a.Wert > b.Wert : a.Nummer < b.Nummer;
}

bool Bestenliste::Lohnt(double wert) const {
    return Beste.size() < BehaltenJeEinheit || wert >= Beste.back().Wert;
}

void Bestenliste::Behalten(const Vorauswahl& v) {
    if (Beste.size() == BehaltenJeEinheit && !Besser(v, Beste.back())) {
        return;
    }
    if (Beste.size() == BehaltenJeEinheit) {
        Beste.pop_back();
    }
    Beste.insert(std::upper_bound(Beste.begin(), Beste.end(), v, Besser), v);
}

// The best `anzahl` of an order's first-stage results, best first. Where the plugs climbed by
// the index of coincidence, half are the best by the letter pairs of their plaintext and half
// the best of the others by the index: wrong settings climb as high an index as the right one
// now and then, while the right one's plugs, partly right, give it more German pairs; and
// now and then a right setting's plugs climbed too few pairs for that, and its index tells.
std::vector<Vorauswahl> Auswaehlen(std::vector<Vorauswahl> v, std::size_t anzahl, bool nachIndex) {
    std::sort(v.begin(), v.end(), Besser);
    if (!nachIndex || v.size() <= anzahl) {
        v.resize(std::min(v.size(), anzahl));
        return v;
    }
    const auto nachPaaren = static_cast<long>((anzahl + 1) / 2);
    std::partial_sort(v.begin() + nachPaaren, v.begin() + long(anzahl), v.end(),
                      [](const Vorauswahl& x, const Vorauswahl& y) {
                          return x.Index != y.Index ? x.Index > y.Index : x.Nummer < y.Nummer;
                      });
    v.resize(anzahl);
    std::sort(v.begin(), v.end(), Besser);
    return v;
}

// By score, then by key, so that every search and every merge of slices ranks alike.
void Ordnen(std::vector<Kandidat>& kandidaten) {
    NachBewertungOrdnen(
        kandidaten,
        [](const Kandidat& k) {
            const Schluessel& s = k.Schluessel;
            return std::tie(s.Walzenlage, s.Reflektor, s.Ringe, s.Grund, s.Stecker);
        },
        [](const Kandidat& k) -> const Text& { return k.Klartext; });
}

} // namespace dizuvo::analyse
