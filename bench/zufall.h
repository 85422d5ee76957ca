#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <random>

#include "suche.h"

// The benchmarks' random keys: three of the five rotors, either reflector, random rings and
// start positions, ten plug pairs.
namespace bank {

inline std::array<std::int32_t, 3> Zufallslage(std::mt19937& z) {
    std::array<std::int32_t, 5> w = {1, 2, 3, 4, 5};
    std::shuffle(w.begin(), w.end(), z);
    return {w[0], w[1], w[2]};
}

inline dizuvo::analyse::Schluessel Zufallsschluessel(std::mt19937& z) {
    std::uniform_int_distribution<std::int32_t> buchstabe(0, 25);
    dizuvo::analyse::Schluessel s;
    s.Walzenlage = Zufallslage(z);
    s.Reflektor = std::uniform_int_distribution<std::int32_t>(0, 1)(z);
    for (std::size_t k = 0; k < 3; ++k) {
        s.Ringe[k] = buchstabe(z);
        s.Grund[k] = buchstabe(z);
    }
    std::array<std::uint8_t, 26> b;
    std::iota(b.begin(), b.end(), std::uint8_t{0});
    std::shuffle(b.begin(), b.end(), z);
    s.Stecker = dizuvo::analyse::OhneStecker();
    for (std::size_t p = 0; p < 10; ++p) {
        s.Stecker[b[2 * p]] = b[2 * p + 1];
        s.Stecker[b[2 * p + 1]] = b[2 * p];
    }
    return s;
}

} // namespace bank
