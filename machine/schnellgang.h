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
// positions; a letter then costs one table read. The state it was built from stays unchanged.
class Schnellgang {
public:
    // Throws Bereichsfehler for a position, notch or plug outside 0 to 25, or a ring outside
    // -1 to 25.
    explicit Schnellgang(const Zustand& z);

    // Keys `anzahl` letters given by their indexes, stepping the rotors before each as
    // Codieren does, and writes the output letters as capitals to `aus`. An index outside
    // 0 to 25 throws Bereichsfehler once the rotors have stepped for it, as Codieren does;
    // the letters before it have been keyed.
    void Tasten(const std::uint8_t* indizes, std::size_t anzahl, char* aus);

    // The indexes of the window letters, left rotor first.
    std::array<std::int32_t, 3> Stellungen() const;

private:
    void Falten(std::uint32_t block);

    using Tafel = std::array<std::array<std::uint8_t, 26>, 26>;

    Zustand z_;                              // the machine it was built from
    std::array<std::uint8_t, 26> stecker_{}; // the plugboard
    Tafel rechtsVor_{};                      // the right rotor's stage on the way in, per position
    Tafel rechtsRueck_{};                    // and on the way back
    std::uint32_t s1_, s2_, s3_;             // the rotor positions, left rotor first
    std::uint32_t k2_, k3_;                  // the notches of the middle and right rotors
    std::unique_ptr<char[]> tafeln_;   // output letters per left, middle, right position and input
    std::unique_ptr<bool[]> gefaltet_; // per left and middle position: its tables are folded
};

} // namespace dizuvo
