#include "textstrom.h"

#include <array>
#include <cstdint>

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
    : z_(z), schnell_(z), aus_(aus), form_(form), gruppe_(gruppe) {}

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

void Textstrom::Ungebrochen(const unsigned char* daten, std::size_t laenge) {
    char* const anfang = aus_.Platz(laenge);
    char* z = anfang;
    for (std::size_t i = 0; i < laenge; ++i) {
        const std::uint8_t k = Klassen[daten[i]];
        if (k != KeinBuchstabe) {
            *z++ = schnell_.Taste(k);
        }
    }
    buchstabeGeschrieben_ = buchstabeGeschrieben_ || z != anfang;
    aus_.Fertig(z);
}

void Textstrom::Gruppiert(const unsigned char* daten, std::size_t laenge) {
    // Each letter brings at most one separator.
    char* z = aus_.Platz(2 * laenge);
    for (std::size_t i = 0; i < laenge; ++i) {
        const std::uint8_t k = Klassen[daten[i]];
        if (k == KeinBuchstabe) {
            continue;
        }
        if (imGruppe_ == gruppe_) {
            imGruppe_ = 0;
            if (++gruppenInZeile_ == GruppenJeZeile) {
                gruppenInZeile_ = 0;
                *z++ = '\n';
            } else {
                *z++ = ' ';
            }
        }
        *z++ = schnell_.Taste(k);
        ++imGruppe_;
        buchstabeGeschrieben_ = true;
    }
    aus_.Fertig(z);
}

void Textstrom::MitLayout(const unsigned char* daten, std::size_t laenge) {
    char* z = aus_.Platz(laenge);
    for (std::size_t i = 0; i < laenge; ++i) {
        const std::uint8_t k = Klassen[daten[i]];
        *z++ = k == KeinBuchstabe ? static_cast<char>(daten[i]) : schnell_.Taste(k);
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
