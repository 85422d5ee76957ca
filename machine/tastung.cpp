#include "tastung.h"

#include <charconv>

#include "pruefung.h"
#include "zustand.h"

namespace dizuvo {

namespace {

// Shifts the contact by position minus ring before the wiring and back after it. Adding 26
// first keeps both sums non-negative for every position 0 to 25 and ring -1 to 25 that a
// set-up stores, so the cheaper unsigned remainder gives the same result.
std::int32_t Walzenstufe(std::int32_t c, std::int32_t stellung, std::int32_t ring,
                         const Tabelle& tab) {
    const auto e = static_cast<std::uint32_t>((c + 26) - ring + stellung) % 26u;
    const auto zurueck = static_cast<std::uint32_t>(Eintrag(tab, static_cast<std::int32_t>(e)) +
                                                    ((ring + 26) - stellung));
    return static_cast<std::int32_t>(zurueck % 26u);
}

void Schalten(Zustand& z) {
    if (z.Stellung2 == z.Kerbe2) {
        // Double step: the middle rotor at its notch carries the left one along.
        ++z.Stellung1;
        ++z.Stellung2;
        ++z.Stellung3;
    } else if (z.Stellung3 == z.Kerbe3) {
        ++z.Stellung2;
        ++z.Stellung3;
    } else {
        ++z.Stellung3;
    }
    // A stepped position is at most 26, so the reduction only ever turns 26 into 0; the
    // subtraction gives the same remainder as % for every position from -25 to 51.
    z.Stellung1 = z.Stellung1 >= 26 ? z.Stellung1 - 26 : z.Stellung1;
    z.Stellung2 = z.Stellung2 >= 26 ? z.Stellung2 - 26 : z.Stellung2;
    z.Stellung3 = z.Stellung3 >= 26 ? z.Stellung3 - 26 : z.Stellung3;
}

} // namespace

Tastung Codieren(Zustand& z, char buchstabe) {
    Tastung t{};
    Schalten(z);
    t.Fenster = {Buchstabe(z.Stellung1), Buchstabe(z.Stellung2), Buchstabe(z.Stellung3)};

    auto& w = t.Weg;
    z.Zeichen = Buchstabenindex(buchstabe);
    w[0] = z.Zeichen;
    w[1] = z.Zeichen = Eintrag(z.SteckerTab, z.Zeichen);
    w[2] = z.Zeichen = Walzenstufe(z.Zeichen, z.Stellung3, z.Ring3, z.WalzeVor3);
    w[3] = z.Zeichen = Walzenstufe(z.Zeichen, z.Stellung2, z.Ring2, z.WalzeVor2);
    w[4] = z.Zeichen = Walzenstufe(z.Zeichen, z.Stellung1, z.Ring1, z.WalzeVor1);
    w[5] = z.Zeichen = Eintrag(z.ReflektorTab, z.Zeichen);
    w[6] = z.Zeichen = Walzenstufe(z.Zeichen, z.Stellung1, z.Ring1, z.WalzeRueck1);
    w[7] = z.Zeichen = Walzenstufe(z.Zeichen, z.Stellung2, z.Ring2, z.WalzeRueck2);
    w[8] = z.Zeichen = Walzenstufe(z.Zeichen, z.Stellung3, z.Ring3, z.WalzeRueck3);
    w[9] = z.Zeichen = Eintrag(z.SteckerTab, z.Zeichen);
    t.Ausgabe = Buchstabe(z.Zeichen);
    return t;
}

void Feld3(std::string& ziel, std::int32_t wert) {
    char ziffern[12];
    const auto ende = std::to_chars(ziffern, ziffern + sizeof ziffern, wert).ptr;
    const auto laenge = static_cast<std::size_t>(ende - ziffern);
    if (laenge < 3) {
        ziel.append(3 - laenge, ' ');
    }
    ziel.append(ziffern, laenge);
}

std::string Spurzeile(const Spur& weg) {
    std::string zeile;
    zeile.reserve(38);
    Feld3(zeile, weg[0]);
    zeile += " -->";
    for (std::size_t i = 1; i < 9; ++i) {
        Feld3(zeile, weg[i]);
    }
    zeile += " -->";
    Feld3(zeile, weg[9]);
    return zeile;
}

} // namespace dizuvo
