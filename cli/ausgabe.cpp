#include "ausgabe.h"

#include <cerrno>
#include <cstring>

Ausgabe::Ausgabe(std::FILE* ziel, std::string name)
    : ziel_(ziel), name_(std::move(name)), puffer_(new char[Groesse]) {}

void Ausgabe::Schreiben(std::string_view text) {
    while (!text.empty()) {
        const std::size_t stueck = text.size() < Groesse ? text.size() : Groesse;
        char* const ziel = Platz(stueck);
        std::memcpy(ziel, text.data(), stueck);
        Fertig(ziel + stueck);
        text.remove_prefix(stueck);
    }
}

void Ausgabe::Leeren() {
    errno = 0;
    const std::size_t geschrieben = std::fwrite(puffer_.get(), 1, belegt_, ziel_);
    const bool ok = geschrieben == belegt_ && std::fflush(ziel_) == 0;
    belegt_ = 0;
    if (!ok) {
        throw Schreibfehler{{name_, errno}};
    }
}

std::string Ursache(int fehlernummer) {
    switch (fehlernummer) {
    case ENOENT:
        return "Datei oder Verzeichnis nicht gefunden";
    case EACCES:
        return "Zugriff verweigert";
    case EISDIR:
        return "Ist ein Verzeichnis";
    case ENOSPC:
        return "Kein Platz mehr auf dem Gerät";
    case EIO:
        return "Ein-/Ausgabefehler";
    case EFBIG:
        return "Datei zu groß";
    case EPIPE:
        return "Die Gegenseite hat die Verbindung geschlossen";
    case 0:
        return "Unbekannter Fehler";
    default:
        return std::strerror(fehlernummer);
    }
}
