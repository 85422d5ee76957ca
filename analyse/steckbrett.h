#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The moves of a plugboard climb, on a table that pairs letters (entry i is i for an unplugged
// letter). Not installed.
namespace dizuvo::analyse::steckbrett {

using Brett = std::array<std::uint8_t, 26>;

// Parts `a` from its partner; nothing for an unplugged letter.
inline void Trennen(Brett& s, std::uint8_t a) {
    s[s[a]] = s[a];
    s[a] = a;
}

// Pairs `a` and `b`, parting each from its partner first.
inline void Verbinden(Brett& s, std::uint8_t a, std::uint8_t b) {
    Trennen(s, a);
    Trennen(s, b);
    s[a] = b;
    s[b] = a;
}

// Pairs `a` and `b`, and their old partners with each other: two pairs exchange partners.
inline void Tauschen(Brett& s, std::uint8_t a, std::uint8_t b) {
    const std::uint8_t x = s[a], y = s[b];
    Verbinden(s, a, b);
    s[x] = y;
    s[y] = x;
}

inline std::size_t Paare(const Brett& s) {
    std::size_t n = 0;
    for (std::uint8_t i = 0; i < 26; ++i) {
        n += s[i] > i;
    }
    return n;
}

} // namespace dizuvo::analyse::steckbrett
