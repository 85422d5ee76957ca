#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace dizuvo {

struct Zustand;

// The letter's index before the plugboard, after each of the eight stages, and at the output.
using Spur = std::array<std::int32_t, 10>;

// What one keying shows.
struct Tastung {
    std::array<char, 3> Fenster; // window letters after stepping, left rotor first
    Spur Weg;                    // the letter's index before, between and after the stages
    char Ausgabe;                // the output letter, a capital
};

// Steps the rotors and carries `buchstabe` (a capital A to Z) through the machine. Any other
// character throws Bereichsfehler after the rotors have stepped.
Tastung Codieren(Zustand& z, char buchstabe);

// The 38-character trace line, "%3d" fields with " -->" after the first and before the last.
std::string Spurzeile(const Spur& weg);

// Appends `wert` right-aligned in a field of width 3, as "%3d" does.
void Feld3(std::string& ziel, std::int32_t wert);

} // namespace dizuvo
