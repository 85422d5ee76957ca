#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <random>
#include <string>

#include "einrichtung.h"
#include "konstanten.h"
#include "schnellgang.h"
#include "tastung.h"
#include "zustand.h"

namespace {

using namespace dizuvo;

constexpr std::size_t Textlaenge = 256;

// Random letters, so that the table lookups do not settle on one path.
std::array<char, Textlaenge> Klartext() {
    std::mt19937 zufall(7);
    std::uniform_int_distribution<std::size_t> buchstabe(0, 25);
    std::array<char, Textlaenge> text{};
    for (char& c : text) {
        c = Alphabet[buchstabe(zufall)];
    }
    return text;
}

// Ten plug pairs and rings away from A: the heaviest set-up a user can type.
constexpr Einstellungen Voll{"452", "XMV", "POMLIUKJNHYTGBVFREDC", "QZD", 1};

Zustand Eingerichtet() {
    Zustand z;
    Einrichten(z, Voll);
    return z;
}

void Codieren_ohne_Spurzeile(benchmark::State& state) {
    Zustand z = Eingerichtet();
    const auto text = Klartext();
    std::size_t i = 0;
    for (auto _ : state) {
        Tastung t = Codieren(z, text[i++ % Textlaenge]);
        benchmark::DoNotOptimize(t);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Codieren_ohne_Spurzeile);

void Codieren_mit_Spurzeile(benchmark::State& state) {
    Zustand z = Eingerichtet();
    const auto text = Klartext();
    std::size_t i = 0;
    for (auto _ : state) {
        const Tastung t = Codieren(z, text[i++ % Textlaenge]);
        std::string zeile = Spurzeile(t.Weg);
        benchmark::DoNotOptimize(zeile);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Codieren_mit_Spurzeile);

// The folded permutations of the text program, in blocks as it keys them. Once the rotors
// have turned once every position is folded, so this is the steady cost of a long text.
void Schnellgang_Tasten(benchmark::State& state) {
    Schnellgang s(Eingerichtet());
    std::array<std::uint8_t, Textlaenge> indizes{};
    const auto text = Klartext();
    for (std::size_t i = 0; i < Textlaenge; ++i) {
        indizes[i] = static_cast<std::uint8_t>(text[i] - 'A');
    }
    std::array<char, Textlaenge> aus{};
    for (std::size_t n = 0; n < 26 * 25 * 26 / Textlaenge + 1; ++n) {
        s.Tasten(indizes.data(), Textlaenge, aus.data());
    }
    for (auto _ : state) {
        s.Tasten(indizes.data(), Textlaenge, aus.data());
        benchmark::DoNotOptimize(aus);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Textlaenge));
    // An iteration keys Textlaenge letters; the time of one, to set beside Codieren's.
    state.counters["je_Buchstabe"] = benchmark::Counter(
        Textlaenge, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(Schnellgang_Tasten);

void Einrichten_voll(benchmark::State& state) {
    Zustand z;
    for (auto _ : state) {
        Einrichtung ergebnis = Einrichten(z, Voll);
        benchmark::DoNotOptimize(ergebnis);
        benchmark::DoNotOptimize(z);
    }
}
BENCHMARK(Einrichten_voll);

} // namespace

BENCHMARK_MAIN();
