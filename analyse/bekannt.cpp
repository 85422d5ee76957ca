#include "bekannt.h"

#include "suche.h"
#include "zustand.h"

namespace dizuvo::analyse {

std::optional<Fehlangabe> BekanntesEintragen(Auftrag& a, const Angaben& angaben,
                                             const Bekannt& bekannt) {
    // What is not known is read as the reader's default, which then goes unused.
    const Angaben vorgabe;
    const Angaben gelesen{bekannt.Walzenlage ? angaben.Walzenlage : vorgabe.Walzenlage,
                          bekannt.Ringe ? angaben.Ringe : vorgabe.Ringe,
                          bekannt.Stecker ? angaben.Stecker : vorgabe.Stecker,
                          bekannt.Grund ? angaben.Grund : vorgabe.Grund,
                          bekannt.Reflektor ? angaben.Reflektor : vorgabe.Reflektor};
    Zustand z;
    if (auto falsch = Aufbauen(z, gelesen)) {
        return falsch;
    }
    const Schluessel s = SchluesselVon(z);
    if (bekannt.Walzenlage) {
        a.Walzenlage = s.Walzenlage;
    }
    if (bekannt.Ringe) {
        a.Ringe = s.Ringe;
    }
    if (bekannt.Grund) {
        a.Grund = s.Grund;
    }
    if (bekannt.Stecker) {
        a.Stecker = s.Stecker;
        a.SteckerPaare = AlleSteckerpaare;
    }
    if (bekannt.Reflektor) {
        a.Reflektoren = {s.Reflektor};
    }
    return std::nullopt;
}

} // namespace dizuvo::analyse
