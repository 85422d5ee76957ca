// A key and the machine's settings, both ways through the core.

#include <algorithm>
#include <numeric>
#include <string>

#include "angaben.h"
#include "einrichtung.h"
#include "pruefung.h"
#include "schnellgang.h"
#include "stufen.h"
#include "zustand.h"

namespace dizuvo::analyse {

namespace {

std::string Buchstaben(const Drei& d) {
    return {char('A' + d[0]), char('A' + d[1]), char('A' + d[2])};
}

Drei Indizes(const std::string& buchstaben) {
    return {Buchstabenindex(buchstaben[0]), Buchstabenindex(buchstaben[1]),
            Buchstabenindex(buchstaben[2])};
}

} // namespace

std::array<std::uint8_t, 26> OhneStecker() {
    Steckbrett s;
    std::iota(s.begin(), s.end(), std::uint8_t{0});
    return s;
}

// Built from the settings as the window holds them; a key that no set-up takes, such as plugs
// that are no pairing, is a range error.
Zustand Maschine(const Schluessel& s, const Steckbrett& stecker) {
    const std::string walzenlage = {char('0' + s.Walzenlage[0]), char('0' + s.Walzenlage[1]),
                                    char('0' + s.Walzenlage[2])};
    std::string paare;
    for (std::uint8_t i = 0; i < 26; ++i) {
        if (stecker[i] > i) {
            paare += char('A' + i);
            paare += char('A' + stecker[i]);
        }
    }
    const std::string ringe = Buchstaben(s.Ringe);
    const std::string grund = Buchstaben(s.Grund);
    Zustand z;
    if (Einrichten(z, {walzenlage, ringe, paare, grund, s.Reflektor}) != Einrichtung::Erfolg) {
        Bereichsverletzung();
    }
    return z;
}

Zustand Maschine(const Schluessel& s) {
    return Maschine(s, s.Stecker);
}

// Read as the core writes a machine's settings back; a ring that is no letter as the ring it
// keys as.
Schluessel SchluesselVon(const Zustand& z) {
    Zustand gelesen = z;
    gelesen.Ring1 = GetasteterRing(z.Ring1);
    gelesen.Ring2 = GetasteterRing(z.Ring2);
    gelesen.Ring3 = GetasteterRing(z.Ring3);
    const Angaben a = Ablesen(gelesen);
    Schluessel s;
    s.Walzenlage = {Walzennummer(a.Walzenlage[0]), Walzennummer(a.Walzenlage[1]),
                    Walzennummer(a.Walzenlage[2])};
    s.Reflektor = a.Reflektor == "B" ? 0 : 1;
    s.Ringe = Indizes(a.Ringe);
    s.Grund = Indizes(a.Grund);
    s.Stecker = OhneStecker();
    std::string stecker = a.Stecker;
    std::erase(stecker, ' ');
    for (std::size_t i = 0; i + 1 < stecker.size(); i += 2) {
        const int p = Buchstabenindex(stecker[i]);
        const int q = Buchstabenindex(stecker[i + 1]);
        // The core writes back letters only; anything else is a range error, not a write
        // past the table.
        if (p < 0 || q < 0) {
            Bereichsverletzung();
        }
        s.Stecker[std::size_t(p)] = static_cast<std::uint8_t>(q);
        s.Stecker[std::size_t(q)] = static_cast<std::uint8_t>(p);
    }
    return s;
}

std::vector<std::uint8_t> Entschluesseln(const Schluessel& s,
                                         const std::vector<std::uint8_t>& text) {
    Schnellgang gang(Maschine(s, s.Stecker));
    std::vector<char> aus(text.size());
    gang.Tasten(text.data(), text.size(), aus.data());
    Text klar(text.size());
    std::transform(aus.begin(), aus.end(), klar.begin(),
                   [](char c) { return static_cast<std::uint8_t>(Buchstabenindex(c)); });
    return klar;
}

Text Zeilen(const Schluessel& s, std::size_t laenge) {
    Schnellgang gang(Maschine(s, OhneStecker()));
    Text zeilen(laenge * 26);
    gang.Zeilen(laenge, zeilen.data());
    return zeilen;
}

void Klartext(const Text& zeilen, const Text& geheim, const Steckbrett& stecker, Text& aus) {
    aus.resize(geheim.size());
    for (std::size_t i = 0; i < geheim.size(); ++i) {
        aus[i] = Gesteckt(&zeilen[i * 26], stecker.data(), geheim[i]);
    }
}

std::int32_t Versatz(std::int32_t stellung, std::int32_t ring) {
    return (stellung + 26 - ring) % 26;
}

std::int32_t Fenster(std::int32_t versatz, std::int32_t ring) {
    return (versatz + ring) % 26;
}

std::int32_t RingFuer(std::int32_t fenster, std::int32_t versatz) {
    return Versatz(fenster, versatz);
}

} // namespace dizuvo::analyse
