/*
 * Reports a wrong call in German on standard error and gives the exit status for it; parser errors
 * are put into words first and then take the same way out.
 */
#include "aufruf.h"

#include <iostream>
#include <string>

int AufruffehlerMelden(std::string_view programm, std::string_view text, std::string_view erlaubt) {
    std::cerr << programm << ": " << text << '\n';
    if (!erlaubt.empty()) {
        std::cerr << erlaubt << '\n';
    }
    std::cerr << "Hilfe: " << programm << " --help\n";
    return FalscherAufruf;
}

int ParserfehlerMelden(std::string_view programm, const CLI::ParseError& e) {
    const std::string was = e.what();
    // CLI11 puts the option's name before a colon here: "--x: 1 required" yields "--x". Positional
    // arguments get the general sentence.
    if (e.get_name() == "ArgumentMismatch" && was.rfind("--", 0) == 0) {
        return AufruffehlerMelden(programm, "Die Option " + was.substr(0, was.find(':')) +
                                                " braucht genau einen Wert.");
    }
    return AufruffehlerMelden(programm, "Der Aufruf ist nicht korrekt.");
}
