/*
 * Turns fixed n-gram counts into log10-probability tables and scores letter texts against them.
 * The constructor makes the pair, triple and quadruple tables once, then derives the single-letter
 * table from the pairs; the scoring methods are const and just read them. Bewerten and Lesbarkeit
 * average a table over a text through Mittel, while Teilweise sums log ratios and is the one that
 * accepts unknown letters. Elsewhere a letter is used directly as an index, so it must lie below
 * 26.
 */
#include "sprache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numeric>

namespace dizuvo::analyse {

namespace {

struct Zaehlung {
    std::uint32_t Nummer; // the n-gram's place among all 26^n, its letters as digits to base 26
    std::uint32_t Anzahl;
};

#include "deutsch_ngramme.inc"

// Log10-probabilities of all 26^n n-grams; an n-gram the text never shows counts as a tenth.
template <std::size_t N> std::vector<float> Tafel(const Zaehlung (&zaehlung)[N], std::size_t n) {
    std::size_t groesse = 1;
    for (std::size_t i = 0; i < n; ++i) {
        groesse *= 26;
    }
    double summe = 0;
    for (const Zaehlung& z : zaehlung) {
        summe += z.Anzahl;
    }
    // The floor keeps unseen n-grams finite: with log10(0) a single one would drag a whole text's
    // mean to minus infinity.
    std::vector<float> tafel(groesse, static_cast<float>(std::log10(0.1 / summe)));
    for (const Zaehlung& z : zaehlung) {
        tafel.at(z.Nummer) = static_cast<float>(std::log10(z.Anzahl / summe));
    }
    return tafel;
}

template <std::size_t N>
double Mittel(const std::vector<float>& tafel, const std::uint8_t* text, std::size_t laenge) {
    // Also keeps the divisor below from reaching zero or wrapping; a text of exactly N letters has
    // one n-gram.
    if (laenge < N) {
        return -10.0;
    }
    std::size_t index = 0;
    for (std::size_t i = 0; i + 1 < N; ++i) {
        index = index * 26 + text[i];
    }
    constexpr std::size_t Modul = N == 2 ? 26 : N == 3 ? 26 * 26 : 26 * 26 * 26;
    float summe = 0;
    for (std::size_t i = N - 1; i < laenge; ++i) {
        // The remainder drops the oldest letter before the new one is appended. With N = 3, BCD is
        // 731; for a following E, 731 % 676 = 55 and 55 * 26 + 4 = 1434, which is CDE.
        index = (index % Modul) * 26 + text[i];
        summe += tafel[index];
    }
    return summe / static_cast<double>(laenge - N + 1);
}

// Log10-probabilities of single letters, as the first letters of the pairs.
std::vector<float> Einzeln(const std::vector<float>& bi) {
    std::vector<float> ein(26);
    for (std::size_t x = 0; x < 26; ++x) {
        double summe = 0;
        for (std::size_t y = 0; y < 26; ++y) {
            summe += std::pow(10.0, bi[x * 26 + y]);
        }
        ein[x] = static_cast<float>(std::log10(summe));
    }
    return ein;
}

} // namespace

Sprache::Sprache()
    : bi_(Tafel(Bigramme, 2)), tri_(Tafel(Trigramme, 3)), quad_(Tafel(Quadgramme, 4)) {
    // Not in the initialiser list: ein_ is declared before bi_, so it would be built from a table
    // that does not exist yet.
    ein_ = Einzeln(bi_);
}

double Sprache::Teilweise(const std::uint8_t* text, std::size_t laenge) const {
    const float zufall = std::log10(26.0f);
    float summe = 0;
    for (std::size_t i = 0; i < laenge; ++i) {
        if (text[i] < 26) {
            summe += ein_[text[i]] + zufall;
            if (i + 1 < laenge && text[i + 1] < 26) {
                // The chance term log10(26) cancels out for a pair, so only the letters'
                // dependence on each other is added. An unknown letter breaks the chain on both
                // sides.
                summe += bi_[text[i] * 26 + text[i + 1]] - ein_[text[i]] - ein_[text[i + 1]];
            }
        }
    }
    return summe;
}

double Sprache::Bewerten(Massstab mass, const std::uint8_t* text, std::size_t laenge) const {
    switch (mass) {
    case Massstab::Koinzidenz: {
        std::uint32_t anzahl[26] = {};
        for (std::size_t i = 0; i < laenge; ++i) {
            ++anzahl[text[i]];
        }
        return Koinzidenzindex(anzahl, laenge);
    }
    case Massstab::Bigramme:
        return Mittel<2>(bi_, text, laenge);
    case Massstab::Trigramme:
        return Mittel<3>(tri_, text, laenge);
    case Massstab::Quadgramme:
        return Mittel<4>(quad_, text, laenge);
    }
    return 0;
}

double Sprache::Lesbarkeit(const std::uint8_t* text, std::size_t laenge) const {
    constexpr std::uint8_t X = 'X' - 'A';
    std::vector<std::uint8_t> ohneX;
    std::copy_if(text, text + laenge, std::back_inserter(ohneX),
                 [](std::uint8_t c) { return c != X; });
    return Mittel<4>(quad_, ohneX.data(), ohneX.size());
}

double Koinzidenzindex(const std::uint32_t (&anzahl)[26], std::size_t laenge) {
    if (laenge < 2) {
        return 0;
    }
    // Summed in 64 bits, since a count of 65537 alone gives more than 32 bits hold. Counts 3 and 1
    // give 6, over 4 * 3 = 12 an index of 0.5.
    const std::uint64_t paare = std::accumulate(
        std::begin(anzahl), std::end(anzahl), std::uint64_t{0},
        [](std::uint64_t s, std::uint32_t a) { return s + std::uint64_t{a} * (a - (a > 0)); });
    return static_cast<double>(paare) / (static_cast<double>(laenge) * (laenge - 1));
}

} // namespace dizuvo::analyse
