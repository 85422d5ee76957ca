#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "angaben.h"
#include "anzeige.h"
#include "einrichtung.h"
#include "pruefung.h"
#include "schnellgang.h"
#include "tastung.h"
#include "zustand.h"

namespace {

using namespace dizuvo;

// A broken property is a finding like a crash.
void Pruefen(bool bedingung) {
    if (!bedingung) {
        std::abort();
    }
}

struct Texte {
    std::string Walzenlage, Ringe, Stecker, Grund;
    std::int32_t ReflektorWahl;

    explicit Texte(FuzzedDataProvider& eingabe)
        : Walzenlage(eingabe.ConsumeRandomLengthString(8)),
          Ringe(eingabe.ConsumeRandomLengthString(8)),
          Stecker(eingabe.ConsumeRandomLengthString(48)),
          Grund(eingabe.ConsumeRandomLengthString(8)),
          ReflektorWahl(eingabe.ConsumeIntegral<std::int32_t>()) {}

    Einstellungen Sicht() const { return {Walzenlage, Ringe, Stecker, Grund, ReflektorWahl}; }
};

// The result of a set-up; none when it raised the range error.
std::optional<Einrichtung> Versuchen(Zustand& z, const Texte& t) {
    try {
        const Einrichtung ergebnis = Einrichten(z, t.Sicht());
        Pruefen((ergebnis == Einrichtung::Erfolg) == Meldung(ergebnis).empty());
        return ergebnis;
    } catch (const Bereichsfehler&) {
        return std::nullopt;
    }
}

// The reader of written settings throws nothing, and a machine it builds, read back, builds
// the same machine again.
void Lesen(const Texte& t) {
    constexpr const char* reflektoren[] = {"B", "c", "D"};
    const Angaben a{t.Walzenlage, t.Ringe, t.Stecker, t.Grund,
                    reflektoren[static_cast<std::uint32_t>(t.ReflektorWahl) % 3]};
    Zustand z;
    if (!Aufbauen(z, a)) {
        const Angaben abgelesen = Ablesen(z);
        Zustand wieder;
        Pruefen(!Aufbauen(wieder, abgelesen) && wieder == z);
    }
}

// On a set-up machine nothing may throw; the machine must be reciprocal, never key a letter
// to itself, and the fast path must key every letter as Codieren does.
void Tasten(Zustand& z, const std::string& tasten) {
    Anzeige(z);
    Zustand zurueck = z;
    std::vector<std::uint8_t> indizes;
    std::string klartext;
    for (const char byte : tasten) {
        indizes.push_back(static_cast<std::uint8_t>(static_cast<unsigned char>(byte) % 26));
        klartext += static_cast<char>('A' + indizes.back());
    }
    Schnellgang schnell(z);
    std::string schnelltext(indizes.size(), '?');
    schnell.Tasten(indizes.data(), indizes.size(), schnelltext.data());
    for (std::size_t i = 0; i < klartext.size(); ++i) {
        const Tastung hin = Codieren(z, klartext[i]);
        Spurzeile(hin.Weg);
        Pruefen(hin.Ausgabe == schnelltext[i]);
        Pruefen(hin.Ausgabe != klartext[i]);
        Pruefen(Codieren(zurueck, hin.Ausgabe).Ausgabe == klartext[i]);
    }
    const auto s = schnell.Stellungen();
    Pruefen(s[0] == z.Stellung1 && s[1] == z.Stellung2 && s[2] == z.Stellung3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    FuzzedDataProvider eingabe(daten, groesse);
    const Texte erste(eingabe);
    const Texte zweite(eingabe);
    const std::string tasten = eingabe.ConsumeRemainingBytesAsString();

    Lesen(erste);
    Zustand z;
    const std::optional<Einrichtung> ergebnis = Versuchen(z, erste);
    if (ergebnis == Einrichtung::Erfolg) {
        Tasten(z, tasten);
        return 0;
    }

    // The window keeps one state across Starts: a set-up after a failed one starts from the
    // fields that failure left half-written, and must end exactly as on a fresh state.
    Zustand frisch;
    const std::optional<Einrichtung> nochmal = Versuchen(z, zweite);
    Pruefen(nochmal == Versuchen(frisch, zweite));
    if (nochmal == Einrichtung::Erfolg) {
        Pruefen(z == frisch);
        Tasten(z, tasten);
    }
    return 0;
}
