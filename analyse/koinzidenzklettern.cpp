#include "koinzidenzklettern.h"

#include <algorithm>
#include <iterator>

namespace dizuvo::analyse {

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
    std::int32_t n[26] = {};
    for (std::size_t i = 0; i < geheim_.size(); ++i) {
        ++n[zeilen[i * 26 + stecker[geheim_[i]]]];
    }
    std::size_t gesteckt = 0;
    for (std::uint8_t u = 0; u < 26; ++u) {
        gesteckt += stecker[u] > u;
    }
    std::int32_t summe = 0;
    for (const std::int32_t k : n) {
        summe += k * (k - 1);
    }

    // The change of the counts that a move makes, built up letter by letter.
    std::int32_t d[26];
    const auto umstecken = [&](std::uint8_t c, std::uint8_t von, std::uint8_t nach) {
        for (std::uint32_t k = anfang_[c]; k < anfang_[c + 1]; ++k) {
            const std::uint8_t* zeile = zeilen + zeilen_[k];
            --d[zeile[von]];
            ++d[zeile[nach]];
        }
    };
    // (n + d)(n + d - 1) - n(n - 1), summed.
    const auto gewinn = [&] {
        std::int32_t g = 0;
        for (std::size_t v = 0; v < 26; ++v) {
            g += d[v] * (2 * n[v] + d[v] - 1);
        }
        return g;
    };
    const auto annehmen = [&](std::int32_t g) {
        for (std::size_t v = 0; v < 26; ++v) {
            n[v] += d[v];
        }
        summe += g;
    };

    for (unsigned runde = 0; runde < runden; ++runde) {
        bool besser = false;
        for (std::uint8_t a = 0; a < 26; ++a) {
            for (std::uint8_t b = a + 1; b < 26; ++b) {
                const std::uint8_t x = stecker[a], y = stecker[b];
                std::fill(std::begin(d), std::end(d), 0);
                if (x == b) { // part a and b
                    umstecken(a, b, a);
                    umstecken(b, a, b);
                    if (const std::int32_t g = gewinn(); g > 0) {
                        annehmen(g);
                        stecker[a] = a;
                        stecker[b] = b;
                        --gesteckt;
                        besser = true;
                    }
                    continue;
                }
                if (x == a && y == b && gesteckt >= paare) {
                    continue;
                }
                // Join a and b; their old partners are parted, or paired with each other.
                umstecken(a, x, b);
                umstecken(b, y, a);
                if (x != a) {
                    umstecken(x, a, y == b ? x : y);
                }
                if (y != b) {
                    umstecken(y, b, x == a ? y : x);
                }
                if (const std::int32_t g = gewinn(); g > 0) {
                    annehmen(g);
                    gesteckt += (x == a && y == b) ? 1 : 0;
                    stecker[a] = b;
                    stecker[b] = a;
                    if (x != a && y != b) {
                        stecker[x] = y;
                        stecker[y] = x;
                    } else if (x != a) {
                        stecker[x] = x;
                    } else if (y != b) {
                        stecker[y] = y;
                    }
                    besser = true;
                }
            }
        }
        if (!besser) {
            break;
        }
    }
    return static_cast<std::uint32_t>(summe);
}

} // namespace dizuvo::analyse
