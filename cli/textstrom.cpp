#include "textstrom.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "ausgabe.h"
#include "pruefung.h"
#include "tastung.h"

namespace {

constexpr std::uint8_t KeinBuchstabe = 0xff;

// Letter index of every byte: both cases of A to Z, everything else no letter.
constexpr std::array<std::uint8_t, 256> Klassen = [] {
    std::array<std::uint8_t, 256> k{};
    k.fill(KeinBuchstabe);
    for (std::uint8_t i = 0; i < 26; ++i) {
        k['A' + i] = i;
        k['a' + i] = i;
    }
    return k;
}();

constexpr std::size_t GruppenJeZeile = 10;

// Block sizes are bounded so that one block's output always fits the output buffer.
constexpr std::size_t Blockgroesse = 64 * 1024;

} // namespace

Textstrom::Textstrom(const dizuvo::Zustand& z, Ausgabe& aus, Form form, std::size_t gruppe)
    : z_(z), schnell_(z), indizes_(new std::uint8_t[Blockgroesse]),
      buchstaben_(new char[Blockgroesse]), aus_(aus), form_(form), gruppe_(gruppe) {}

void Textstrom::Block(const char* daten, std::size_t laenge) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(daten);
    while (laenge > 0) {
        const std::size_t stueck = laenge < Blockgroesse ? laenge : Blockgroesse;
        switch (form_) {
        case Form::Gruppen:
            if (gruppe_ == 0) {
                Ungebrochen(bytes, stueck);
            } else {
                Gruppiert(bytes, stueck);
            }
            break;
        case Form::Layout:
            MitLayout(bytes, stueck);
            break;
        case Form::Spur:
            MitSpur(bytes, stueck);
            break;
        }
        bytes += stueck;
        laenge -= stueck;
    }
}

std::size_t Textstrom::Sammeln(const unsigned char* daten, std::size_t laenge) {
    // Without a branch: every byte is stored, only a letter moves the end on.
    std::size_t anzahl = 0;
    for (std::size_t i = 0; i < laenge; ++i) {
        const std::uint8_t k = Klassen[daten[i]];
        indizes_[anzahl] = k;
        anzahl += k != KeinBuchstabe;
    }
    return anzahl;
}

void Textstrom::Ungebrochen(const unsigned char* daten, std::size_t laenge) {
    const std::size_t anzahl = Sammeln(daten, laenge);
    char* const z = aus_.Platz(anzahl);
    schnell_.Tasten(indizes_.get(), anzahl, z);
    aus_.Fertig(z + anzahl);
    buchstabeGeschrieben_ = buchstabeGeschrieben_ || anzahl > 0;
}

void Textstrom::Gruppiert(const unsigned char* daten, std::size_t laenge) {
    const std::size_t anzahl = Sammeln(daten, laenge);
    schnell_.Tasten(indizes_.get(), anzahl, buchstaben_.get());
    // Each letter brings at most one separator.
    char* z = aus_.Platz(2 * anzahl);
    const char* b = buchstaben_.get();
    const char* const ende = b + anzahl;
    while (b != ende) {
        if (imGruppe_ == gruppe_) {
            imGruppe_ = 0;
            if (++gruppenInZeile_ == GruppenJeZeile) {
                gruppenInZeile_ = 0;
                *z++ = '\n';
            } else {
                *z++ = ' ';
            }
        }
        const auto stueck = std::min(gruppe_ - imGruppe_, static_cast<std::size_t>(ende - b));
        std::memcpy(z, b, stueck);
        z += stueck;
        b += stueck;
        imGruppe_ += stueck;
    }
    aus_.Fertig(z);
    buchstabeGeschrieben_ = buchstabeGeschrieben_ || anzahl > 0;
}

void Textstrom::MitLayout(const unsigned char* daten, std::size_t laenge) {
    schnell_.Tasten(indizes_.get(), Sammeln(daten, laenge), buchstaben_.get());
    const char* b = buchstaben_.get();
    char* z = aus_.Platz(laenge);
    for (std::size_t i = 0; i < laenge; ++i) {
        *z++ = Klassen[daten[i]] == KeinBuchstabe ? static_cast<char>(daten[i]) : *b++;
    }
    aus_.Fertig(z);
}

void Textstrom::MitSpur(const unsigned char* daten, std::size_t laenge) {
    for (std::size_t i = 0; i < laenge; ++i) {
        const std::uint8_t k = Klassen[daten[i]];
        if (k == KeinBuchstabe) {
            continue;
        }
        const char buchstabe = dizuvo::Buchstabe(k);
        const dizuvo::Tastung t = dizuvo::Codieren(z_, buchstabe);
        std::string zeile(t.Fenster.begin(), t.Fenster.end());
        zeile += ' ';
        zeile += buchstabe;
        zeile += ' ';
        zeile += t.Ausgabe;
        zeile += ' ';
        zeile += dizuvo::Spurzeile(t.Weg);
        zeile += '\n';
        aus_.Schreiben(zeile);
    }
}

void Textstrom::Ende() {
    if (form_ == Form::Gruppen && buchstabeGeschrieben_) {
        aus_.Schreiben("\n");
    }
}
