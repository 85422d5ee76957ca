#pragma once

#include <cstdint>

#include "pruefung.h"

namespace dizuvo {

// The machine's state. Slot 1 is the left, slow rotor; slot 3 the right, fast one. Letters
// are letter indexes, 0 to 25 for A to Z. All fields are 0 until a set-up writes them.
struct Zustand {
    std::int32_t Zeichen = 0;       // the letter on its way through; after a keying, the output
    std::int32_t WalzenNr1 = 0;     // the rotor number, 1 to 5, in slot 1
    std::int32_t Ring1 = 0;         // the ring setting of slot 1; -1 for a ring that is no letter
    std::int32_t Stellung1 = 0;     // the letter in slot 1's window, which keying moves on
    std::int32_t Kerbe2 = 0;        // the notch letter of the rotor in slot 2
    std::int32_t WalzenNr2 = 0;     // the rotor number in slot 2
    std::int32_t Ring2 = 0;         // the ring setting of slot 2
    std::int32_t Stellung2 = 0;     // the letter in slot 2's window
    std::int32_t Kerbe3 = 0;        // the notch letter of the rotor in slot 3
    std::int32_t WalzenNr3 = 0;     // the rotor number in slot 3
    std::int32_t Ring3 = 0;         // the ring setting of slot 3
    std::int32_t Stellung3 = 0;     // the letter in slot 3's window
    std::int32_t SteckerLaenge = 0; // the plug text's length at the last set-up that reached it
    Tabelle WalzeVor1{};            // slot 1's rotor on the way to the reflector
    Tabelle WalzeRueck1{};          // slot 1's rotor on the way back, WalzeVor1's inverse
    Tabelle WalzeVor2{};            // slot 2's rotor on the way to the reflector
    Tabelle WalzeRueck2{};          // slot 2's rotor on the way back
    Tabelle WalzeVor3{};            // slot 3's rotor on the way to the reflector
    Tabelle WalzeRueck3{};          // slot 3's rotor on the way back
    Tabelle SteckerTab{};           // the letter plugged to each letter, itself when unplugged
    Tabelle ReflektorTab{};         // each letter's partner in the reflector

    bool operator==(const Zustand&) const = default;
};

} // namespace dizuvo
