#include <CLI/CLI.hpp>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include "angaben.h"
#include "anzeige.h"
#include "aufruf.h"
#include "ausgabe.h"
#include "hilfe.h"
#include "textstrom.h"
#include "umlaute.h"
#include "zustand.h"

namespace {

constexpr const char* Programm = "dizuvo-text";

// `erlaubt`, when given, is a line on what the option may hold.
int Aufruffehler(std::string_view text, std::string_view erlaubt = {}) {
    return AufruffehlerMelden(Programm, text, erlaubt);
}

// Takes the common base of Lesefehler and Schreibfehler, so both end in the same form of message
// and the same status.
int Dateifehlermeldung(const Dateifehler& f) {
    std::cerr << Programm << ": " << f.Wo << ": " << Ursache(f.Fehlernummer) << '\n';
    return Dateiproblem;
}

// Longer groups would be no groups: ten of them to a line make lines no reader takes.
constexpr std::size_t LaengsteGruppe = 1000000;

bool Gruppengroesse(const std::string& text, std::size_t& gruppe) {
    const char* const ende = text.data() + text.size();
    const auto [stelle, fehler] = std::from_chars(text.data(), ende, gruppe);
    return !text.empty() && fehler == std::errc() && stelle == ende && gruppe <= LaengsteGruppe;
}

// Has to run before the first byte passes through either stream. Outside Windows the body is
// empty.
void Binaer() {
#ifdef _WIN32
    // Bytes pass unchanged, and line breaks stay single LF as on every other system.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

// Deleter for the unique_ptr in Lesen. A unique_ptr does not call it for a null pointer, and the
// standard input relies on that.
struct Schliessen {
    void operator()(std::FILE* datei) const { std::fclose(datei); }
};

// What one read of the system gives: at a terminal a line, or nothing after one Ctrl+D,
// where a read through the C stream would wait for a second one to fill its block.
long Stueck(std::FILE* quelle, char* puffer, std::size_t groesse) {
    long gelesen;
    do {
        // Cleared for each try, so that the EINTR test sees the errno of this read and not an
        // older one.
        errno = 0;
#ifdef _WIN32
        gelesen = _read(_fileno(quelle), puffer, static_cast<unsigned>(groesse));
#else
        gelesen = static_cast<long>(read(fileno(quelle), puffer, groesse));
#endif
    } while (gelesen < 0 && errno == EINTR);
    // 0 means end of input. A negative value means failure, with errno still set for the caller.
    return gelesen;
}

// Keys one file, or the standard input for "-".
void Lesen(const std::string& datei, Textstrom& strom) {
    const bool standard = datei == "-";
    const std::string name = standard ? "Standardeingabe" : datei;
    errno = 0;
    // Stays null for the standard input, so that leaving the function closes an opened file but
    // not stdin.
    const std::unique_ptr<std::FILE, Schliessen> geoeffnet(
        standard ? nullptr : std::fopen(datei.c_str(), "rb"));
    std::FILE* const quelle = standard ? stdin : geoeffnet.get();
    if (quelle == nullptr) {
        throw Lesefehler{{name, errno}};
    }
    // Static to keep 64 KiB off the stack. The calls share it, which works because files are read
    // one after another and each piece is handed on before the next read.
    static char puffer[64 * 1024];
    long gelesen;
    while ((gelesen = Stueck(quelle, puffer, sizeof puffer)) > 0) {
        strom.Block(puffer, static_cast<std::size_t>(gelesen));
    }
    // errno still belongs to the failed read, since nothing runs between that call and this test.
    if (gelesen < 0) {
        throw Lesefehler{{name, errno}};
    }
}

} // namespace

int main(int argc, char** argv) {
    Binaer();

    CLI::App app("Dizuvo auf der Kommandozeile: verschlüsselt und entschlüsselt die Buchstaben "
                 "der Dateien, oder der Standardeingabe, und schreibt das Ergebnis auf die "
                 "Standardausgabe.",
                 Programm);
    app.formatter(std::make_shared<Hilfe>());
    app.option_defaults()->group("Optionen")->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.set_help_flag("-h,--help", "Diese Hilfe zeigen und beenden");
    app.set_version_flag("--version", std::string(Programm) + " " + DIZUVO_PRODUKTVERSION,
                         "Die Version zeigen und beenden");
    app.allow_extras();

    dizuvo::Angaben angaben;
    std::string gruppen = "5";
    bool layout = false;
    bool anzeige = false;
    bool spur = false;
    std::vector<std::string> dateien;
    app.add_option("--walzenlage", angaben.Walzenlage,
                   "Walzenlage: drei Ziffern 1 bis 5, die linke Walze zuerst (Vorgabe 321)")
        ->type_name("ZIFFERN");
    app.add_option("--ringe", angaben.Ringe, "Ringstellung: drei Buchstaben (Vorgabe AAA)")
        ->type_name("BUCHSTABEN");
    app.add_option("--stecker", angaben.Stecker,
                   "Steckerpaare: bis zu zehn Paare, Leerzeichen zwischen den Paaren erlaubt, "
                   "etwa \"AV BS CG\" (Vorgabe keine)")
        ->type_name("PAARE");
    app.add_option("--grund", angaben.Grund, "Grundstellung: drei Buchstaben (Vorgabe AAA)")
        ->type_name("BUCHSTABEN");
    app.add_option("--reflektor", angaben.Reflektor, "Reflektor B oder C (Vorgabe B)")
        ->type_name("B|C");
    auto* gruppenOption = app.add_option(
        "--gruppen", gruppen,
        "Buchstaben je Gruppe, zehn Gruppen je Zeile; 0 schreibt sie ohne Umbruch (Vorgabe 5)");
    gruppenOption->type_name("N");
    auto* layoutOption =
        app.add_flag("--layout-behalten", layout,
                     "Jedes Zeichen, das kein Buchstabe ist, bleibt an seiner Stelle");
    app.add_flag("--anzeige", anzeige, "Zuerst die sieben Zeilen der Verdrahtungsanzeige");
    auto* spurOption =
        app.add_flag("--spur", spur,
                     "Je Buchstabe eine Zeile: Fensterbuchstaben, Eingabe- und Ausgabebuchstabe, "
                     "Spurzeile");
    app.add_option("DATEI", dateien,
                   "Zu lesende Dateien; ohne Datei oder mit - die Standardeingabe")
        ->group("Argumente")
        ->type_name("");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return Zeigen(Programm, app.help());
    } catch (const CLI::CallForVersion& e) {
        return Zeigen(Programm, e.what() + std::string("\n"));
    } catch (const CLI::ParseError& e) {
        return ParserfehlerMelden(Programm, e);
    }
    // "--" ends the options and stays among the remaining arguments; the rest are unknown.
    for (const std::string& rest : app.remaining()) {
        if (rest != "--") {
            return Aufruffehler("Unbekannte Option: " + rest);
        }
    }
    const auto schliesstAus = [](const CLI::Option* a, const CLI::Option* b) {
        return a->count() > 0 && b->count() > 0;
    };
    for (const auto& [a, b] :
         {std::pair{spurOption, gruppenOption}, std::pair{spurOption, layoutOption},
          std::pair{layoutOption, gruppenOption}}) {
        if (schliesstAus(a, b)) {
            return Aufruffehler("Die Optionen " + a->get_name() + " und " + b->get_name() +
                                " schließen einander aus.");
        }
    }
    std::size_t gruppe = 0;
    if (!Gruppengroesse(gruppen, gruppe)) {
        return Aufruffehler("Die Gruppengröße ist NICHT korrekt!",
                            "Erlaubt ist eine ganze Zahl von 0 bis " +
                                std::to_string(LaengsteGruppe) + ", etwa 5.");
    }
    dizuvo::Zustand z;
    if (const auto falsch = dizuvo::Aufbauen(z, angaben)) {
        return Aufruffehler(falsch->Meldung, falsch->Erlaubt);
    }
    if (dateien.empty()) {
        dateien.push_back("-");
    }

    Ausgabe aus(stdout, "Standardausgabe");
    const Form form = spur ? Form::Spur : layout ? Form::Layout : Form::Gruppen;
    Textstrom strom(z, aus, form, gruppe);
    int status = Erfolg;
    try {
        if (anzeige) {
            for (const std::string& zeile : dizuvo::Anzeige(z)) {
                aus.Schreiben(zeile);
                aus.Schreiben("\n");
            }
        }
        try {
            for (const std::string& datei : dateien) {
                Lesen(datei, strom);
            }
        } catch (const Lesefehler& f) {
            // What was keyed up to here stays valid output, its last line ended.
            status = Dateifehlermeldung(f);
        }
        strom.Ende();
        aus.Leeren();
    } catch (const Schreibfehler& f) {
        status = Dateifehlermeldung(f);
    }
    std::cerr << Umlautzeile(Programm, strom.Umlaute(),
                             layout ? "unverschlüsselt stehen gelassen" : "übersprungen");
    return status;
}
