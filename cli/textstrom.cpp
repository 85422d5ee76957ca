#include "textstrom.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ausgabe.h"
#include "pruefung.h"
#include "tastung.h"

namespace {

// Letter index of a byte, 26 or more for a byte that is no letter. Setting bit 5 maps 'A' to
// 'Z' onto 'a' to 'z' and no other byte into that range.
std::uint8_t Index(unsigned char byte) {
    return static_cast<std::uint8_t>((byte | 0x20) - 'a');
}

// Puts the indexes of the letters among `daten` into `indizes` from `anzahl` on; gives the
// new end. Without a branch: every byte is stored, only a letter moves the end on.
std::size_t Einzeln(const unsigned char* daten, std::size_t laenge, std::uint8_t* indizes,
                    std::size_t anzahl) {
    for (std::size_t i = 0; i < laenge; ++i) {
        const std::uint8_t k = Index(daten[i]);
        indizes[anzahl] = k;
        anzahl += k < 26;
    }
    return anzahl;
}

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
    // Stretches of letters only, the usual case, in a loop that vectorizes.
    constexpr std::size_t Streifen = 64;
    std::uint8_t* const indizes = indizes_.get();
    std::size_t anzahl = 0;
    std::size_t i = 0;
    for (; i + Streifen <= laenge; i += Streifen) {
        std::uint8_t groesster = 0;
        for (std::size_t k = 0; k < Streifen; ++k) {
            indizes[anzahl + k] = Index(daten[i + k]);
            groesster = std::max(groesster, indizes[anzahl + k]);
        }
        if (groesster < 26) {
            anzahl += Streifen;
            zaehler_.Buchstaben();
        } else {
            anzahl = Einzeln(daten + i, Streifen, indizes, anzahl);
            zaehler_.Block(daten + i, Streifen);
        }
    }
    zaehler_.Block(daten + i, laenge - i);
    return Einzeln(daten + i, laenge - i, indizes, anzahl);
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
        *z++ = Index(daten[i]) < 26 ? *b++ : static_cast<char>(daten[i]);
    }
    aus_.Fertig(z);
}

void Textstrom::MitSpur(const unsigned char* daten, std::size_t laenge) {
    zaehler_.Block(daten, laenge);
    for (std::size_t i = 0; i < laenge; ++i) {
        const std::uint8_t k = Index(daten[i]);
        if (k >= 26) {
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
    umlaute_ = zaehler_.Ende();
    if (form_ == Form::Gruppen && buchstabeGeschrieben_) {
        aus_.Schreiben("\n");
    }
}
