#pragma once

#include <cstdint>
#include <tuple>

#include "pruefung.h"

// The rotors' arithmetic, shared by Codieren and the fast path; not part of the installed
// headers.
namespace dizuvo::walzen {

// Shifts the contact by position minus ring before the wiring and back after it. Adding 26
// first keeps both sums non-negative for every position 0 to 25 and ring -1 to 25 that a
// set-up stores, so the cheaper unsigned remainder gives the same result.
inline std::int32_t Stufe(std::int32_t c, std::int32_t stellung, std::int32_t ring,
                          const Tabelle& tab) {
    const auto e = static_cast<std::uint32_t>((c + 26) - ring + stellung) % 26u;
    const auto zurueck = static_cast<std::uint32_t>(Eintrag(tab, static_cast<std::int32_t>(e)) +
                                                    ((ring + 26) - stellung));
    return static_cast<std::int32_t>(zurueck % 26u);
}

// The positions after the stepping rule: the right rotor steps at every letter, the middle one
// when the right one is at its notch, and the middle one at its own notch carries the left one
// along (the double step). A set-up stores positions from -1 to 25, so a step only ever wraps 25
// round to 0, and a position that does not step stays as it is.
template <typename Zahl>
std::tuple<Zahl, Zahl, Zahl> Geschaltet(Zahl s1, Zahl s2, Zahl s3, Zahl kerbe2, Zahl kerbe3) {
    const auto weiter = [](Zahl s) { return s >= 25 ? s - 25 : s + 1; };
    if (s2 == kerbe2) {
        return {weiter(s1), weiter(s2), weiter(s3)};
    }
    if (s3 == kerbe3) {
        return {s1, weiter(s2), weiter(s3)};
    }
    return {s1, s2, weiter(s3)};
}

} // namespace dizuvo::walzen
