#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "pruefung.h"
#include "zustand.h"

namespace dizuvo {

// Keys long texts on a machine that a successful set-up has built, with the same results as
// Codieren. The plugboard, the three rotors at their positions and the reflector fold into
// one 26-entry permutation per rotor position, folded when the machine first reaches that
// position; a letter then costs one step and one table read. The state it was built from
// stays unchanged.
class Schnellgang {
public:
    // Throws Bereichsfehler for a position or notch outside 0 to 25.
    explicit Schnellgang(const Zustand& z);

    // Steps the rotors and keys the letter of index `index` (0 to 25); gives the output
    // letter as a capital.
    char Taste(std::uint32_t index) {
        if (index >= 26) {
            Bereichsverletzung();
        }
        Schalten();
        const std::uint32_t stelle = (s1_ * 26 + s2_) * 26 + s3_;
        if (!gefaltet_[stelle]) {
            Falten(stelle);
        }
        return tafeln_[stelle * 26 + index];
    }

    // The indexes of the window letters, left rotor first.
    std::array<std::int32_t, 3> Stellungen() const;

private:
    static constexpr std::uint32_t Stellen = 26 * 26 * 26;

    // The stepping rule of Codieren, double step included.
    void Schalten() {
        const auto weiter = [](std::uint32_t s) { return s == 25 ? 0 : s + 1; };
        if (s2_ == k2_) {
            s1_ = weiter(s1_);
            s2_ = weiter(s2_);
        } else if (s3_ == k3_) {
            s2_ = weiter(s2_);
        }
        s3_ = weiter(s3_);
    }

    void Falten(std::uint32_t stelle);

    Zustand z_;
    std::uint32_t s1_, s2_, s3_;
    std::uint32_t k2_, k3_;
    std::unique_ptr<char[]> tafeln_;
    std::unique_ptr<bool[]> gefaltet_;
};

} // namespace dizuvo
