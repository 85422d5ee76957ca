#pragma once

#include <QChar>
#include <array>
#include <optional>

#include "tastung.h"

// What the picture shows: the machine as last set up, and the path of the last keyed letter.
struct Wegstand {
    std::array<int, 3> Walzen{};     // rotor numbers 1 to 5, slot 1 first; 0 before any set-up
    std::array<QChar, 3> Ringe{};    // ring settings as the window's field holds them
    std::array<char, 3> Fenster{};   // window letters
    char Reflektor = 0;              // 'B' or 'C'
    std::optional<dizuvo::Spur> Weg; // none until the first letter after a Start
    bool Laeuft = false;             // greyed while the window is in setting mode
    std::array<bool, 3> Dreht{};     // the rotors that the next key moves on, slot 1 first
};
