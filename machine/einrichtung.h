#pragma once

#include <cstdint>
#include <string_view>

namespace dizuvo {

struct Zustand;

// The settings exactly as the window's fields hold them, nothing converted. Settings as people
// write them, in lower case or with blanks, go through Aufbauen in angaben.h instead.
struct Einstellungen {
    // Rotor order: its first three characters are read, each a digit 1 to 5, the left rotor
    // first; fewer than three is WalzenlageFalsch, another character a Bereichsfehler.
    std::string_view Walzenlage;
    // Ring settings: its first three characters are read, capitals A to Z; fewer than three
    // is RingstellungFalsch, and any other character, lower case too, is kept as ring -1.
    std::string_view Ringe;
    // Plugboard: capitals read in pairs, no blanks, no letter twice; an odd length or a
    // repeated letter is SteckerFalsch, another character a Bereichsfehler.
    std::string_view Stecker;
    // Start position: its first three characters are read, capitals A to Z; fewer than three
    // is a Bereichsfehler, any other character GrundstellungFalsch.
    std::string_view Grund;
    // The reflector as the window's radio group gives it: 0 is reflector B, every other value C.
    std::int32_t ReflektorWahl = 0;
};

// How a set-up ended; Meldung gives the window's text of each failure.
enum class Einrichtung {
    Erfolg,              // the machine is built
    WalzenlageFalsch,    // the rotor order is shorter than three characters
    RingstellungFalsch,  // the ring settings are shorter than three characters
    SteckerFalsch,       // the plugs have an odd length or a letter twice
    GrundstellungFalsch, // a start position character is not a capital letter
};

// Builds the machine from the settings. A wrong setting ends it with its message; a read
// outside a text or a table throws Bereichsfehler. Either way, the fields written before the
// failure keep their new values.
Einrichtung Einrichten(Zustand& z, const Einstellungen& e);

// The ring, 0 to 25, that keys as ring `ring` of a set-up does: the -1 kept for a ring that
// is no letter keys as 25, Z. Another value no set-up stores throws Bereichsfehler.
std::int32_t GetasteterRing(std::int32_t ring);

// The text shown for a failed set-up; empty for success.
std::string_view Meldung(Einrichtung ergebnis);

} // namespace dizuvo
