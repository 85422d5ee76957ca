#include "ausgabe.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

#include "aufruf.h"

Ausgabe::Ausgabe(std::FILE* ziel, std::string name)
    : ziel_(ziel), name_(std::move(name)), puffer_(new char[Groesse]) {}

// Platz can give at most Groesse bytes, so longer text goes in pieces: 2.5 MiB passes as 1, 1 and
// 0.5 MiB. Empty text does nothing.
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
    // Cleared so that a failure which sets no errno reports 0 and not a leftover from an earlier
    // call.
    errno = 0;
    const std::size_t geschrieben = std::fwrite(puffer_.get(), 1, belegt_, ziel_);
    // A short write skips the flush, which could otherwise overwrite the errno of the write. With
    // an empty buffer the stream is still flushed.
    const bool ok = geschrieben == belegt_ && std::fflush(ziel_) == 0;
    // Reset before the throw, so a later call does not send the same bytes again.
    belegt_ = 0;
    if (!ok) {
        throw Schreibfehler{{name_, errno}};
    }
}

std::string Ursache(int fehlernummer) {
    // The system's own texts follow the locale and are English without a German one.
    switch (fehlernummer) {
    // Reached when a write failed without setting errno.
    case 0:
        return "Unbekannter Fehler";
    case EPERM:
        return "Die Operation ist nicht erlaubt";
    case ENOENT:
        return "Datei oder Verzeichnis nicht gefunden";
    case EIO:
        return "Ein-/Ausgabefehler";
    case ENXIO:
        return "Kein solches Gerät oder keine solche Adresse";
    case EBADF:
        return "Die Datei ist nicht geöffnet";
    case EAGAIN:
        return "Die Ressource ist zur Zeit nicht verfügbar";
    case ENOMEM:
        return "Nicht genügend Hauptspeicher";
    case EACCES:
        return "Zugriff verweigert";
    case EBUSY:
        return "Das Gerät oder die Ressource ist belegt";
    case ENODEV:
        return "Kein solches Gerät";
    case ENOTDIR:
        return "Ist kein Verzeichnis";
    case EISDIR:
        return "Ist ein Verzeichnis";
    case EINVAL:
        return "Ungültiges Argument";
    case ENFILE:
        return "Zu viele offene Dateien im System";
    case EMFILE:
        return "Zu viele offene Dateien";
    case EFBIG:
        return "Datei zu groß";
    case ENOSPC:
        return "Kein Platz mehr auf dem Gerät";
    case EROFS:
        return "Das Dateisystem ist nur lesbar";
    case EPIPE:
        return "Die Gegenseite hat die Verbindung geschlossen";
    case ENAMETOOLONG:
        return "Der Dateiname ist zu lang";
#ifdef ELOOP
    // From here on each name is tested first, because not every platform defines it.
    case ELOOP:
        return "Zu viele Ebenen symbolischer Verknüpfungen";
#endif
#ifdef EOVERFLOW
    case EOVERFLOW:
        return "Die Datei ist zu groß für diesen Zugriff";
#endif
#ifdef ETXTBSY
    case ETXTBSY:
        return "Die Datei wird gerade benutzt";
#endif
#ifdef EDQUOT
    case EDQUOT:
        return "Das Kontingent an Plattenplatz ist erschöpft";
#endif
#ifdef ESTALE
    case ESTALE:
        return "Die Datei auf dem Netzlaufwerk ist nicht mehr gültig";
#endif
#ifdef ECONNRESET
    case ECONNRESET:
        return "Die Gegenseite hat die Verbindung zurückgesetzt";
#endif
#ifdef ETIMEDOUT
    case ETIMEDOUT:
        return "Die Zeit für die Verbindung ist abgelaufen";
#endif
    // Keeps the number, so that a cause without a text here can still be looked up.
    default:
        return "Systemfehler Nummer " + std::to_string(fehlernummer);
    }
}

int Zeigen(std::string_view programm, const std::string& text) {
    Ausgabe aus(stdout, "Standardausgabe");
    try {
        aus.Schreiben(text);
        aus.Leeren();
    } catch (const Schreibfehler& f) {
        std::cerr << programm << ": " << f.Wo << ": " << Ursache(f.Fehlernummer) << '\n';
        return Dateiproblem;
    }
    return Erfolg;
}
