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

    // Mean quadgram log10-probability from which a plaintext reads as German; a random text
    // stays far below, German text of 60 letters and more lies above.
    static constexpr double DeutschAb = -5.0;

private:
    std::vector<float> bi_, tri_, quad_;
};

// The index of coincidence of letter counts: the chance that two letters drawn from the text
// are the same. German lies near 0.076, random text near 0.038.
double Koinzidenzindex(const std::uint32_t (&anzahl)[26], std::size_t laenge);

} // namespace dizuvo::analyse
