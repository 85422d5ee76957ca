#pragma once

#include <optional>

#include "angaben.h"

namespace dizuvo::analyse {

struct Auftrag;

// Which of the settings are known.
struct Bekannt {
    bool Walzenlage = false;
    bool Ringe = false;
    bool Grund = false;
    bool Stecker = false;
    bool Reflektor = false;
};

// Puts the known settings of `angaben` into `a`, read as dizuvo-text reads settings; the
// others keep what `a` holds, unknown. A known plugboard leaves no pairs to limit. Gives the
// first known setting that is wrong, and changes nothing then.
std::optional<Fehlangabe> BekanntesEintragen(Auftrag& a, const Angaben& angaben,
                                             const Bekannt& bekannt);

} // namespace dizuvo::analyse
