#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "angaben.h"

// What dizuvo-suche writes and what --zusammenfuehren reads back: one candidate a line, or
// JSON, and what the output says of itself, so that a merge knows whether it has every slice
// of one message, each searched to its end. A joint search of several messages gives each
// candidate a line per message, after a line that marks where the candidate begins.

// One candidate as printed: one line, its fields apart by tabs, so that the lines of several
// slices merge into one ranking with a sort on the first field. Of a joint search, one
// message's line: the day's score and key, with the message's start position and plaintext.
struct Zeile {
    double Bewertung;
    dizuvo::Angaben Angaben;
    std::string Klartext;
};

// The ciphertext's letters, as letter indexes, summed up so that outputs of one message
// can be told from those of another: 64-bit FNV-1a, written as 16 hexadecimal digits. A joint
// search sums its messages in order, each ended by Spruchende.
class Pruefsumme {
public:
    void Buchstabe(std::uint8_t b) { wert_ = (wert_ ^ b) * 0x100000001b3u; }
    // No letter has this index: so messages that split the same letters apart differently
    // sum differently, and never as a single search's.
    void Spruchende() { Buchstabe(26); }
    std::string Text() const;

private:
    std::uint64_t wert_ = 0xcbf29ce484222325u;
};

// Slices of one search at most; a merge keeps a mark for each.
constexpr std::size_t HoechstTeile = 100000;

// The checksum of a merge whose inputs did not say which message they are of.
constexpr const char* Unbekannt = "unbekannt";

// Where an output comes from.
struct Herkunft {
    std::string Geheimtext; // its Pruefsumme, or Unbekannt
    std::size_t Teil = 1;   // 1-based, of Teile
    std::size_t Teile = 1;
    // Why the search ended before its end: "zeit", "signal", "stoppdatei", or "teile" for a
    // merge that lacks a slice or has one cut short; empty for a search that ran to its end.
    std::string Abbruch;
    // Messages searched together: 1 for a single search, else a line of each per candidate.
    std::size_t Sprueche = 1;

    bool Vollstaendig() const { return Abbruch.empty(); }
};

struct Gelesen {
    // Of a joint search, each candidate's lines one after another, in its messages' order.
    std::vector<Zeile> Zeilen;
    // Lines per candidate, as Herkunft::Sprueche; one file holds outputs of one kind only. 0
    // where the file says nothing of it.
    std::size_t Sprueche;
    double SicherAb; // the most that any line asks of a German plaintext
    // Each output read, in order; a text file may hold several one after another.
    std::vector<Herkunft> Von;
    // Lines without the closing line that says where they come from, or nothing at all: cut
    // short, empty, or written by an older version.
    bool Unbeendet;
    bool Abgeschnitten; // the last line had no end and was left out
};

// An output that no version of dizuvo-suche writes; the message says why.
struct Unlesbar : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Befehl(const dizuvo::Angaben& a);

// The score as the output writes it: a dot, four decimals, as sort -g reads it.
std::string Wert(double bewertung);

// The text output: a line per candidate, then one that says where it comes from. Of a joint
// search, von.Sprueche lines per candidate, each candidate after its marking line.
std::string AlsText(const std::vector<Zeile>& zeilen, double sicherAb, const Herkunft& von);

// The JSON output; `urteil` is how the best candidate reads ("deutsch", "unsicher" or
// "unlesbar"). Of a joint search, each candidate has the day's key and its messages, each
// with its file from `dateien` where given.
std::string AlsJson(const std::vector<Zeile>& zeilen, double sicherAb, double lesbarAb,
                    const std::string& urteil, const Herkunft& von,
                    const std::vector<std::string>& dateien = {});

// Reads an output, text or JSON, back; `sicherAb` starts at what the caller asks at least.
Gelesen Einlesen(const std::string& inhalt, double sicherAb);
