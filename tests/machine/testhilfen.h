/*
 * Sets up machines for the tests, keys text on them and reads back their window letters, and tells
 * GoogleTest how to print machine states and set-up results. A test usually takes a state from
 * Eingerichtet, passes it to Tippen, which advances it in place, and then reads it with
 * Stellungen.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "einrichtung.h"
#include "pruefung.h"
#include "tastung.h"
#include "zustand.h"

namespace dizuvo {

// Readable failure output for whole-state comparisons.
inline void PrintTo(const Tabelle& tab, std::ostream* os) {
    *os << '{';
    for (std::size_t i = 0; i < tab.size(); ++i) {
        *os << (i == 0 ? "" : ", ") << tab[i];
    }
    *os << '}';
}

inline void PrintTo(const Zustand& z, std::ostream* os) {
    // Puts each table on a line of its own under its name, so that a differing entry can be found
    // in the output.
    const auto tab = [os](const char* name, const Tabelle& t) {
        *os << "\n  " << name << ' ';
        PrintTo(t, os);
    };
    *os << "{Zeichen " << z.Zeichen << ", Walzen " << z.WalzenNr1 << z.WalzenNr2 << z.WalzenNr3
        << ", Ringe " << z.Ring1 << '/' << z.Ring2 << '/' << z.Ring3 << ", Stellungen "
        << z.Stellung1 << '/' << z.Stellung2 << '/' << z.Stellung3 << ", Kerben " << z.Kerbe2 << '/'
        << z.Kerbe3 << ", SteckerLaenge " << z.SteckerLaenge;
    tab("WalzeVor1", z.WalzeVor1);
    tab("WalzeRueck1", z.WalzeRueck1);
    tab("WalzeVor2", z.WalzeVor2);
    tab("WalzeRueck2", z.WalzeRueck2);
    tab("WalzeVor3", z.WalzeVor3);
    tab("WalzeRueck3", z.WalzeRueck3);
    tab("SteckerTab", z.SteckerTab);
    tab("ReflektorTab", z.ReflektorTab);
    *os << '}';
}

inline void PrintTo(Einrichtung ergebnis, std::ostream* os) {
    *os << (ergebnis == Einrichtung::Erfolg ? std::string_view("Erfolg") : Meldung(ergebnis));
}

// The settings a freshly opened window shows.
inline constexpr Einstellungen Grundeinstellung{"321", "AAA", "", "AAA", 0};

// A failed set-up marks the test as failed but does not stop it, and the state is returned as
// Einrichten left it. The fatal ASSERT macros cannot be used here, because they need a function
// that returns void.
inline Zustand Eingerichtet(const Einstellungen& e) {
    Zustand z;
    EXPECT_EQ(Einrichten(z, e), Einrichtung::Erfolg);
    return z;
}

// Keys every letter of `text` and returns the output letters.
inline std::string Tippen(Zustand& z, std::string_view text) {
    // The caller's machine stays advanced, so keying a text in two calls gives the same letters as
    // keying it in one. An empty text changes nothing.
    std::string ausgabe;
    for (const char c : text) {
        ausgabe += Codieren(z, c).Ausgabe;
    }
    return ausgabe;
}

inline std::string Fenster(const Tastung& t) {
    return {t.Fenster.begin(), t.Fenster.end()};
}

// The window letters of the current positions, left rotor first.
inline std::string Stellungen(const Zustand& z) {
    // Positions count from 0, so 0, 3 and 20 give "ADU".
    return {Buchstabe(z.Stellung1), Buchstabe(z.Stellung2), Buchstabe(z.Stellung3)};
}

} // namespace dizuvo
