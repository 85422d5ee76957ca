#include "schnellgang.h"

namespace dizuvo {

namespace {

std::uint32_t Stelle(std::int32_t wert) {
    if (wert < 0 || wert > 25) {
        Bereichsverletzung();
    }
    return static_cast<std::uint32_t>(wert);
}

// One rotor stage: the contact shifted by position minus ring before the wiring and back
// after it. A ring of -1 (a pasted non-letter) keeps both sums positive.
std::int32_t Stufe(std::int32_t c, std::int32_t stellung, std::int32_t ring, const Tabelle& tab) {
    const std::int32_t e = (c + 26 - ring + stellung) % 26;
    return (Eintrag(tab, e) + 26 + ring - stellung) % 26;
}

} // namespace

Schnellgang::Schnellgang(const Zustand& z)
    : z_(z), s1_(Stelle(z.Stellung1)), s2_(Stelle(z.Stellung2)), s3_(Stelle(z.Stellung3)),
      k2_(Stelle(z.Kerbe2)), k3_(Stelle(z.Kerbe3)), tafeln_(new char[Stellen * 26]),
      gefaltet_(new bool[Stellen]()) {}

std::array<std::int32_t, 3> Schnellgang::Stellungen() const {
    return {static_cast<std::int32_t>(s1_), static_cast<std::int32_t>(s2_),
            static_cast<std::int32_t>(s3_)};
}

void Schnellgang::Falten(std::uint32_t stelle) {
    const auto p1 = static_cast<std::int32_t>(stelle / 676);
    const auto p2 = static_cast<std::int32_t>(stelle / 26 % 26);
    const auto p3 = static_cast<std::int32_t>(stelle % 26);
    char* const zeile = &tafeln_[stelle * 26];
    for (std::int32_t c = 0; c < 26; ++c) {
        std::int32_t x = Eintrag(z_.SteckerTab, c);
        x = Stufe(x, p3, z_.Ring3, z_.WalzeVor3);
        x = Stufe(x, p2, z_.Ring2, z_.WalzeVor2);
        x = Stufe(x, p1, z_.Ring1, z_.WalzeVor1);
        x = Eintrag(z_.ReflektorTab, x);
        x = Stufe(x, p1, z_.Ring1, z_.WalzeRueck1);
        x = Stufe(x, p2, z_.Ring2, z_.WalzeRueck2);
        x = Stufe(x, p3, z_.Ring3, z_.WalzeRueck3);
        x = Eintrag(z_.SteckerTab, x);
        zeile[c] = Buchstabe(x);
    }
    gefaltet_[stelle] = true;
}

} // namespace dizuvo
