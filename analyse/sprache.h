#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dizuvo::analyse {

// How a candidate plaintext is scored; higher is more like German.
enum class Massstab {
    Koinzidenz, // index of coincidence
    Bigramme,   // log-probabilities of German letter pairs, and so on
    Trigramme,
    Quadgramme,
};

// German letter statistics, counted from running text written as radio traffic wrote it.
// Letters are indexes 0 to 25. Built once and then only read, so threads may share it.
class Sprache {
public:
    Sprache();

    // The score of `text` by `mass`: the index of coincidence, or the mean log10-probability
    // of its n-grams.
    double Bewerten(Massstab mass, const std::uint8_t* text, std::size_t laenge) const;

    // The mean quadgram log10-probability of `text` without its letters X: radio traffic
    // writes X between words, and running German, which the tables come from, hardly has X.
    double Lesbarkeit(const std::uint8_t* text, std::size_t laenge) const;

    // How much more likely German gives the letters of `text` that are known than random letters
    // do, as a log10 ratio summed over them: each known letter, and each pair of known
    // neighbours beyond its two letters. Unknown letters are given as 26 or more.
    double Teilweise(const std::uint8_t* text, std::size_t laenge) const;

    // Lesbarkeit from which a plaintext reads as German. Random letters lie near -6.5, and the
    // plugs that a wrong key climbs to reach about -5.9; running German of 60 letters and more
    // lies above -4.6, terse radio German with names and abbreviations above -5.4.
    static constexpr double DeutschAb = -5.5;

private:
    std::vector<float> ein_, bi_, tri_, quad_;
};

// The index of coincidence of letter counts: the chance that two letters drawn from the text
// are the same. German lies near 0.076, random text near 0.038.
double Koinzidenzindex(const std::uint32_t (&anzahl)[26], std::size_t laenge);

} // namespace dizuvo::analyse
