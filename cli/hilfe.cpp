#include "hilfe.h"

#include <cstddef>
#include <string_view>

namespace {

constexpr std::size_t Breite = 79;
// Where the descriptions of the options begin.
constexpr std::size_t Spalte = 28;

// Columns on a terminal: every byte that does not continue a UTF-8 sequence.
std::size_t Spalten(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return n;
}

// The blank at which a line too wide is broken: the last one that leaves the line's first
// part within the width, with some text between `einzug` and it. npos when the line fits or
// has no such blank; a word longer than a line stays whole.
std::size_t Bruchstelle(std::string_view zeile, std::size_t einzug) {
    if (Spalten(zeile) <= Breite) {
        return std::string_view::npos;
    }
    const std::size_t text = zeile.find_first_not_of(' ', einzug);
    std::size_t bruch = std::string_view::npos;
    for (std::size_t i = zeile.find(' ', text);
         i != std::string_view::npos && Spalten(zeile.substr(0, i)) <= Breite;
         i = zeile.find(' ', i + 1)) {
        if (zeile[i - 1] != ' ') {
            bruch = i;
        }
    }
    return bruch;
}

// Appends `zeile` to `text`, broken into lines that fit; the lines after the first start at
// column `einzug`.
void Umbrechen(std::string zeile, std::size_t einzug, std::string& text) {
    for (std::size_t bruch; (bruch = Bruchstelle(zeile, einzug)) != std::string::npos;) {
        text.append(zeile, 0, bruch);
        text += '\n';
        const std::size_t weiter = zeile.find_first_not_of(' ', bruch);
        zeile =
            std::string(einzug, ' ') + (weiter == std::string::npos ? "" : zeile.substr(weiter));
    }
    text += zeile;
    text += '\n';
}

} // namespace

Hilfe::Hilfe() {
    label("Usage", "Aufruf");
    label("OPTIONS", "OPTIONEN");
    label("Positionals", "Argumente");
    column_width(Spalte);
}

std::string Hilfe::make_description(const CLI::App* app) const {
    return CLI::Formatter::make_description(app) + "\n";
}

std::string Hilfe::make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const {
    const std::string roh = CLI::Formatter::make_help(app, std::move(name), mode);
    std::string text;
    std::size_t anfang = 0;
    while (anfang < roh.size()) {
        std::size_t ende = roh.find('\n', anfang);
        if (ende == std::string::npos) {
            ende = roh.size();
        }
        const std::string zeile = roh.substr(anfang, ende - anfang);
        // An option's description goes on under itself; the program's under its first line.
        Umbrechen(zeile, zeile.rfind("  ", 0) == 0 ? Spalte : 0, text);
        anfang = ende + 1;
    }
    while (text.size() >= 2 && text.compare(text.size() - 2, 2, "\n\n") == 0) {
        text.pop_back();
    }
    return text;
}
