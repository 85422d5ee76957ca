#pragma once

#include <string>
#include <string_view>

namespace dizuvo {
struct Zustand;
}

// The settings as given on the command line, defaults as the window opens.
struct Angaben {
    std::string Walzenlage = "321";
    std::string Ringe = "AAA";
    std::string Stecker;
    std::string Grund = "AAA";
    std::string Reflektor = "B";
};

// Builds the machine from the settings, accepting exactly what the window's Start accepts.
// Gives the message of the first wrong setting, in the window's order, or an empty text.
std::string_view Aufbauen(dizuvo::Zustand& z, const Angaben& a);
