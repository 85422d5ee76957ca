#pragma once

#include <cstddef>

namespace dizuvo::analyse {

struct Auftrag;

// What a search knows beyond the ciphertext; wrong keys read differently well by it.
enum class Kenntnis {
    Geheimtext,      // nothing that narrows the plugs or the rotor positions
    Krippe,          // a crib, the plugs unknown
    Stecker,         // the plugboard
    Tagesschluessel, // rings and start position, no crib, the plugs unknown
};

Kenntnis KenntnisVon(const Auftrag& a);

// The score from which a search's best plaintext reads as German: wrong keys of a message of
// this length and search of this kind reach it in fewer than one search in a thousand, as
// measured on random letters. 0 where no score is proof enough (the message too short);
// no plaintext reaches that. A search that keeps more candidates than by default asks more.
double SicherDeutschAb(const Auftrag& a);

enum class Urteil {
    Deutsch,  // reads as German where wrong keys do not
    Unsicher, // reads like German, but so do the best wrong keys now and then
    Unlesbar, // below what German reads like at all
};

// By the score from which a plaintext reads as German, SicherDeutschAb of the search.
Urteil Beurteilen(double bewertung, double sicherAb);
Urteil Beurteilen(const Auftrag& a, double bewertung);

} // namespace dizuvo::analyse
