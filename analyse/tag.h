#pragma once

// Several messages of one day searched together: one rotor order, reflector, rings and plugs,
// each message keyed from its own start position.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "suche.h"

namespace dizuvo::analyse {

// One message of the day, with what is known of it alone.
struct Spruch {
    std::vector<std::uint8_t> Geheimtext; // letter indexes
    std::vector<std::uint8_t> Krippe;     // known plaintext; empty for none
    std::optional<std::size_t> Stelle;    // its 0-based position; every possible one if unset
};

// What is known of the day's key, and how far to search; as in Auftrag.
struct Tagesauftrag {
    std::vector<Spruch> Sprueche;

    std::optional<std::array<std::int32_t, 3>> Walzenlage;
    std::optional<std::array<std::int32_t, 3>> Ringe;
    std::optional<std::array<std::uint8_t, 26>> Stecker;
    std::vector<std::int32_t> Reflektoren = {0, 1};
    std::vector<std::int32_t> Walzen = {1, 2, 3, 4, 5};
    std::size_t SteckerPaare = 10;

    std::optional<std::size_t> Behalten; // as in Auftrag, for each message
    bool AlleWalzenlagen = false;

    unsigned Threads = 1;
    std::size_t Kandidaten = 3;
    std::size_t Teil = 0; // this slice, 0-based, of Teile equal ones
    std::size_t Teile = 1;
};

// A key of the day: what all messages share, and each message's start position and plaintext.
struct Tageskandidat {
    // Rotor order, reflector, rings and plugs; its Grund is the first message's.
    analyse::Schluessel Schluessel;
    std::vector<std::array<std::int32_t, 3>> Grund;   // each message's start position
    double Bewertung;                                 // of all plaintexts, by their letters
    std::vector<std::vector<std::uint8_t>> Klartexte; // each message's
};

// The search of one message of the day alone: the day's knowledge and the message's crib.
Auftrag AuftragVon(const Tagesauftrag& t, std::size_t spruch);

// The day of these messages with what `a` knows of the key and how far it searches; its
// ciphertext, crib and start position are a message's, not the day's.
Tagesauftrag TagVon(const Auftrag& a, std::vector<Spruch> sprueche);

// Why a day's search cannot be searched, and of which message; nothing is searched then.
// Fewer than one message is too short.
struct Tagesfehler {
    Auftragsfehler Fehler = Auftragsfehler::Keiner;
    std::size_t Spruch = 0;
};
Tagesfehler Pruefen(const Tagesauftrag& t);

// The score from which a day's plaintexts read as German: what the search of its hardest
// message alone would ask, the highest of theirs. Joint searches were not measured on their
// own; no message's plaintext is easier to fake with more messages beside it.
double SicherDeutschAb(const Tagesauftrag& t);

// Searches the day's key; gives the best, best first, each with distinct plaintexts, and only
// keys under which some message's own search read at all (Sprache::DeutschAb): none where
// no message's did. As
// Suchen: the rotor orders one after another, slices by Teil and Teile, the early stop after
// the first order that reads as German unless AlleWalzenlagen, `melden` about five times a
// second on the calling thread.
std::vector<Tageskandidat> Suchen(const Tagesauftrag& t, Abbruch& abbruch,
                                  const std::function<void(const Fortschritt&)>& melden = {});

// The key of message `spruch` of a day's key: the day's with that message's start position.
Schluessel SchluesselVon(const Tageskandidat& k, std::size_t spruch);

// Best first by Bewertung, then by key and start positions; only the best of those with the
// same plaintexts. So slices of one day merge.
void Ordnen(std::vector<Tageskandidat>& kandidaten);

} // namespace dizuvo::analyse
