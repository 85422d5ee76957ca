// Sets up the installed core and keys a message letter by letter and on the fast path,
// printing what came out; a wrong setting prints its message instead. Then reads settings as
// people write them, shows the reflector's line of the wiring display, and writes the
// settings back as options. Last, asks the key search about a message too short for it.

#include <dizuvo/angaben.h>
#include <dizuvo/anzeige.h>
#include <dizuvo/einrichtung.h>
#include <dizuvo/schnellgang.h>
#include <dizuvo/suche.h>
#include <dizuvo/tastung.h>
#include <dizuvo/zustand.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

int Verschluesseln(const dizuvo::Einstellungen& e, std::string_view text) {
    dizuvo::Zustand z;
    if (const auto ergebnis = dizuvo::Einrichten(z, e); ergebnis != dizuvo::Einrichtung::Erfolg) {
        std::printf("%.*s\n", static_cast<int>(dizuvo::Meldung(ergebnis).size()),
                    dizuvo::Meldung(ergebnis).data());
        return 1;
    }
    dizuvo::Schnellgang schnell(z);
    std::vector<std::uint8_t> indizes;
    std::string aus;
    for (const char c : text) {
        indizes.push_back(static_cast<std::uint8_t>(c - 'A'));
        aus += dizuvo::Codieren(z, c).Ausgabe;
    }
    std::string schnellAus(indizes.size(), '\0');
    schnell.Tasten(indizes.data(), indizes.size(), schnellAus.data());
    std::printf("%s %s\n", aus.c_str(), schnellAus.c_str());
    return 0;
}

int Lesen(const dizuvo::Angaben& a) {
    dizuvo::Zustand z;
    if (const auto falsch = dizuvo::Aufbauen(z, a)) {
        std::printf("%s\n%s\n", std::string(falsch->Meldung).c_str(),
                    std::string(falsch->Erlaubt).c_str());
        return 1;
    }
    std::printf("%s\n%s\n", dizuvo::Anzeige(z)[6].c_str(),
                dizuvo::Optionen(dizuvo::Ablesen(z)).c_str());
    return 0;
}

} // namespace

int main() {
    const int gut = Verschluesseln({"123", "AAA", "", "AAA", 0}, "AAAAA");
    const int falsch = Verschluesseln({"12", "AAA", "", "AAA", 0}, "AAAAA");
    const int gelesen = Lesen({"245", "bul", "av bs", "bla", "c"});
    const int nicht = Lesen({"245", "bul", "a vb", "bla", "c"});
    dizuvo::analyse::Auftrag kurz;
    kurz.Geheimtext.assign(5, 0);
    const bool zuKurz = dizuvo::analyse::Pruefen(kurz) == dizuvo::analyse::Auftragsfehler::ZuKurz;
    std::printf("Suche: %s\n", zuKurz ? "zu kurz" : "nicht zu kurz");
    return gut == 0 && falsch == 1 && gelesen == 0 && nicht == 1 && zuKurz ? 0 : 1;
}
