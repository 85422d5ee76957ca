/*
 * Turns the rotor and reflector tables of a built machine into seven text lines, without changing
 * the state.
 */
#include "anzeige.h"

#include "konstanten.h"
#include "tastung.h"
#include "zustand.h"

namespace dizuvo {

namespace {

std::string Zahlenzeile(const Tabelle& tab) {
    std::string zeile;
    for (const std::int32_t wert : tab) {
        Feld3(zeile, wert);
    }
    return zeile;
}

std::string Walzenzeile(const Tabelle& tab, std::int32_t nummer) {
    return Zahlenzeile(tab) + "  Rotor " + std::to_string(nummer);
}

} // namespace

std::array<std::string, 7> Anzeige(const Zustand& z) {
    std::string buchstaben;
    Tabelle indizes{};
    for (std::size_t i = 0; i < 26; ++i) {
        buchstaben += "  ";
        buchstaben += Alphabet[i];
        indizes[i] = static_cast<std::int32_t>(i);
    }
    // Slot 3 is the right rotor, which a letter passes first, so the rows follow its way in to the
    // reflector; plugs, rings and positions play no part here.
    return {
        buchstaben,
        Zahlenzeile(indizes),
        std::string(),
        Walzenzeile(z.WalzeVor3, z.WalzenNr3),
        Walzenzeile(z.WalzeVor2, z.WalzenNr2),
        Walzenzeile(z.WalzeVor1, z.WalzenNr1),
        Zahlenzeile(z.ReflektorTab) + "  Reflektor",
    };
}

} // namespace dizuvo
