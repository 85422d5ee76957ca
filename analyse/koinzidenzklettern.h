#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dizuvo::analyse {

// Climbs the plugboard of one rotor setting by the index of coincidence of the plaintext.
// The plugs on the way out only rename the plaintext's letters, which leaves the index as it
// is; so only the plugs on the way in count, and a move that changes the plugs of a few
// letters changes only the letters keyed where those stand in the ciphertext. Counted once per
// rotor setting, for each letter and each letter it may be plugged to, the letters those
// places key make a table; weighing a move then adds and takes away a few of its rows, and
// deciphers nothing.
//
// Both climbs take `zeilen`, the row of each letter of the ciphertext as Schnellgang::Zeilen
// writes them for the machine without plugs, climb `stecker` with at most `paare` pairs, and
// give the sum of n(n - 1) over the plaintext's letter counts n: the index times L(L - 1) for
// a text of L letters. They count the letters up to where one of them would occur a 256th time
// in the ciphertext, thousands of letters for any real message: the index of so many is as
// sharp as it gets, and the counts stay within a byte.
class Koinzidenzklettern {
public:
    explicit Koinzidenzklettern(const std::vector<std::uint8_t>& geheimtext);

    // The number of letters counted.
    std::size_t Laenge() const { return zeilen_.size(); }

    // Joins, parts and exchanges pairs while the index rises, taking each better move as it
    // comes, in at most `runden` rounds over all pairs of letters.
    std::uint32_t Klettern(const std::uint8_t* zeilen, std::array<std::uint8_t, 26>& stecker,
                           std::size_t paare, unsigned runden) const;

    // Weighs every move first, then makes those that raised the index in order of how much,
    // each if it still does. Slower than a round of Klettern, and less often caught by the
    // first pairs it happens to try.
    std::uint32_t Geordnet(const std::uint8_t* zeilen, std::array<std::uint8_t, 26>& stecker,
                           std::size_t paare) const;

private:
    class Stand;

    std::vector<std::uint32_t> zeilen_;      // per ciphertext letter, where its rows begin
    std::array<std::uint32_t, 27> anfang_{}; // where each letter's places begin in zeilen_
};

} // namespace dizuvo::analyse
