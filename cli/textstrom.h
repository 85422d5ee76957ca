#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "schnellgang.h"
#include "umlaute.h"
#include "zustand.h"

class Ausgabe;

enum class Form {
    Gruppen, // the output letters in groups, or unbroken for group size 0
    Layout,  // every character that is no letter stays where it was
    Spur,    // one line per letter: window letters, keyed and output letter, trace line
};

// Keys the letters of a text that arrives in blocks of any size; 'a' to 'z' count as
// capitals, every other byte is no letter. Memory does not grow with the text.
class Textstrom {
public:
    Textstrom(const dizuvo::Zustand& z, Ausgabe& aus, Form form, std::size_t gruppe);

    void Block(const char* daten, std::size_t laenge);

    // Ends the last line, if the form has lines and a letter was written.
    void Ende();

    // The umlauts and sharp s among the bytes, which are no letters; known after Ende.
    std::size_t Umlaute() const { return umlaute_; }

private:
    // Puts the letter indexes of the letters among `daten` into indizes_; gives their number.
    std::size_t Sammeln(const unsigned char* daten, std::size_t laenge);
    void Gruppiert(const unsigned char* daten, std::size_t laenge);
    void Ungebrochen(const unsigned char* daten, std::size_t laenge);
    void MitLayout(const unsigned char* daten, std::size_t laenge);
    void MitSpur(const unsigned char* daten, std::size_t laenge);

    dizuvo::Zustand z_;
    dizuvo::Schnellgang schnell_;
    std::unique_ptr<std::uint8_t[]> indizes_;
    std::unique_ptr<char[]> buchstaben_;
    Ausgabe& aus_;
    Form form_;
    std::size_t gruppe_;
    std::size_t imGruppe_ = 0;
    std::size_t gruppenInZeile_ = 0;
    bool buchstabeGeschrieben_ = false;
    Umlautzaehler zaehler_;
    std::size_t umlaute_ = 0;
};
