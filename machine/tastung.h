#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace dizuvo {

struct Zustand;

// The letter's index before the plugboard, after each of the eight stages, and at the output.
using Spur = std::array<std::int32_t, 10>;

// The parts of the machine a letter passes, from the reflector to the keyboard, and the two
// ways through them.
enum class Teil { Reflektor, Walze1, Walze2, Walze3, Steckerbrett, Tastatur };
enum class Richtung { Hin, Rueck };

// Which of a Spur's ten indexes a part shows on each way: the contact the letter leaves it by
// in the direction of travel. The reflector turns the letter round, so both ways show the
// same; the keyboard's way back is the lamp, lit by the plugboard's last index.
struct Spurstelle {
    Teil Wo;
    Richtung Wohin;
    std::size_t Index;
};

inline constexpr std::array<Spurstelle, 12> Spurstellen = {{
    {Teil::Tastatur, Richtung::Hin, 0},
    {Teil::Steckerbrett, Richtung::Hin, 1},
    {Teil::Walze3, Richtung::Hin, 2},
    {Teil::Walze2, Richtung::Hin, 3},
    {Teil::Walze1, Richtung::Hin, 4},
    {Teil::Reflektor, Richtung::Hin, 5},
    {Teil::Reflektor, Richtung::Rueck, 5},
    {Teil::Walze1, Richtung::Rueck, 6},
    {Teil::Walze2, Richtung::Rueck, 7},
    {Teil::Walze3, Richtung::Rueck, 8},
    {Teil::Steckerbrett, Richtung::Rueck, 9},
    {Teil::Tastatur, Richtung::Rueck, 9},
}};

// The index of Spurstellen for the part and way.
constexpr std::size_t Spurindex(Teil teil, Richtung richtung) {
    for (const Spurstelle& s : Spurstellen) {
        if (s.Wo == teil && s.Wohin == richtung) {
            return s.Index;
        }
    }
    return 0;
}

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
