/*
 * Carries one letter through the machine and renders its path as text. Codieren writes the stepped
 * positions and the running letter back into the Zustand it is given, so calls must come once per
 * letter, in the order of the text. The Spur it fills is what Spurzeile lays out.
 */
#include "tastung.h"

#include <charconv>

#include "pruefung.h"
#include "walzen.h"
#include "zustand.h"

namespace dizuvo {

Tastung Codieren(Zustand& z, char buchstabe) {
    Tastung t{};
    // Stepping comes first, since the window letters and every stage below read the new positions.
    std::tie(z.Stellung1, z.Stellung2, z.Stellung3) =
        walzen::Geschaltet(z.Stellung1, z.Stellung2, z.Stellung3, z.Kerbe2, z.Kerbe3);
    t.Fenster = {Buchstabe(z.Stellung1), Buchstabe(z.Stellung2), Buchstabe(z.Stellung3)};

    auto& w = t.Weg;
    z.Zeichen = Buchstabenindex(buchstabe);
    w[0] = z.Zeichen;
    w[1] = z.Zeichen = Eintrag(z.SteckerTab, z.Zeichen);
    w[2] = z.Zeichen = walzen::Stufe(z.Zeichen, z.Stellung3, z.Ring3, z.WalzeVor3);
    w[3] = z.Zeichen = walzen::Stufe(z.Zeichen, z.Stellung2, z.Ring2, z.WalzeVor2);
    w[4] = z.Zeichen = walzen::Stufe(z.Zeichen, z.Stellung1, z.Ring1, z.WalzeVor1);
    w[5] = z.Zeichen = Eintrag(z.ReflektorTab, z.Zeichen);
    w[6] = z.Zeichen = walzen::Stufe(z.Zeichen, z.Stellung1, z.Ring1, z.WalzeRueck1);
    w[7] = z.Zeichen = walzen::Stufe(z.Zeichen, z.Stellung2, z.Ring2, z.WalzeRueck2);
    w[8] = z.Zeichen = walzen::Stufe(z.Zeichen, z.Stellung3, z.Ring3, z.WalzeRueck3);
    w[9] = z.Zeichen = Eintrag(z.SteckerTab, z.Zeichen);
    t.Ausgabe = Buchstabe(z.Zeichen);
    return t;
}

void Feld3(std::string& ziel, std::int32_t wert) {
    // The longest value, -2147483648, takes 11 characters, and to_chars adds no terminator.
    char ziffern[12];
    const auto ende = std::to_chars(ziffern, ziffern + sizeof ziffern, wert).ptr;
    const auto laenge = static_cast<std::size_t>(ende - ziffern);
    // 7 gets two blanks and 25 one; longer values are never cut.
    if (laenge < 3) {
        ziel.append(3 - laenge, ' ');
    }
    ziel.append(ziffern, laenge);
}

std::string Spurzeile(const Spur& weg) {
    std::string zeile;
    // Ten fields of 3 and two arrows of 4 make 38.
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
