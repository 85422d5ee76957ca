#include "umlaute.h"

#include <array>
#include <optional>
#include <utility>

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

struct Umlaut {
    unsigned char Utf8[3]; // lead byte, the byte after it, and a third for ẞ (else 0)
    unsigned char Latin1;  // 0 where there is none
    const char* Funk;
};

constexpr std::array<Umlaut, 8> Umlaute = {{
    {{0xC3, 0x84, 0}, 0xC4, "AE"},
    {{0xC3, 0x96, 0}, 0xD6, "OE"},
    {{0xC3, 0x9C, 0}, 0xDC, "UE"},
    {{0xC3, 0xA4, 0}, 0xE4, "AE"},
    {{0xC3, 0xB6, 0}, 0xF6, "OE"},
    {{0xC3, 0xBC, 0}, 0xFC, "UE"},
    {{0xC3, 0x9F, 0}, 0xDF, "SS"},
    {{0xE1, 0xBA, 0x9E}, 0, "SS"},
}};

// The umlaut at the start of `text` and its length in bytes. A lone ISO 8859-1 byte counts
// only where it does not begin a UTF-8 character.
std::optional<std::pair<const Umlaut*, std::size_t>> Erkennen(std::string_view text) {
    const auto c = [&](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
    };
    for (const Umlaut& u : Umlaute) {
        const std::size_t laenge = u.Utf8[2] != 0 ? 3 : 2;
        if (c(0) == u.Utf8[0] && c(1) == u.Utf8[1] && (laenge == 2 || c(2) == u.Utf8[2])) {
            return std::pair{&u, laenge};
        }
    }
    for (const Umlaut& u : Umlaute) {
        if (u.Latin1 != 0 && c(0) == u.Latin1 && !Folgebyte(c(1))) {
            return std::pair{&u, std::size_t{1}};
        }
    }
    return std::nullopt;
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

std::string Funkschrift(std::string_view text) {
    std::string aus;
    for (std::size_t i = 0; i < text.size();) {
        if (const auto u = Erkennen(text.substr(i))) {
            aus += u->first->Funk;
            i += u->second;
        } else {
            aus += text[i++];
        }
    }
    return aus;
}
