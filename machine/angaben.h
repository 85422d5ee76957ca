#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dizuvo {

struct Zustand;

// The settings as people write them, on a key sheet or a command line. Lower case counts as
// capitals; the defaults are those of a freshly opened window.
struct Angaben {
    std::string Walzenlage = "321"; // three digits 1 to 5, the left rotor first
    std::string Ringe = "AAA";      // three letters, the left rotor's ring first
    std::string Stecker;            // up to ten pairs of letters, blanks allowed between pairs
    std::string Grund = "AAA";      // three letters, the start position's window letters
    std::string Reflektor = "B";    // "B" or "C"
};

// One of the five settings.
enum class Angabe { Walzenlage, Ringe, Stecker, Grund, Reflektor };

// A setting that cannot be read.
struct Fehlangabe {
    Angabe Wo;                // the first wrong setting, in the order the window checks them
    std::string_view Meldung; // the window's message for it, "... ist NICHT korrekt!"
    std::string_view Erlaubt; // one sentence on what the setting may hold, with an example

    bool operator==(const Fehlangabe&) const = default;
};

// Reads the settings and builds the machine from them. Refuses what the window's Start would
// refuse or end in its range error, and also a field longer than the window's, a ring that is
// not a letter and a reflector other than B or C. Gives the first wrong setting, and leaves
// `z` unchanged then, or nothing once `z` holds the machine. Throws nothing of its own.
std::optional<Fehlangabe> Aufbauen(Zustand& z, const Angaben& a);

// The settings that build `z` again, with its current window letters as the start position;
// plug pairs in alphabetical order, blanks between them. For a state that a successful set-up
// has built; a rotor number, ring or position out of range throws Bereichsfehler.
Angaben Ablesen(const Zustand& z);

// The settings as options of dizuvo-text, capitals, all five in its order, quoted where a
// shell needs it: --walzenlage 321 --ringe AAA --stecker "AV BS" --grund AAA --reflektor B
std::string Optionen(const Angaben& a);

} // namespace dizuvo
