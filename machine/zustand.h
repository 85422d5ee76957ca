#pragma once

#include <cstdint>

#include "pruefung.h"

namespace dizuvo {

// The machine's state. Slot 1 is the left, slow rotor; slot 3 the right, fast one.
struct Zustand {
    std::int32_t Zeichen = 0;
    std::int32_t WalzenNr1 = 0;
    std::int32_t Ring1 = 0;
    std::int32_t Stellung1 = 0;
    std::int32_t Kerbe2 = 0;
    std::int32_t WalzenNr2 = 0;
    std::int32_t Ring2 = 0;
    std::int32_t Stellung2 = 0;
    std::int32_t Kerbe3 = 0;
    std::int32_t WalzenNr3 = 0;
    std::int32_t Ring3 = 0;
    std::int32_t Stellung3 = 0;
    std::int32_t SteckerLaenge = 0;
    Tabelle WalzeVor1{};
    Tabelle WalzeRueck1{};
    Tabelle WalzeVor2{};
    Tabelle WalzeRueck2{};
    Tabelle WalzeVor3{};
    Tabelle WalzeRueck3{};
    Tabelle SteckerTab{};
    Tabelle ReflektorTab{};

    bool operator==(const Zustand&) const = default;
};

} // namespace dizuvo
