#include "koinzidenzklettern.h"

#include <algorithm>
#include <iterator>

namespace dizuvo::analyse {

// The counts of one climb, and the move between pairing a and b that is being weighed.
class Koinzidenzklettern::Stand {
public:
    Stand(const Koinzidenzklettern& k, const std::uint8_t* zeilen,
          std::array<std::uint8_t, 26>& stecker, std::size_t paare)
        : k_(k), zeilen_(zeilen), stecker_(stecker), paare_(paare) {
        for (std::size_t i = 0; i < k.geheim_.size(); ++i) {
            ++n_[zeilen[i * 26 + stecker[k.geheim_[i]]]];
        }
        for (std::uint8_t u = 0; u < 26; ++u) {
            gesteckt_ += stecker[u] > u;
        }
        for (const std::int32_t z : n_) {
            summe_ += z * (z - 1);
        }
    }

    // What the index sum gains if a and b are paired (their old partners parted, or paired
    // with each other), or parted if they are; nothing for a move beyond the pairs allowed.
    std::int32_t Gewinn(std::uint8_t a, std::uint8_t b) {
        const std::uint8_t x = stecker_[a], y = stecker_[b];
        std::fill(std::begin(d_), std::end(d_), 0);
        if (x == b) {
            umstecken(a, b, a);
            umstecken(b, a, b);
        } else {
            if (x == a && y == b && gesteckt_ >= paare_) {
                return 0;
            }
            umstecken(a, x, b);
            umstecken(b, y, a);
            if (x != a) {
                umstecken(x, a, y == b ? x : y);
            }
            if (y != b) {
                umstecken(y, b, x == a ? y : x);
            }
        }
        // (n + d)(n + d - 1) - n(n - 1), summed.
        std::int32_t g = 0;
        for (std::size_t v = 0; v < 26; ++v) {
            g += d_[v] * (2 * n_[v] + d_[v] - 1);
        }
        return g;
    }

    // Makes the move last weighed by Gewinn.
    void Annehmen(std::uint8_t a, std::uint8_t b, std::int32_t gewinn) {
        for (std::size_t v = 0; v < 26; ++v) {
            n_[v] += d_[v];
        }
        summe_ += gewinn;
        const std::uint8_t x = stecker_[a], y = stecker_[b];
        if (x == b) {
            stecker_[a] = a;
            stecker_[b] = b;
            --gesteckt_;
            return;
        }
        gesteckt_ += (x == a && y == b) ? 1 : 0;
        stecker_[a] = b;
        stecker_[b] = a;
        if (x != a && y != b) {
            stecker_[x] = y;
            stecker_[y] = x;
        } else if (x != a) {
            stecker_[x] = x;
        } else if (y != b) {
            stecker_[y] = y;
        }
    }

    std::uint32_t Summe() const { return static_cast<std::uint32_t>(summe_); }

private:
    // Letter c, plugged to `von`, is plugged to `nach`: its places key other letters.
    void umstecken(std::uint8_t c, std::uint8_t von, std::uint8_t nach) {
        for (std::uint32_t i = k_.anfang_[c]; i < k_.anfang_[c + 1]; ++i) {
            const std::uint8_t* zeile = zeilen_ + k_.zeilen_[i];
            --d_[zeile[von]];
            ++d_[zeile[nach]];
        }
    }

    const Koinzidenzklettern& k_;
    const std::uint8_t* zeilen_;
    std::array<std::uint8_t, 26>& stecker_;
    std::size_t paare_;
    std::size_t gesteckt_ = 0;
    std::int32_t n_[26] = {};
    std::int32_t summe_ = 0;
    std::int32_t d_[26] = {}; // the change of the counts that the move weighed makes
};

Koinzidenzklettern::Koinzidenzklettern(const std::vector<std::uint8_t>& geheimtext)
    : zeilen_(geheimtext.size()), geheim_(geheimtext) {
    for (const std::uint8_t c : geheimtext) {
        ++anfang_[c + 1];
    }
    for (std::size_t c = 0; c < 26; ++c) {
        anfang_[c + 1] += anfang_[c];
    }
    std::array<std::uint32_t, 26> naechste;
    std::copy(anfang_.begin(), anfang_.end() - 1, naechste.begin());
    for (std::size_t i = 0; i < geheimtext.size(); ++i) {
        zeilen_[naechste[geheimtext[i]]++] = static_cast<std::uint32_t>(i * 26);
    }
}

std::uint32_t Koinzidenzklettern::Klettern(const std::uint8_t* zeilen,
                                           std::array<std::uint8_t, 26>& stecker, std::size_t paare,
                                           unsigned runden) const {
    Stand stand(*this, zeilen, stecker, paare);
    for (unsigned runde = 0; runde < runden; ++runde) {
        bool besser = false;
        for (std::uint8_t a = 0; a < 26; ++a) {
            for (std::uint8_t b = a + 1; b < 26; ++b) {
                if (const std::int32_t g = stand.Gewinn(a, b); g > 0) {
                    stand.Annehmen(a, b, g);
                    besser = true;
                }
            }
        }
        if (!besser) {
            break;
        }
    }
    return stand.Summe();
}

std::uint32_t Koinzidenzklettern::Geordnet(const std::uint8_t* zeilen,
                                           std::array<std::uint8_t, 26>& stecker,
                                           std::size_t paare) const {
    Stand stand(*this, zeilen, stecker, paare);
    struct Zug {
        std::int32_t Gewinn;
        std::uint8_t A, B;
    };
    std::array<Zug, 325> zuege;
    std::size_t anzahl = 0;
    for (std::uint8_t a = 0; a < 26; ++a) {
        for (std::uint8_t b = a + 1; b < 26; ++b) {
            if (const std::int32_t g = stand.Gewinn(a, b); g > 0) {
                zuege[anzahl++] = {g, a, b};
            }
        }
    }
    std::sort(zuege.begin(), zuege.begin() + long(anzahl), [](const Zug& x, const Zug& y) {
        return x.Gewinn != y.Gewinn ? x.Gewinn > y.Gewinn : x.A != y.A ? x.A < y.A : x.B < y.B;
    });
    for (std::size_t i = 0; i < anzahl; ++i) {
        if (const std::int32_t g = stand.Gewinn(zuege[i].A, zuege[i].B); g > 0) {
            stand.Annehmen(zuege[i].A, zuege[i].B, g);
        }
    }
    return stand.Summe();
}

} // namespace dizuvo::analyse
