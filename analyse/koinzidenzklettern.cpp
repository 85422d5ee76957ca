#include "koinzidenzklettern.h"

#include <algorithm>

#include "steckbrett.h"

namespace dizuvo::analyse {

namespace {

// One count per plaintext letter, padded to whole vectors: the counts of the plaintext, and
// the rows of the table, whose counts stay below 256.
constexpr std::size_t Breite = 32;
using Zaehler = std::array<std::int16_t, Breite>;
using Zeile = std::array<std::uint8_t, Breite>;

} // namespace

// The counts of one climb.
//
// At a place of the ciphertext with letter c, plugged to e, the rotors key row[e]. So the
// plaintext's counts are the sum over c of t[c][stecker[c]], where t[c][e] counts the letters
// that the places of c key when c is plugged to e: a table of the rotor setting alone, made
// once per climb. A move then changes the counts by a few rows of it, whole vectors at a time.
class Koinzidenzklettern::Stand {
public:
    Stand(const Koinzidenzklettern& k, const std::uint8_t* zeilen,
          std::array<std::uint8_t, 26>& stecker, std::size_t paare)
        : stecker_(stecker), paare_(paare) {
        // Letter by letter: the places of one letter all count into the same block of rows.
        for (std::size_t c = 0; c < 26; ++c) {
            Zeile* t = &t_[c * 26];
            for (std::uint32_t i = k.anfang_[c]; i < k.anfang_[c + 1]; ++i) {
                const std::uint8_t* zeile = zeilen + k.zeilen_[i];
#pragma GCC unroll 26
                for (std::size_t e = 0; e < 26; ++e) {
                    ++t[e][zeile[e]];
                }
            }
        }
        Zaehler n{};
        for (std::uint8_t c = 0; c < 26; ++c) {
            const Zeile& z = t_[c * 26 + stecker[c]];
            for (std::size_t v = 0; v < Breite; ++v) {
                n[v] = static_cast<std::int16_t>(n[v] + z[v]);
            }
            gesteckt_ += stecker[c] > c;
        }
        for (std::size_t v = 0; v < 26; ++v) {
            summe_ += n[v] * (n[v] - 1);
            m_[v] = static_cast<std::int16_t>(2 * n[v] - 1);
        }
    }

    // What the index sum gains if a and b are paired (their old partners parted, or paired
    // with each other), or parted if they are; nothing for a move beyond the pairs allowed.
    std::int32_t Gewinn(std::uint8_t a, std::uint8_t b) const {
        Zaehler d{};
        if (!aenderung(a, b, d)) {
            return 0;
        }
        // (n + d)(n + d - 1) - n(n - 1) = d(2n - 1 + d), summed; the padding has d = 0.
        std::int32_t g = 0;
        for (std::size_t v = 0; v < Breite; ++v) {
            g += d[v] * static_cast<std::int16_t>(m_[v] + d[v]);
        }
        return g;
    }

    // Makes the move weighed by Gewinn(a, b). Its change is worked out again rather than kept:
    // few moves are made, and Gewinn, weighing every one, keeps its change out of memory.
    void Annehmen(std::uint8_t a, std::uint8_t b, std::int32_t gewinn) {
        Zaehler d{};
        aenderung(a, b, d);
        for (std::size_t v = 0; v < Breite; ++v) {
            m_[v] = static_cast<std::int16_t>(m_[v] + 2 * d[v]);
        }
        summe_ += gewinn;
        const std::uint8_t x = stecker_[a], y = stecker_[b];
        if (x == b) {
            steckbrett::Trennen(stecker_, a);
            --gesteckt_;
            return;
        }
        gesteckt_ += (x == a && y == b) ? 1 : 0;
        if (x != a && y != b) {
            steckbrett::Tauschen(stecker_, a, b);
        } else {
            steckbrett::Verbinden(stecker_, a, b);
        }
    }

    std::uint32_t Summe() const {
        return static_cast<std::uint32_t>(summe_);
    }

private:
    // The change of the counts that pairing or parting a and b makes, added to d; false for a
    // move beyond the pairs allowed.
    bool aenderung(std::uint8_t a, std::uint8_t b, Zaehler& d) const {
        const std::uint8_t x = stecker_[a], y = stecker_[b];
        if (x == b) {
            umstecken(a, b, a, d);
            umstecken(b, a, b, d);
            return true;
        }
        if (x == a && y == b && gesteckt_ >= paare_) {
            return false;
        }
        umstecken(a, x, b, d);
        umstecken(b, y, a, d);
        if (x != a) {
            umstecken(x, a, y == b ? x : y, d);
        }
        if (y != b) {
            umstecken(y, b, x == a ? y : x, d);
        }
        return true;
    }

    // Letter c, plugged to `von`, is plugged to `nach`: its places key other letters.
    void umstecken(std::uint8_t c, std::uint8_t von, std::uint8_t nach, Zaehler& d) const {
        const Zeile& neu = t_[c * 26 + nach];
        const Zeile& alt = t_[c * 26 + von];
        for (std::size_t v = 0; v < Breite; ++v) {
            d[v] = static_cast<std::int16_t>(d[v] + neu[v] - alt[v]);
        }
    }

    std::array<std::uint8_t, 26>& stecker_;
    std::size_t paare_;
    std::size_t gesteckt_ = 0;
    std::array<Zeile, 26 * 26> t_{};
    Zaehler m_{}; // 2n - 1 for each count n of the plaintext
    std::int32_t summe_ = 0;
};

Koinzidenzklettern::Koinzidenzklettern(const std::vector<std::uint8_t>& geheimtext) {
    std::size_t laenge = 0;
    for (; laenge < geheimtext.size() && anfang_[geheimtext[laenge] + 1] < 255; ++laenge) {
        ++anfang_[geheimtext[laenge] + 1];
    }
    zeilen_.resize(laenge);
    for (std::size_t c = 0; c < 26; ++c) {
        anfang_[c + 1] += anfang_[c];
    }
    std::array<std::uint32_t, 26> naechste;
    std::copy(anfang_.begin(), anfang_.end() - 1, naechste.begin());
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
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
