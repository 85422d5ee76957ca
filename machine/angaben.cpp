#include "angaben.h"

#include <algorithm>
#include <cstdint>

#include "einrichtung.h"
#include "konstanten.h"
#include "pruefung.h"
#include "zustand.h"

namespace dizuvo {

namespace {

// What the window's fields hold: three characters for rotor order, rings and start position,
// up to twenty letters for the plugs.
constexpr std::size_t Feldlaenge = 3;
constexpr std::size_t SteckerHoechstens = 20;

Fehlangabe Falsch(Angabe wo) {
    switch (wo) {
    case Angabe::Walzenlage:
        return {wo, Meldung(Einrichtung::WalzenlageFalsch),
                "Erlaubt sind drei Ziffern 1 bis 5, die linke Walze zuerst, etwa 321."};
    case Angabe::Ringe:
        return {wo, Meldung(Einrichtung::RingstellungFalsch),
                "Erlaubt sind drei Buchstaben A bis Z, etwa AAA."};
    case Angabe::Stecker:
        return {wo, Meldung(Einrichtung::SteckerFalsch),
                "Erlaubt sind bis zu zehn Paare aus verschiedenen Buchstaben A bis Z, "
                "Leerzeichen nur zwischen den Paaren, etwa AV BS CG."};
    case Angabe::Grund:
        return {wo, Meldung(Einrichtung::GrundstellungFalsch),
                "Erlaubt sind drei Buchstaben A bis Z, etwa AAA."};
    case Angabe::Reflektor:
        // The window offers the reflector only as a choice; its message takes the same words.
        return {wo, "Der Reflektor ist NICHT korrekt!", "Erlaubt sind B und C."};
    }
    return {wo, {}, {}};
}

std::string Gross(std::string_view text) {
    std::string gross(text);
    for (char& c : gross) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return gross;
}

bool NurBuchstaben(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return Buchstabenindex(c) >= 0; });
}

// Key sheets print the pairs apart ("AV BS CG"); a blank may stand between pairs only.
bool Paare(std::string_view stecker, std::string& paare) {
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

// The plug letters in pairs, one blank between pairs.
std::string Gepaart(std::string_view buchstaben) {
    std::string text;
    for (std::size_t i = 0; i < buchstaben.size(); ++i) {
        if (i > 0 && i % 2 == 0) {
            text += ' ';
        }
        text += buchstaben[i];
    }
    return text;
}

void Option(std::string& text, std::string_view name, std::string_view wert) {
    text += text.empty() ? "--" : " --";
    text += name;
    const bool zitieren = wert.empty() || wert.find(' ') != std::string_view::npos;
    text += zitieren ? " \"" : " ";
    text += wert;
    text += zitieren ? "\"" : "";
}

} // namespace

std::optional<Fehlangabe> Aufbauen(Zustand& z, const Angaben& a) {
    const std::string ringe = Gross(a.Ringe);
    const std::string grund = Gross(a.Grund);
    const std::string reflektor = Gross(a.Reflektor);
    std::string stecker;

    // In the order of the window's set-up, which checks the reflector before reading the
    // rotor digits and the rings after them.
    if (a.Walzenlage.size() != Feldlaenge) {
        return Falsch(Angabe::Walzenlage);
    }
    if (ringe.size() != Feldlaenge) {
        return Falsch(Angabe::Ringe);
    }
    if (reflektor != "B" && reflektor != "C") {
        return Falsch(Angabe::Reflektor);
    }
    if (!std::all_of(a.Walzenlage.begin(), a.Walzenlage.end(),
                     [](char c) { return Walzennummer(c) != 0; })) {
        return Falsch(Angabe::Walzenlage);
    }
    // The window keeps a ring that is not a letter as -1; written down, it is a typing slip.
    if (!NurBuchstaben(ringe)) {
        return Falsch(Angabe::Ringe);
    }
    if (!Paare(Gross(a.Stecker), stecker) || stecker.size() > SteckerHoechstens ||
        !NurBuchstaben(stecker)) {
        return Falsch(Angabe::Stecker);
    }
    if (grund.size() != Feldlaenge) {
        return Falsch(Angabe::Grund);
    }

    // Left to the set-up: a plug letter used twice and a position that is not a letter.
    Zustand neu;
    switch (Einrichten(neu, {a.Walzenlage, ringe, stecker, grund, reflektor == "B" ? 0 : 1})) {
    case Einrichtung::Erfolg:
        z = neu;
        return std::nullopt;
    case Einrichtung::WalzenlageFalsch:
        return Falsch(Angabe::Walzenlage);
    case Einrichtung::RingstellungFalsch:
        return Falsch(Angabe::Ringe);
    case Einrichtung::SteckerFalsch:
        return Falsch(Angabe::Stecker);
    case Einrichtung::GrundstellungFalsch:
        return Falsch(Angabe::Grund);
    }
    return Falsch(Angabe::Grund);
}

Angaben Ablesen(const Zustand& z) {
    const auto ziffer = [](std::int32_t nummer) { return ZeichenAn(Walzenziffern, nummer); };
    Angaben a;
    a.Walzenlage = {ziffer(z.WalzenNr1), ziffer(z.WalzenNr2), ziffer(z.WalzenNr3)};
    a.Ringe = {Buchstabe(z.Ring1), Buchstabe(z.Ring2), Buchstabe(z.Ring3)};
    a.Grund = {Buchstabe(z.Stellung1), Buchstabe(z.Stellung2), Buchstabe(z.Stellung3)};
    std::string stecker;
    for (std::int32_t i = 0; i < 26; ++i) {
        const std::int32_t partner = Eintrag(z.SteckerTab, i);
        if (partner > i) {
            stecker += Buchstabe(i);
            stecker += Buchstabe(partner);
        }
    }
    a.Stecker = Gepaart(stecker);
    a.Reflektor.assign(1, Buchstabe(Eintrag(z.ReflektorTab, 0)) == ReflektorB.front() ? 'B' : 'C');
    return a;
}

std::string Optionen(const Angaben& a) {
    std::string stecker;
    Paare(Gross(a.Stecker), stecker);
    std::string text;
    Option(text, "walzenlage", a.Walzenlage);
    Option(text, "ringe", Gross(a.Ringe));
    Option(text, "stecker", Gepaart(stecker));
    Option(text, "grund", Gross(a.Grund));
    Option(text, "reflektor", Gross(a.Reflektor));
    return text;
}

} // namespace dizuvo
