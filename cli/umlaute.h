#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// `text` with Ä, Ö, Ü, ä, ö, ü written AE, OE, UE and ß, ẞ written SS, as radio traffic
// wrote them, in UTF-8 or as single ISO 8859-1 bytes; everything else as it is.
std::string Funkschrift(std::string_view text);

// Counts the umlauts and sharp s of a text that arrives in blocks of any size, written in
// UTF-8 or in Latin-1 or its Windows code page: the machine has no keys for them.
class Umlautzaehler {
public:
    // Counts among bytes that follow those of the last call.
    void Block(const unsigned char* daten, std::size_t laenge);

    // Letters A to Z and a to z only have followed the last call's bytes.
    void Buchstaben() {
        if (offen_ != 0) {
            Byte('A');
        }
    }

    // Decides on the last byte, which the end of the text follows; gives the count.
    std::size_t Ende();

private:
    void Byte(unsigned char b);

    unsigned char offen_ = 0; // a lead byte whose meaning the next byte decides
    std::size_t anzahl_ = 0;
};

// The line for standard error on `anzahl` umlauts that were not keyed, `was` saying what
// became of them ("übersprungen"), with how radio traffic writes them; empty for none.
std::string Umlautzeile(std::string_view programm, std::size_t anzahl, std::string_view was);
