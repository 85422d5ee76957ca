#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "teile.h"

namespace {

// A broken property is a finding like a crash.
void Pruefen(bool bedingung) {
    if (!bedingung) {
        std::abort();
    }
}

Herkunft Erste(const Gelesen& g) {
    if (!g.Von.empty()) {
        return g.Von.front();
    }
    Herkunft von;
    von.Geheimtext = "0123456789abcdef";
    von.Abbruch = "teile";
    von.Sprueche = g.Sprueche == 0 ? 1 : g.Sprueche;
    return von;
}

bool Gleich(const Gelesen& a, const Gelesen& b) {
    if (a.Zeilen.size() != b.Zeilen.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.Zeilen.size(); ++i) {
        if (Wert(a.Zeilen[i].Bewertung) != Wert(b.Zeilen[i].Bewertung) ||
            Befehl(a.Zeilen[i].Angaben) != Befehl(b.Zeilen[i].Angaben) ||
            a.Zeilen[i].Klartext != b.Zeilen[i].Klartext) {
            return false;
        }
    }
    return true;
}

} // namespace

// What the merge reads comes from other programs and from files cut short: whatever it is,
// the reader takes it or refuses it with Unlesbar. What it takes, written back as text and as
// JSON, reads back the same, and so do its slice and, of a joint search, its candidates'
// messages.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string inhalt(reinterpret_cast<const char*>(daten), groesse);
    Gelesen gelesen;
    try {
        gelesen = Einlesen(inhalt, -5.5);
    } catch (const Unlesbar&) {
        return 0;
    }
    Pruefen(gelesen.SicherAb >= -5.5);
    const Herkunft von = Erste(gelesen);
    Pruefen(gelesen.Zeilen.size() % von.Sprueche == 0);
    const std::string text = AlsText(gelesen.Zeilen, gelesen.SicherAb, von);
    const Gelesen ausText = Einlesen(text, -5.5);
    Pruefen(Gleich(gelesen, ausText) && !ausText.Unbeendet && !ausText.Abgeschnitten);
    Pruefen(ausText.Von.size() == 1 && ausText.Von[0].Teil == von.Teil &&
            ausText.Von[0].Teile == von.Teile && ausText.Von[0].Abbruch == von.Abbruch &&
            ausText.Von[0].Geheimtext == von.Geheimtext &&
            ausText.Von[0].Sprueche == von.Sprueche && ausText.Sprueche == von.Sprueche);
    Pruefen(AlsText(ausText.Zeilen, ausText.SicherAb, ausText.Von[0]) == text);
    const Gelesen ausJson =
        Einlesen(AlsJson(gelesen.Zeilen, gelesen.SicherAb, -5.5, "unlesbar", von), -5.5);
    Pruefen(Gleich(gelesen, ausJson) && ausJson.Von.size() == 1 &&
            ausJson.Von[0].Abbruch == von.Abbruch && ausJson.Von[0].Sprueche == von.Sprueche &&
            ausJson.Sprueche == von.Sprueche);
    return 0;
}
