// The key search against its floors, in one run: the first stage's trials per second against
// the fast path's letters per second divided by the message length, and the search on two
// threads against one. All in wall-clock time, since the search works on threads of its own.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "angaben.h"
#include "einrichtung.h"
#include "schnellgang.h"
#include "suche.h"
#include "zustand.h"

namespace {

using namespace dizuvo::analyse;

constexpr std::size_t Laenge = 250;

std::vector<std::uint8_t> Geheimtext() {
    std::mt19937 zufall(3);
    std::vector<std::uint8_t> t(Laenge);
    for (auto& c : t) {
        c = static_cast<std::uint8_t>(zufall() % 26);
    }
    return t;
}

// The floor: the fast path keying messages of the same length from fresh positions.
void Schnellgang_Buchstaben(benchmark::State& state) {
    dizuvo::Zustand z;
    dizuvo::Einrichten(z, {"245", "AAA", "", "AAA", 0});
    dizuvo::Schnellgang gang(z);
    const auto text = Geheimtext();
    std::vector<char> aus(Laenge);
    std::int32_t s = 0;
    for (auto _ : state) {
        gang.Stellen(s / 676 % 26, s / 26 % 26, s % 26);
        gang.Tasten(text.data(), Laenge, aus.data());
        benchmark::DoNotOptimize(aus.data());
        ++s;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Laenge));
}
BENCHMARK(Schnellgang_Buchstaben)->UseRealTime();

// The first stage alone, one rotor order, both reflectors, every start position with each of
// the sixteen starts that its passes try at this length, since none finds German: two right
// rings with one middle ring in each of four passes, and with two in each of two more. A
// trial keys the message and climbs its plugs a round. The best of each unit climb on, not
// counted.
void ErsteStufe_Versuche(benchmark::State& state) {
    Auftrag a;
    a.Geheimtext = Geheimtext();
    a.Walzenlage = std::array<std::int32_t, 3>{2, 4, 5};
    a.Behalten = 0;
    a.Threads = 1;
    for (auto _ : state) {
        Abbruch abbruch;
        benchmark::DoNotOptimize(Suchen(a, abbruch));
    }
    state.SetItemsProcessed(state.iterations() * 2 * 16 * 26 * 26 * 26);
}
BENCHMARK(ErsteStufe_Versuche)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both stages, on one thread and on two.
void Suche_Threads(benchmark::State& state) {
    Auftrag a;
    a.Geheimtext = Geheimtext();
    a.Walzenlage = std::array<std::int32_t, 3>{2, 4, 5};
    a.Reflektoren = {0};
    a.Behalten = 200;
    a.Threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        Abbruch abbruch;
        benchmark::DoNotOptimize(Suchen(a, abbruch));
    }
}
BENCHMARK(Suche_Threads)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The crib search on one thread and on two: a 60-letter message with ten plug pairs, a
// 12-letter crib at its known position, the rotor order and reflector known.
void KrippenSuche_Threads(benchmark::State& state) {
    const std::string klar = "AMABENDKAMENDIEFISCHERMITVOLLENNETZENZURUECKINDENKLEINENHAFEN";
    dizuvo::Zustand z;
    if (dizuvo::Aufbauen(z, {"245", "HUC", "AQ BW CE DR FT GZ HU IO JP KY", "REY", "B"})) {
        state.SkipWithError("key not set up");
        return;
    }
    const Schluessel s = SchluesselVon(z);
    std::vector<std::uint8_t> text;
    for (const char c : klar) {
        text.push_back(static_cast<std::uint8_t>(c - 'A'));
    }
    Auftrag a;
    a.Geheimtext = Entschluesseln(s, text);
    a.Walzenlage = s.Walzenlage;
    a.Reflektoren = {s.Reflektor};
    a.Krippe.assign(text.begin() + 20, text.begin() + 32);
    a.Stelle = 20;
    a.Threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        Abbruch abbruch;
        benchmark::DoNotOptimize(Suchen(a, abbruch));
    }
}
BENCHMARK(KrippenSuche_Threads)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
