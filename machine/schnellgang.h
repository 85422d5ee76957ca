#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "zustand.h"

namespace dizuvo {

// Keys long texts on a machine that a successful set-up has built, with the same results as
// Codieren. The plugboard, the three rotors at their positions and the reflector fold into
// one 26-entry permutation per rotor position. They are folded 26 at a time, for all
// positions of the right rotor, when the machine first reaches the left and middle rotors'
// positions; a letter then costs one table read. Processors with byte permutations of 64
// entries (AVX-512 VBMI) key a run of up to 26 letters at once instead, through the plugboard,
// the right rotor and the rest of the machine, which is folded per block of left and middle
// positions. The state it was built from stays unchanged.
class Schnellgang {
public:
    // The instructions it keys with: the fastest this processor has, or the plain ones that
    // every processor has, so that one machine can check both.
    enum class Befehle { Schnellste, Einfache };

    // Throws Bereichsfehler for a position, notch or plug outside 0 to 25, or a ring outside
    // -1 to 25.
    explicit Schnellgang(const Zustand& z, Befehle befehle = Befehle::Schnellste);

    // Keys `anzahl` letters given by their indexes, stepping the rotors before each as
    // Codieren does, and writes the output letters as capitals to `aus`. An index outside
    // 0 to 25 throws Bereichsfehler once the rotors have stepped for it, as Codieren does;
    // the letters before it have been keyed.
    void Tasten(const std::uint8_t* indizes, std::size_t anzahl, char* aus);

    // Writes, for each of the next `anzahl` letters, the row of 26 output letter indexes that
    // the machine keys at that step, one for each input letter: row k holds 26 * k to
    // 26 * k + 25 of `ziel`. The rotors step as for Tasten.
    void Zeilen(std::size_t anzahl, std::uint8_t* ziel);

    // Steps the rotors `anzahl` times without keying.
    void Weiterschalten(std::size_t anzahl);

    // Puts the rotors at other positions, left rotor first; the tables folded so far stay.
    // Throws Bereichsfehler for a position outside 0 to 25.
    void Stellen(std::int32_t s1, std::int32_t s2, std::int32_t s3);

    // The indexes of the window letters, left rotor first.
    std::array<std::int32_t, 3> Stellungen() const;

private:
    void Falten(std::uint32_t block);

    // A run of steps within one block: its letters are keyed by the block's rows from Reihe
    // on, with the right rotor at Stellung for the first of them.
    struct Strecke {
        std::size_t Laenge;
        std::uint32_t Block, Reihe, Stellung;
    };

    // Steps the rotors for the next run of at most `rest` letters, to its last letter, and
    // folds its block's tables where needed.
    Strecke Naechste(std::size_t rest);

    // Steps through `anzahl` letters and hands each run to `lauf(erster, laenge, zeile)`: the
    // letters erster to erster + laenge - 1 are keyed by the rows from `zeile` on, 26 output
    // letters each.
    template <typename Lauf> void Schalten(std::size_t anzahl, Lauf&& lauf);

    // Tasten on processors with byte permutations of 64 entries.
    void TastenVektor(const std::uint8_t* indizes, std::size_t anzahl, char* aus);

    using Tafel = std::array<std::array<std::uint8_t, 26>, 26>;

    Zustand z_;                              // the machine it was built from
    std::array<std::uint8_t, 26> stecker_{}; // the plugboard
    Tafel rechtsVor_{};                      // the right rotor's stage on the way in, per position
    Tafel rechtsRueck_{};                    // and on the way back
    std::uint32_t s1_, s2_, s3_;             // the rotor positions, left rotor first
    std::uint32_t k2_, k3_;                  // the notches of the middle and right rotors
    std::unique_ptr<char[]> tafeln_;   // output letters per left, middle, right position and input
    std::unique_ptr<bool[]> gefaltet_; // per left and middle position: its tables are folded

    // For processors with byte permutations of 64 entries, a run is keyed stage by stage,
    // 26 letters at once: each table below twice over, so that a contact shifted by the
    // right rotor's offset (0 to 25) needs no remainder.
    bool vektor_;
    std::uint32_t versatz3_;                  // the right rotor's offset less its position
    std::array<std::uint8_t, 64> steckerV_{}; // the plugboard
    std::array<std::uint8_t, 64> vorV_{};     // the right rotor's wiring on the way in
    std::array<std::uint8_t, 64> rueckV_{};   // and on the way back
    std::array<std::uint8_t, 64> ausgangV_{}; // the plugboard, as output capitals
    std::unique_ptr<std::uint8_t[]> innenV_;  // per block: middle rotor to middle rotor
};

// What a machine with the plugboard `stecker` keys for `c` at one step, from the row that
// Zeilen writes for the same machine without plugs at that step: the plugboard on the way in
// and on the way out round the rest of the machine.
inline std::uint8_t Gesteckt(const std::uint8_t* zeile, const std::uint8_t* stecker,
                             std::uint8_t c) {
    return stecker[zeile[stecker[c]]];
}

} // namespace dizuvo
