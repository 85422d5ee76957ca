#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dizuvo {
struct Zustand;
}

namespace dizuvo::analyse {

// A complete key. Rotor numbers 1 to 5 left rotor first; rings and start positions as letter
// indexes; the plugboard as a table that pairs letters (entry i is i for an unplugged letter).
struct Schluessel {
    std::array<std::int32_t, 3> Walzenlage{};
    std::int32_t Reflektor = 0; // 0 for B, 1 for C
    std::array<std::int32_t, 3> Ringe{};
    std::array<std::int32_t, 3> Grund{};
    std::array<std::uint8_t, 26> Stecker{};

    bool operator==(const Schluessel&) const = default;
};

// The plugboard without plugs.
std::array<std::uint8_t, 26> OhneStecker();

// The machine of a key, built by the core's set-up. A key that no set-up takes, such as plugs
// that do not pair letters, throws Bereichsfehler.
Zustand Maschine(const Schluessel& s);

// The key of a machine that a successful set-up has built, its window letters as the start,
// read as Ablesen reads it; a ring that is no letter as Z, the ring it keys as.
Schluessel SchluesselVon(const Zustand& z);

// What is known of the key, and how far to search.
struct Auftrag {
    std::vector<std::uint8_t> Geheimtext; // letter indexes

    std::optional<std::array<std::int32_t, 3>> Walzenlage;
    std::optional<std::array<std::int32_t, 3>> Ringe;
    std::optional<std::array<std::int32_t, 3>> Grund;
    std::optional<std::array<std::uint8_t, 26>> Stecker;
    std::vector<std::int32_t> Reflektoren = {0, 1};
    std::vector<std::int32_t> Walzen = {1, 2, 3, 4, 5};
    std::size_t SteckerPaare = 10; // at most; AlleSteckerpaare where the plugboard is known

    std::vector<std::uint8_t> Krippe;  // known plaintext, letter indexes; empty for none
    std::optional<std::size_t> Stelle; // its 0-based position; every possible one if unset

    // First-stage candidates that go on to the second stage, shared evenly among the rotor
    // orders; more find more, and slower. By default 1000, and 5000 with a crib, whose second
    // stage drops wrong ones sooner.
    std::optional<std::size_t> Behalten;

    // Every rotor order is searched in every pass, even after one gave a plaintext that reads
    // plainly as German; otherwise the search stops after that order.
    bool AlleWalzenlagen = false;

    unsigned Threads = 1;
    std::size_t Kandidaten = 3;
    std::size_t Teil = 0; // this slice, 0-based, of Teile equal ones
    std::size_t Teile = 1;
};

// As many plug pairs as the plugboard holds: no limit on what a search may pair.
constexpr std::size_t AlleSteckerpaare = 13;

struct Kandidat {
    analyse::Schluessel Schluessel;
    double Bewertung; // Sprache::Lesbarkeit of the plaintext; a crib only steers the climb
    std::vector<std::uint8_t> Klartext;
};

struct Fortschritt {
    double Anteil; // share of every pass over every rotor order, 0 to 1
    double SchluesselJeSekunde;
    std::optional<double> Beste;
    // Until every rotor order of this pass is searched: the mean time of the orders searched
    // in this pass so far times the orders left, less the time spent on the current one;
    // none before the first order of a pass is through. The search often ends sooner, after
    // the first order that reads as German.
    std::optional<std::chrono::seconds> Rest;
    std::size_t Walzenlagen = 0; // rotor orders of this pass searched through
    std::size_t JeDurchgang = 0; // rotor orders a pass searches
    std::size_t Durchgang = 1;   // this pass, from 1
    std::size_t Durchgaenge = 1; // passes at most, each with other rings
};

// Why an order cannot be searched; nothing is searched then.
enum class Auftragsfehler {
    Keiner,
    ZuKurz,              // fewer letters than the method can work with
    KrippeZuLang,        // the crib is longer than the message
    KrippeUeberDasEnde,  // at its given position the crib runs past the end of the message
    KrippePasstNirgends, // at every position some crib letter would encipher to itself
    KeineWalzenlage,     // the allowed rotors give no rotor order
};

// Letters below which a search from the ciphertext alone finds nothing readable; with a crib,
// or with the plugboard known, fewer do.
constexpr std::size_t MindestlaengeOhneKrippe = 40;
constexpr std::size_t MindestlaengeMitKrippe = 10;

constexpr std::size_t BehaltenOhneKrippe = 1000;
constexpr std::size_t BehaltenMitKrippe = 5000;

Auftragsfehler Pruefen(const Auftrag& a);

// Stops a search early; the best candidates found up to then are its result.
struct Abbruch {
    std::atomic<bool> Angefordert{false};
    std::optional<std::chrono::steady_clock::time_point> Frist;
};

// Searches the key of the message; gives the best candidates, best first, each with a
// distinct plaintext. The rotor orders are searched one after another, from the ciphertext
// alone in several passes with other rings, and the search stops after the first order whose
// plaintext reads as German by SicherDeutschAb, unless AlleWalzenlagen is set.
// The result depends only on the Auftrag, never on the number of threads, unless the search
// is stopped. Slices of one Auftrag give candidates whose merged ranking (by Bewertung, best
// first) has the best candidate of the whole search, and, with AlleWalzenlagen, all of its
// candidates. `melden` is called about five times a second on the calling thread.
std::vector<Kandidat> Suchen(const Auftrag& a, Abbruch& abbruch,
                             const std::function<void(const Fortschritt&)>& melden = {});

// The plaintext of a key, keyed by the core.
std::vector<std::uint8_t> Entschluesseln(const Schluessel& s,
                                         const std::vector<std::uint8_t>& text);

// Candidates sorted best first, in the same total order that a search uses, and only the
// best of those with the same plaintext; so the results of slices merge.
void Ordnen(std::vector<Kandidat>& kandidaten);

} // namespace dizuvo::analyse
