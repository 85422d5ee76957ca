#pragma once

#include <cstdint>
#include <string_view>

namespace dizuvo {

struct Zustand;

// The settings as the window's fields hold them.
struct Einstellungen {
    std::string_view Walzenlage;
    std::string_view Ringe;
    std::string_view Stecker;
    std::string_view Grund;
    std::int32_t ReflektorWahl = 0;
};

enum class Einrichtung {
    Erfolg,
    WalzenlageFalsch,
    RingstellungFalsch,
    SteckerFalsch,
    GrundstellungFalsch,
};

// Builds the machine from the settings. A wrong setting ends it with its message; a read
// outside a text or a table throws Bereichsfehler. Either way, the fields written before the
// failure keep their new values.
Einrichtung Einrichten(Zustand& z, const Einstellungen& e);

// The text shown for a failed set-up; empty for success.
std::string_view Meldung(Einrichtung ergebnis);

} // namespace dizuvo
