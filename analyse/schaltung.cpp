// Probes of the rotors' stepping, made by stepping the core.

#include <algorithm>

#include "schnellgang.h"
#include "stufen.h"

namespace dizuvo::analyse {

// The right rotor's window letters at the crib's start whose rows over the crib differ in
// more than the right rotor's offset, which its ring sets: one for each letter of the crib at
// which the middle rotor moves on, and one for none. Found by stepping the core. For none,
// the letters outside the crib are keyed with the middle rotor one step off between where it
// moves on in the message and where this window has it move on; the window that has it move
// on half way between two cribs, as it were, keeps those letters fewest.
std::vector<std::int32_t> RechteFenster(Schnellgang& gang, std::size_t laenge) {
    std::vector<std::int32_t> fenster;
    std::vector<std::pair<std::size_t, std::int32_t>> ohne;
    for (std::int32_t rechts = 0; rechts < 26; ++rechts) {
        // The letter at which the middle rotor first moves on, seen from a middle position
        // off its own notch: one of two is.
        std::size_t schritt = 0;
        for (const std::int32_t mitte : {0, 13}) {
            gang.Stellen(0, mitte, rechts);
            std::size_t i = 0;
            for (; i < 26 && gang.Stellungen()[1] == mitte; ++i) {
                gang.Weiterschalten(1);
            }
            schritt = std::max(schritt, i - 1);
        }
        // Moving on at the first letter is the same as starting one middle position on.
        if ((schritt >= 1 && schritt < laenge) || laenge > 26) {
            fenster.push_back(rechts);
        } else {
            ohne.emplace_back((schritt + 26 - laenge) % 26, rechts);
        }
    }
    if (!ohne.empty()) {
        std::sort(ohne.begin(), ohne.end());
        fenster.push_back(ohne[ohne.size() / 2].second);
    }
    return fenster;
}

// The middle rotor's window letter at which it carries the left one along, found by stepping
// the core.
std::int32_t Mittelkerbe(Schnellgang& gang) {
    for (std::int32_t mitte = 0; mitte < 26; ++mitte) {
        gang.Stellen(0, mitte, 0);
        gang.Weiterschalten(1);
        if (gang.Stellungen()[0] != 0) {
            return mitte;
        }
    }
    return 0;
}

// The start positions from which the core's stepping reaches `dort` after `schritte` letters;
// only those that differ from it by the steps the rotors can have made are tried.
std::optional<Drei> Rueckwaerts(Schnellgang& gang, const Drei& dort, std::size_t schritte) {
    // Counted back modulo a multiple of 26 that no count of steps reaches, so never below 0.
    constexpr std::size_t Periode = 26 * 26 * 26;
    const auto zurueck = [](std::int32_t stelle, std::size_t um) {
        return static_cast<std::int32_t>(
            (static_cast<std::size_t>(stelle) + Periode - um % Periode) % 26);
    };
    const std::size_t mitte = std::min<std::size_t>(25, schritte / 26 + 3);
    const std::size_t links = std::min<std::size_t>(25, schritte / 676 + 2);
    for (std::size_t l = 0; l <= links; ++l) {
        for (std::size_t m = 0; m <= mitte; ++m) {
            const Drei start{zurueck(dort[0], l), zurueck(dort[1], m), zurueck(dort[2], schritte)};
            gang.Stellen(start[0], start[1], start[2]);
            gang.Weiterschalten(schritte);
            if (gang.Stellungen() == dort) {
                return start;
            }
        }
    }
    return std::nullopt;
}

} // namespace dizuvo::analyse
