#include "einstellung.h"

#include <algorithm>

#include "einrichtung.h"
#include "pruefung.h"
#include "zustand.h"

namespace {

using dizuvo::Einrichtung;

// The window's own messages; the reflector, which the window offers only as a choice, gets
// one in the same words.
const std::string_view WalzenlageFalsch = dizuvo::Meldung(Einrichtung::WalzenlageFalsch);
const std::string_view RingstellungFalsch = dizuvo::Meldung(Einrichtung::RingstellungFalsch);
const std::string_view SteckerFalsch = dizuvo::Meldung(Einrichtung::SteckerFalsch);
const std::string_view GrundstellungFalsch = dizuvo::Meldung(Einrichtung::GrundstellungFalsch);
constexpr std::string_view ReflektorFalsch = "Der Reflektor ist NICHT korrekt!";

// What the window's fields hold: three characters each for rotor order, rings and start
// position, up to twenty for the plugs.
constexpr std::size_t Feldlaenge = 3;
constexpr std::size_t FeldlaengeStecker = 20;

std::string Gross(std::string_view text) {
    std::string gross(text);
    for (char& c : gross) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return gross;
}

// Key sheets print the pairs apart ("AV BS CG"); a blank may stand between pairs only.
bool OhneLuecken(std::string_view stecker, std::string& paare) {
    std::size_t imWort = 0;
    for (const char c : stecker) {
        if (c == ' ') {
            if (imWort % 2 != 0) {
                return false;
            }
            imWort = 0;
        } else {
            paare += c;
            ++imWort;
        }
    }
    return imWort % 2 == 0;
}

} // namespace

std::string_view Aufbauen(dizuvo::Zustand& z, const Angaben& a) {
    const std::string& walzenlage = a.Walzenlage;
    const std::string ringe = Gross(a.Ringe);
    const std::string grund = Gross(a.Grund);
    const std::string reflektor = Gross(a.Reflektor);
    std::string stecker;

    if (walzenlage.size() != Feldlaenge) {
        return WalzenlageFalsch;
    }
    if (ringe.size() != Feldlaenge) {
        return RingstellungFalsch;
    }
    if (reflektor != "B" && reflektor != "C") {
        return ReflektorFalsch;
    }
    // The window raises its range error for a digit outside 1 to 5.
    if (!std::all_of(walzenlage.begin(), walzenlage.end(),
                     [](char c) { return dizuvo::Walzennummer(c) != 0; })) {
        return WalzenlageFalsch;
    }
    if (!OhneLuecken(Gross(a.Stecker), stecker) || stecker.size() > FeldlaengeStecker) {
        return SteckerFalsch;
    }

    Einrichtung ergebnis;
    try {
        ergebnis =
            dizuvo::Einrichten(z, {walzenlage, ringe, stecker, grund, reflektor == "B" ? 0 : 1});
    } catch (const dizuvo::Bereichsfehler&) {
        // Past the rotor order only a plug that is not a letter, or a start position too
        // short, reaches the range error; name the field instead.
        const bool steckerOhneBuchstaben = std::any_of(
            stecker.begin(), stecker.end(), [](char c) { return dizuvo::Buchstabenindex(c) < 0; });
        return steckerOhneBuchstaben ? SteckerFalsch : GrundstellungFalsch;
    }
    if (ergebnis != Einrichtung::Erfolg) {
        return dizuvo::Meldung(ergebnis);
    }
    return grund.size() > Feldlaenge ? GrundstellungFalsch : std::string_view();
}
