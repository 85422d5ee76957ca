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

// The largest resident set, in KiB, of one run that reads `megabytes` MiB of text (letters,
// NUL bytes and bytes above 127, without a line break) from a pipe.
long GroessterSpeicher(const std::vector<std::string>& argumente, std::size_t megabytes);

// A file under the test's temporary directory holding `inhalt`; gives its path.
std::string Datei(const std::string& name, std::string_view inhalt);
