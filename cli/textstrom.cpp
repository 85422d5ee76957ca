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

// Whether the 64 bytes from `daten` on are all letters, in a loop that vectorizes.
constexpr std::size_t Streifen = 64;

bool NurBuchstaben(const unsigned char* daten) {
    std::uint8_t groesster = 0;
    for (std::size_t k = 0; k < Streifen; ++k) {
        groesster = std::max(groesster, Index(daten[k]));
    }
    return groesster < 26;
}

constexpr std::size_t GruppenJeZeile = 10;

// Groups up to this size are copied in moves of this size, which may write past them.
constexpr std::size_t Ueberhang = 8;

// Block sizes are bounded so that one block's output always fits the output buffer.
constexpr std::size_t Blockgroesse = 64 * 1024;

} // namespace

Textstrom::Textstrom(const dizuvo::Zustand& z, Ausgabe& aus, Form form, std::size_t gruppe)
    : z_(z), schnell_(z), indizes_(new std::uint8_t[Blockgroesse]),
      buchstaben_(new char[Blockgroesse + Ueberhang]()), aus_(aus), form_(form), gruppe_(gruppe) {}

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
    char* z = aus_.Platz(2 * anzahl + Ueberhang);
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
        // Whole lines, the usual case, group by group in moves of a fixed size; the line
        // break after the last group comes with the next letter.
        if (gruppe_ <= Ueberhang && imGruppe_ == 0 && gruppenInZeile_ == 0 &&
            static_cast<std::size_t>(ende - b) >= GruppenJeZeile * gruppe_) {
            for (std::size_t k = 1; k < GruppenJeZeile; ++k) {
                std::memcpy(z, b, Ueberhang);
                z += gruppe_;
                b += gruppe_;
                *z++ = ' ';
            }
            std::memcpy(z, b, Ueberhang);
            z += gruppe_;
            b += gruppe_;
            imGruppe_ = gruppe_;
            gruppenInZeile_ = GruppenJeZeile - 1;
            continue;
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
    std::size_t i = 0;
    const auto einzeln = [&](std::size_t bis) {
        for (; i < bis; ++i) {
            *z++ = Index(daten[i]) < 26 ? *b++ : static_cast<char>(daten[i]);
        }
    };
    while (i + Streifen <= laenge) {
        if (NurBuchstaben(daten + i)) {
            std::memcpy(z, b, Streifen);
            z += Streifen;
            b += Streifen;
            i += Streifen;
        } else {
            einzeln(i + Streifen);
        }
    }
    einzeln(laenge);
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
