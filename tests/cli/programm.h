#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One run of a real executable of the build.
struct Lauf {
    int Status;
    std::string Aus;
    std::string Fehler;
};

// Runs dizuvo-text with `argumente` and `eingabe` on its standard input. Its standard output
// goes to `ausgabeNach` when given, and then Aus stays empty.
Lauf Starten(const std::vector<std::string>& argumente, std::string_view eingabe = {},
             const std::string& ausgabeNach = {});

// The same for another program of the build.
Lauf StartenVon(const std::string& programm, const std::vector<std::string>& argumente,
                std::string_view eingabe = {}, const std::string& ausgabeNach = {});

// Runs dizuvo-text with its standard output closed.
Lauf StartenOhneAusgabe(const std::vector<std::string>& argumente);

// Runs dizuvo-text with a pseudo-terminal as its standard input, on which `tasten` is typed
// at once. A run that has not ended after ten seconds is killed, and fails the test.
Lauf StartenAmTerminal(const std::vector<std::string>& argumente, std::string_view tasten);

// The largest resident set, in KiB, of one run that reads `megabytes` MiB of text (letters,
// NUL bytes and bytes above 127, without a line break) from a pipe; of dizuvo-text unless
// `programm` names another program of the build.
long GroessterSpeicher(const std::vector<std::string>& argumente, std::size_t megabytes,
                       const std::string& programm = DIZUVO_TEXT);

// A file under the test's temporary directory holding `inhalt`; gives its path.
std::string Datei(const std::string& name, std::string_view inhalt);
