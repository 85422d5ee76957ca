// How a search goes, decided once from what the Auftrag knows.

#include "stufen.h"

namespace dizuvo::analyse {

Verfahren VerfahrenVon(const Auftrag& a) {
    if (a.Krippe.empty()) {
        if (a.Stecker) {
            return Verfahren::MitStecker;
        }
        return a.Grund || a.Ringe ? Verfahren::Koinzidenz : Verfahren::OhneRinge;
    }
    if (a.Stecker) {
        return Verfahren::KrippeMitStecker;
    }
    if (a.Grund) {
        return Verfahren::KrippenMenue;
    }
    return a.Ringe ? Verfahren::Krippenanfang : Verfahren::KrippenanfangRinge;
}

Ausarbeitungsplan PlanVon(const Auftrag& a) {
    return {!a.Stecker.has_value(), !a.Ringe && !a.Grund, a.Ringe && a.Grund && a.Krippe.empty()};
}

// One unit is one order, reflector and left position or ring; with neither the rings nor the
// positions known, and no crib, one order, reflector and offset of the middle rotor. From the
// crib's start, one order, reflector and right ring, or left position with the rings known.
std::size_t Suchkontext::JeReflektor() const {
    return !A.Grund || !A.Ringe ? 26 : 1;
}

Suchkontext Kontext(const Auftrag& a, const Sprache& s, const Abbruch& halt,
                    std::atomic<std::uint64_t>& versuche) {
    Suchkontext k{a,  s,  halt,        versuche, VerfahrenVon(a), PlanVon(a), Walzenlagen(a),
                  {}, {}, std::nullopt};
    for (const std::size_t stelle : KrippenStellen(a)) {
        k.Stellen.push_back(stelle);
        k.Menues.push_back(MenueAn(a, stelle));
    }
    if (k.Stellen.empty()) {
        k.Stellen.push_back(0);
    }
    if (k.Erste == Verfahren::Koinzidenz || k.Erste == Verfahren::OhneRinge) {
        k.Stecker.emplace(a.Geheimtext);
    }
    return k;
}

} // namespace dizuvo::analyse
