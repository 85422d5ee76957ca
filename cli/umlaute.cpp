#include "umlaute.h"

#include <array>

namespace {

enum Art : unsigned char {
    Kein,
    Utf8Anfang,       // C3: an umlaut in UTF-8 when one of its second bytes follows
    Latin1OderAnfang, // a Latin-1 umlaut, unless a continuation byte makes it a UTF-8 lead
    Latin1,           // a Latin-1 umlaut that no UTF-8 text holds
};

constexpr std::array<Art, 256> Arten = [] {
    std::array<Art, 256> a{};
    a[0xC3] = Utf8Anfang;
    // Ä Ö Ü ß ä in Latin-1 and Windows-1252 begin UTF-8 characters too.
    for (const unsigned char b : {0xC4, 0xD6, 0xDC, 0xDF, 0xE4}) {
        a[b] = Latin1OderAnfang;
    }
    a[0xF6] = Latin1; // ö
    a[0xFC] = Latin1; // ü
    return a;
}();

// The second bytes of Ä Ö Ü ß ä ö ü after C3.
constexpr std::array<bool, 256> Utf8Zweite = [] {
    std::array<bool, 256> a{};
    for (const unsigned char b : {0x84, 0x96, 0x9C, 0x9F, 0xA4, 0xB6, 0xBC}) {
        a[b] = true;
    }
    return a;
}();

bool Folgebyte(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

} // namespace

void Umlautzaehler::Block(const unsigned char* daten, std::size_t laenge) {
    // Plain ASCII, the usual case, in a pass that vectorizes.
    unsigned char oder = offen_;
    for (std::size_t i = 0; i < laenge; ++i) {
        oder |= daten[i];
    }
    if ((oder & 0x80) == 0) {
        return;
    }
    for (std::size_t i = 0; i < laenge; ++i) {
        Byte(daten[i]);
    }
}

void Umlautzaehler::Byte(unsigned char b) {
    if (offen_ != 0) {
        const bool utf8 = Arten[offen_] == Utf8Anfang;
        offen_ = 0;
        if (utf8) {
            anzahl_ += Utf8Zweite[b];
        } else if (!Folgebyte(b)) {
            ++anzahl_;
        }
        if (Folgebyte(b)) {
            return;
        }
    }
    switch (Arten[b]) {
    case Kein:
        break;
    case Utf8Anfang:
    case Latin1OderAnfang:
        offen_ = b;
        break;
    case Latin1:
        ++anzahl_;
        break;
    }
}

std::size_t Umlautzaehler::Ende() {
    if (offen_ != 0 && Arten[offen_] == Latin1OderAnfang) {
        ++anzahl_;
    }
    offen_ = 0;
    return anzahl_;
}

std::string Umlautzeile(std::string_view programm, std::size_t anzahl, std::string_view was) {
    if (anzahl == 0) {
        return {};
    }
    return std::string(programm) + ": " + std::to_string(anzahl) +
           (anzahl == 1 ? " Umlaut " : " Umlaute ") + std::string(was) +
           "; im Funkverkehr schreibt man Ä als AE, Ö als OE, Ü als UE und ß als SS.\n";
}
