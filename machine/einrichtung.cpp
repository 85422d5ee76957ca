#include "einrichtung.h"

#include <array>

#include "konstanten.h"
#include "pruefung.h"
#include "zustand.h"

namespace dizuvo {

namespace {

// Walzennummer gives 0 for a character other than 1 to 5, so a wrong rotor digit ends here as a
// range error, not as WalzenlageFalsch.
std::string_view Walze(std::int32_t nummer) {
    if (nummer < 1 || nummer > 5) {
        Bereichsverletzung();
    }
    return Walzen[static_cast<std::size_t>(nummer)];
}

// One pair of plugs; refuses a letter that is already plugged or plugged to itself, so that
// the board stays a pairing. Non-letters are left to the guarded table writes.
bool Stecken(Tabelle& tab, std::array<bool, 26>& belegt, char p, char q) {
    const std::int32_t ip = Buchstabenindex(p);
    const std::int32_t iq = Buchstabenindex(q);
    const auto schonBelegt = [&](std::int32_t i) { return i >= 0 && belegt[std::size_t(i)]; };
    if (schonBelegt(ip) || schonBelegt(iq) || (ip >= 0 && ip == iq)) {
        return false;
    }
    // For A and V, entry 0 becomes 21 and entry 21 becomes 0. An index of -1 throws in one of
    // these two writes, so the marks below are never reached with it.
    Eintrag(tab, ip) = iq;
    Eintrag(tab, iq) = ip;
    belegt[std::size_t(ip)] = true;
    belegt[std::size_t(iq)] = true;
    return true;
}

} // namespace

Einrichtung Einrichten(Zustand& z, const Einstellungen& e) {
    if (e.Walzenlage.size() < 3) {
        return Einrichtung::WalzenlageFalsch;
    }
    if (e.Ringe.size() < 3) {
        return Einrichtung::RingstellungFalsch;
    }

    const std::string_view reflektor = e.ReflektorWahl == 0 ? ReflektorB : ReflektorC;
    for (std::int32_t i = 0; i < 26; ++i) {
        Eintrag(z.ReflektorTab, i) = Buchstabenindex(ZeichenAn(reflektor, i + 1));
    }

    z.WalzenNr1 = Walzennummer(ZeichenAn(e.Walzenlage, 1));
    z.WalzenNr2 = Walzennummer(ZeichenAn(e.Walzenlage, 2));
    z.WalzenNr3 = Walzennummer(ZeichenAn(e.Walzenlage, 3));

    for (std::int32_t i = 0; i < 26; ++i) {
        Eintrag(z.WalzeVor1, i) = Buchstabenindex(ZeichenAn(Walze(z.WalzenNr1), i + 1));
        Eintrag(z.WalzeVor2, i) = Buchstabenindex(ZeichenAn(Walze(z.WalzenNr2), i + 1));
        Eintrag(z.WalzeVor3, i) = Buchstabenindex(ZeichenAn(Walze(z.WalzenNr3), i + 1));
        // The way back is the inverse table: rotor 1 leads A to E, so entry 0 forward is 4 and
        // entry 4 backward is 0. The forward entry must be written first, as it is the index here.
        Eintrag(z.WalzeRueck1, Eintrag(z.WalzeVor1, i)) = i;
        Eintrag(z.WalzeRueck2, Eintrag(z.WalzeVor2, i)) = i;
        Eintrag(z.WalzeRueck3, Eintrag(z.WalzeVor3, i)) = i;
    }

    z.Kerbe2 = Buchstabenindex(ZeichenAn(Kerben, z.WalzenNr2));
    z.Kerbe3 = Buchstabenindex(ZeichenAn(Kerben, z.WalzenNr3));

    z.Ring1 = Buchstabenindex(ZeichenAn(e.Ringe, 1));
    z.Ring2 = Buchstabenindex(ZeichenAn(e.Ringe, 2));
    z.Ring3 = Buchstabenindex(ZeichenAn(e.Ringe, 3));

    // An unplugged letter maps to itself; the pairs then overwrite their own two entries.
    for (std::int32_t i = 0; i < 26; ++i) {
        Eintrag(z.SteckerTab, i) = i;
    }
    z.SteckerLaenge = static_cast<std::int32_t>(e.Stecker.size());
    // The halving in the loop below would otherwise drop a lone last letter silently.
    if (z.SteckerLaenge % 2 != 0) {
        return Einrichtung::SteckerFalsch;
    }
    std::array<bool, 26> belegt{};
    for (std::int32_t j = 1; j <= z.SteckerLaenge / 2; ++j) {
        if (!Stecken(z.SteckerTab, belegt, ZeichenAn(e.Stecker, 2 * j - 1),
                     ZeichenAn(e.Stecker, 2 * j))) {
            return Einrichtung::SteckerFalsch;
        }
    }

    // A position outside A to Z would break the first keying that reaches it. A text too
    // short stays a range error, so all three characters are read before that verdict;
    // nothing from the first non-letter on is stored.
    std::int32_t* const stellungen[] = {&z.Stellung1, &z.Stellung2, &z.Stellung3};
    bool korrekt = true;
    for (std::int32_t k = 1; k <= 3; ++k) {
        const std::int32_t s = Buchstabenindex(ZeichenAn(e.Grund, k));
        // Once false it stays false: "A1C" stores 0 for the left rotor, leaves the other two
        // positions alone and still reads the C.
        korrekt = korrekt && s >= 0;
        if (korrekt) {
            *stellungen[k - 1] = s;
        }
    }
    return korrekt ? Einrichtung::Erfolg : Einrichtung::GrundstellungFalsch;
}

std::int32_t GetasteterRing(std::int32_t ring) {
    if (ring < -1 || ring > 25) {
        Bereichsverletzung();
    }
    // The rotors shift by the ring modulo 26.
    return (ring + 26) % 26;
}

std::string_view Meldung(Einrichtung ergebnis) {
    switch (ergebnis) {
    case Einrichtung::Erfolg:
        return {};
    case Einrichtung::WalzenlageFalsch:
        return "Die Walzenlage ist NICHT korrekt!";
    case Einrichtung::RingstellungFalsch:
        return "Die Ringstellung ist NICHT korrekt!";
    case Einrichtung::SteckerFalsch:
        return "Die Stecker sind NICHT korrekt!";
    case Einrichtung::GrundstellungFalsch:
        return "Die Grundstellung ist NICHT korrekt!";
    }
    return {};
}

} // namespace dizuvo
