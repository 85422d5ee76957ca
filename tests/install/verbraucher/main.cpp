// Sets up the installed core, keys a message and prints what came out; a wrong
// setting prints its message instead.

#include <dizuvo/einrichtung.h>
#include <dizuvo/tastung.h>
#include <dizuvo/zustand.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

int Verschluesseln(const dizuvo::Einstellungen& e, std::string_view text) {
    dizuvo::Zustand z;
    if (const auto ergebnis = dizuvo::Einrichten(z, e); ergebnis != dizuvo::Einrichtung::Erfolg) {
        std::printf("%.*s\n", static_cast<int>(dizuvo::Meldung(ergebnis).size()),
                    dizuvo::Meldung(ergebnis).data());
        return 1;
    }
    std::string aus;
    for (const char c : text) {
        aus += dizuvo::Codieren(z, c).Ausgabe;
    }
    std::printf("%s\n", aus.c_str());
    return 0;
}

} // namespace

int main() {
    const int gut = Verschluesseln({"123", "AAA", "", "AAA", 0}, "AAAAA");
    const int falsch = Verschluesseln({"12", "AAA", "", "AAA", 0}, "AAAAA");
    return gut == 0 && falsch == 1 ? 0 : 1;
}
