#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// A read or write that failed: where (a file name or a standard stream) and errno.
struct Dateifehler {
    std::string Wo;
    int Fehlernummer;
};

// Reading stops at a failed read, and the output keyed so far is still finished; after a
// failed write nothing more can be written.
struct Lesefehler : Dateifehler {};
struct Schreibfehler : Dateifehler {};

// Writes to a C stream through one fixed buffer; a failed write throws Schreibfehler.
class Ausgabe {
public:
    static constexpr std::size_t Groesse = std::size_t{1} << 20;

    Ausgabe(std::FILE* ziel, std::string name);

    // At least `n` (at most Groesse) free bytes from the returned pointer on; Fertig then
    // takes the end of what was put there.
    char* Platz(std::size_t n) {
        if (Groesse - belegt_ < n) {
            Leeren();
        }
        return puffer_.get() + belegt_;
    }
    void Fertig(const char* ende) { belegt_ = static_cast<std::size_t>(ende - puffer_.get()); }

    void Schreiben(std::string_view text);

    // Hands everything buffered to the stream and the stream to the system.
    void Leeren();

private:
    std::FILE* ziel_;
    std::string name_;
    std::unique_ptr<char[]> puffer_;
    std::size_t belegt_ = 0;
};

// The cause of a failed read or write in German words.
std::string Ursache(int fehlernummer);

// Writes the help or the version to standard output as the results are written: a full disk
// or a closed output is status 1, with its message on standard error after `programm`.
int Zeigen(std::string_view programm, const std::string& text);
