#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "anzeige.h"
#include "einrichtung.h"
#include "pruefung.h"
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    FuzzedDataProvider eingabe(daten, groesse);
    const std::string walzenlage = eingabe.ConsumeRandomLengthString(8);
    const std::string ringe = eingabe.ConsumeRandomLengthString(8);
    const std::string stecker = eingabe.ConsumeRandomLengthString(48);
    const std::string grund = eingabe.ConsumeRandomLengthString(8);
    const auto reflektorWahl = eingabe.ConsumeIntegral<std::int32_t>();
    const std::string tasten = eingabe.ConsumeRemainingBytesAsString();

    Zustand z;
    Einrichtung ergebnis;
    try {
        ergebnis = Einrichten(z, {walzenlage, ringe, stecker, grund, reflektorWahl});
    } catch (const Bereichsfehler&) {
        return 0;
    }
    Pruefen((ergebnis == Einrichtung::Erfolg) == Meldung(ergebnis).empty());
    if (ergebnis != Einrichtung::Erfolg) {
        return 0;
    }

    // From here on nothing may throw, and the machine must be reciprocal and never key a
    // letter to itself.
    Anzeige(z);
    Zustand zurueck = z;
    for (const char byte : tasten) {
        const char klar = static_cast<char>('A' + static_cast<unsigned char>(byte) % 26);
        const Tastung hin = Codieren(z, klar);
        Spurzeile(hin.Weg);
        Pruefen(hin.Ausgabe != klar);
        Pruefen(Codieren(zurueck, hin.Ausgabe).Ausgabe == klar);
    }
    return 0;
}
