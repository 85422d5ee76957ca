#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dizuvo::analyse {

// Climbs the plugboard of one rotor setting by the index of coincidence of the plaintext.
// The plugs on the way out only rename the plaintext's letters, which leaves the index as it
// is; so only the plugs on the way in count, and a move that changes the plugs of a few
// letters changes only the letters keyed where those stand in the ciphertext. A move costs a
// pass over those places, not over the whole text.
class Koinzidenzklettern {
public:
    explicit Koinzidenzklettern(const std::vector<std::uint8_t>& geheimtext);

    // Joins, parts and exchanges pairs of `stecker` while the index rises, in at most `runden`
    // rounds over all pairs of letters, with at most `paare` pairs. `zeilen` holds the row of
    // each letter of the ciphertext as Schnellgang::Zeilen writes them for the machine without
    // plugs. Gives the sum of n(n - 1) over the plaintext's letter counts n, which is the index
    // times L(L - 1) for a text of L letters.
    std::uint32_t Klettern(const std::uint8_t* zeilen, std::array<std::uint8_t, 26>& stecker,
                           std::size_t paare, unsigned runden) const;

private:
    std::vector<std::uint32_t> zeilen_;      // per ciphertext letter, where its rows begin
    std::array<std::uint32_t, 27> anfang_{}; // where each letter's places begin in zeilen_
    std::vector<std::uint8_t> geheim_;
};

} // namespace dizuvo::analyse
