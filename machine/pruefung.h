#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "konstanten.h"

namespace dizuvo {

// Raised by every guarded read outside a text or a table.
class Bereichsfehler : public std::out_of_range {
public:
    Bereichsfehler() : std::out_of_range("Fehler bei Bereichsprüfung") {}
};

// Throws Bereichsfehler.
[[noreturn]] void Bereichsverletzung();

// A table of the machine: one entry per letter index.
using Tabelle = std::array<std::int32_t, 26>;

// Character number `pos` (1-based) of `text`; a position outside the text throws.
inline char ZeichenAn(std::string_view text, std::int32_t pos) {
    if (pos < 1 || static_cast<std::size_t>(pos) > text.size()) {
        Bereichsverletzung();
    }
    return text[static_cast<std::size_t>(pos - 1)];
}

// Entry `i` of `tab`; an index outside 0 to 25 throws.
inline std::int32_t& Eintrag(Tabelle& tab, std::int32_t i) {
    if (static_cast<std::uint32_t>(i) >= tab.size()) {
        Bereichsverletzung();
    }
    return tab[static_cast<std::size_t>(i)];
}

// Entry `i` of `tab`, read only; an index outside 0 to 25 throws.
inline std::int32_t Eintrag(const Tabelle& tab, std::int32_t i) {
    if (static_cast<std::uint32_t>(i) >= tab.size()) {
        Bereichsverletzung();
    }
    return tab[static_cast<std::size_t>(i)];
}

// Letter index: A to Z give 0 to 25, every other character -1.
inline std::int32_t Buchstabenindex(char c) {
    // The alphabet is contiguous in every code page we read.
    return c >= 'A' && c <= 'Z' ? c - 'A' : -1;
}

// Rotor number: the digits 1 to 5 give 1 to 5, every other character 0.
inline std::int32_t Walzennummer(char c) {
    const auto p = Walzenziffern.find(c);
    return p == std::string_view::npos ? 0 : static_cast<std::int32_t>(p) + 1;
}

// The letter of a letter index; an index outside 0 to 25 throws.
inline char Buchstabe(std::int32_t index) {
    return ZeichenAn(Alphabet, index + 1);
}

} // namespace dizuvo
