#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "programm.h"

namespace {

// German written for these tests, not taken from the text the language tables were counted
// from, in radio letters.
const std::string Klartext =
    "AMMONTAGFUHRDERZUGPUENKTLICHUMACHTUHRVOMBAHNHOFABDIEREISENDENSUCHTENIHREPLAETZEUNDDER"
    "SCHAFFNERPRUEFTEDIEFAHRKARTENDRAUSSENZOGENFELDERWAELDERUNDKLEINEDOERFERVORBEIWAEHREND"
    "DIESONNELANGSAMUEBERDENHUEGELNAUFGINGINDERSTADTANGEKOMMENGINGENALLEZUERSTINEINCAFEAM"
    "MARKTPLATZUNDBESTELLTENKAFFEEUNDKUCHEN";

struct Schluessel {
    std::string Walzenlage, Ringe, Stecker, Grund, Reflektor;

    // Each value is an argument of its own, so the blanks in Stecker reach the program without
    // quoting.
    std::vector<std::string> Optionen() const {
        return {"--walzenlage", Walzenlage, "--ringe", Ringe,         "--stecker",
                Stecker,        "--grund",  Grund,     "--reflektor", Reflektor};
    }
};

const Schluessel Beispiel{"245", "BUL", "AV BS CG DL FU HZ IN KM OW RX", "DMH", "B"};

Lauf Suche(const std::vector<std::string>& argumente, const std::string& eingabe) {
    return StartenVon(DIZUVO_SUCHE, argumente, eingabe);
}

std::string Verschluesselt(const Schluessel& s, const std::string& text = Klartext) {
    // Enciphering and deciphering are the same operation on this machine, so one program serves
    // both here and in KandidatenStimmen. The check is an EXPECT because ASSERT returns without a
    // value, which does not compile in a function that returns a string.
    const Lauf lauf = Starten(s.Optionen(), text);
    EXPECT_EQ(lauf.Status, 0) << lauf.Fehler;
    return lauf.Aus;
}

std::vector<std::string> Felder(const std::string& zeile) {
    std::vector<std::string> felder;
    std::istringstream strom(zeile);
    // A tab at the end opens no further field, and an empty line gives no fields. A candidate with
    // an empty third column would therefore show up as a wrong field count.
    for (std::string feld; std::getline(strom, feld, '\t');) {
        felder.push_back(feld);
    }
    return felder;
}

// The candidates' lines of an output, without the closing line that says where it comes
// from.
std::vector<std::string> Zeilen(const std::string& text) {
    std::vector<std::string> zeilen;
    std::istringstream strom(text);
    for (std::string zeile; std::getline(strom, zeile);) {
        if (zeile.rfind("#dizuvo-suche ", 0) != 0) {
            zeilen.push_back(zeile);
        }
    }
    return zeilen;
}

// The closing line of an output, without its checksum: teil=K/N and whether it is complete.
std::string Schluss(const std::string& text) {
    const auto anfang = text.rfind("#dizuvo-suche ");
    if (anfang == std::string::npos) {
        return "";
    }
    std::string zeile = text.substr(anfang, text.find('\n', anfang) - anfang);
    const auto summe = zeile.find(" geheimtext=");
    return summe == std::string::npos ? zeile
                                      : zeile.erase(summe, zeile.find(' ', summe + 1) - summe);
}

// Every candidate's command, run as it stands by a shell with dizuvo-text on its path, gives
// exactly the plaintext that the candidate shows; the last field is the score the search asks
// of German. A joint search's candidate has a line for each of its messages, in their order.
void KandidatenStimmen(const std::string& ausgabe, const std::vector<std::string>& sprueche) {
    const auto zeilen = Zeilen(ausgabe);
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const std::string& zeile = zeilen[i];
        const std::string& geheim = sprueche[i % sprueche.size()];
        const auto felder = Felder(zeile);
        ASSERT_EQ(felder.size(), 4u) << zeile;
        EXPECT_LE(std::stod(felder[3]), 0) << zeile;
        ASSERT_EQ(felder[1].rfind("dizuvo-text ", 0), 0u) << zeile;
        const std::string pfad = std::filesystem::path(DIZUVO_TEXT).parent_path().string();
        const Lauf lauf = StartenVon(
            "/bin/sh", {"-c", "PATH=\"" + pfad + ":$PATH\" " + felder[1] + " --gruppen 0"}, geheim);
        ASSERT_EQ(lauf.Status, 0) << lauf.Fehler;
        EXPECT_EQ(lauf.Aus.substr(0, 60), felder[2]) << zeile;
    }
}

TEST(DizuvoSuche, FindetUndJederKandidatEntschluesseltMitDizuvoText) {
    struct Fall {
        const char* Name;
        Schluessel Geheim;
        std::vector<std::string> Bekannt;
    };
    const std::vector<Fall> faelle = {
        {"nur die Grundstellung fehlt",
         Beispiel,
         {"--walzenlage", "245", "--ringe", "bul", "--stecker", "av bs cg dl fu hz in km ow rx",
          "--reflektor", "B"}},
        {"Reflektor C, beide erlaubt",
         {"513", "QCX", "EJ OY IV AQ KW FX MT PS LU BD", "ZZA", "C"},
         {"--walzenlage", "513", "--ringe", "QCX", "--stecker", "EJOYIVAQKWFXMTPSLUBD"}},
        {"Ringe und Grundstellung fehlen",
         Beispiel,
         {"--walzenlage", "245", "--stecker", "AV BS CG DL FU HZ IN KM OW RX"}},
        {"nur die Stecker fehlen",
         Beispiel,
         {"--walzenlage", "245", "--ringe", "BUL", "--grund", "DMH", "--reflektor", "B"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        const std::string geheim = Verschluesselt(f.Geheim);
        const Lauf lauf = Suche(f.Bekannt, geheim);
        ASSERT_EQ(lauf.Status, 0) << lauf.Fehler;
        EXPECT_NE(lauf.Fehler.find("sieht nach deutschem Text aus"), std::string::npos);
        const auto zeilen = Zeilen(lauf.Aus);
        ASSERT_FALSE(zeilen.empty());
        EXPECT_EQ(Felder(zeilen[0])[2], Klartext.substr(0, 60));
        KandidatenStimmen(lauf.Aus, {geheim});
    }
}

// A short message whose plugs a known word opens; umlauts in the crib are written as radio
// traffic wrote them.
TEST(DizuvoSuche, KrippeAnBekannterStelle) {
    const std::string geheim = Verschluesselt(Beispiel, Klartext.substr(0, 80));
    for (const auto& [krippe, wort] :
         {std::pair{"bahnhof ab", "BAHNHOFAB"}, std::pair{"pünktlich", "PUENKTLICH"},
          std::pair{"Zug PÜNKTLICH", "ZUGPUENKTLICH"}}) {
        SCOPED_TRACE(krippe);
        const std::string stelle = std::to_string(Klartext.find(wort) + 1);
        const Lauf lauf = Suche({"--walzenlage", "245", "--ringe", "BUL", "--grund", "DMH",
                                 "--reflektor", "B", "--krippe", krippe, "--stelle", stelle},
                                geheim);
        ASSERT_EQ(lauf.Status, 0) << lauf.Fehler;
        EXPECT_EQ(Felder(Zeilen(lauf.Aus)[0])[2], Klartext.substr(0, 60));
    }
}

// The work of the second stage is spread over the threads; the ranking stays the same.
TEST(DizuvoSuche, GleicheRangfolgeMitEinemUndZweiThreads) {
    const std::string geheim = Verschluesselt(Beispiel);
    const std::vector<std::string> bekannt = {
        "--walzenlage", "245", "--stecker", "AV BS CG DL FU HZ IN KM OW RX", "--kandidaten", "5"};
    auto eins = bekannt, zwei = bekannt;
    eins.insert(eins.end(), {"--threads", "1"});
    zwei.insert(zwei.end(), {"--threads", "2"});
    const Lauf a = Suche(eins, geheim);
    const Lauf b = Suche(zwei, geheim);
    EXPECT_EQ(a.Status, 0) << a.Fehler;
    // Whole outputs are compared, so candidates with equal scores must come in the same order too.
    // The line count after it rules out that two empty outputs pass as equal.
    EXPECT_EQ(a.Aus, b.Aus);
    EXPECT_EQ(Zeilen(a.Aus).size(), 5u);
}

// Four slices run by GNU parallel, merged by the search itself and by a plain sort, give the
// ranking of one run: slices of the second stage where the rotor order is known, and of the
// rotor orders where it is not.
TEST(DizuvoSuche, VierTeileMitGnuParallelWieEinLauf) {
    const std::string geheim = Datei("teile_geheim", Verschluesselt(Beispiel));
    // The second case has 3 * 2 * 1 = 6 rotor orders to share among four slices. It needs
    // --alle-walzenlagen: otherwise a run stops at the order that reads as German, while slices
    // without that order search on, and the merged ranking would differ from that of one run.
    for (const std::string bekannt :
         {"--walzenlage 245 --stecker AVBSCGDLFUHZINKMOWRX --threads 1 --kandidaten 6 ",
          "--walzen 245 --alle-walzenlagen --tiefe 24 --stecker AVBSCGDLFUHZINKMOWRX "
          "--threads 1 --kandidaten 6 "}) {
        SCOPED_TRACE(bekannt);
        const std::string teile = Datei("teil", "");
        // The quoted redirections pass through the outer shell and take effect in each job, so
        // slice 1 writes to the path in teile with 1 appended. The pattern with ? matches just
        // these four files, not the empty one without a digit. Six candidates from each slice are
        // enough: one of the best six overall is also among the best six of its own slice, so the
        // merge picks from at most 24 lines.
        const std::string befehl =
            "parallel --will-cite " DIZUVO_SUCHE " " + bekannt + "--teil {}/4 " + geheim + " '>' " +
            teile +
            "{} '2>/dev/null' ::: 1 2 3 4; " DIZUVO_SUCHE " --zusammenfuehren --kandidaten 6 " +
            teile + "1 " + teile + "2 " + teile + "3 " + teile + "4 2>/dev/null; echo; cat " +
            teile + "? | sort -t '\t' -k1,1gr | head -n 3";
        const Lauf parallel = StartenVon("/bin/sh", {"-c", befehl});
        ASSERT_EQ(parallel.Status, 0) << parallel.Fehler;
        const Lauf einer = StartenVon("/bin/sh", {"-c", DIZUVO_SUCHE " " + bekannt + geheim});
        ASSERT_EQ(einer.Status, 0) << einer.Fehler;
        // The merged ranking ends with a newline and echo adds another, so the first empty line
        // parts it from the sorted lines. The + 1 keeps the ranking's own newline for the
        // comparison, and the + 2 skips both.
        const auto trennung = parallel.Aus.find("\n\n");
        ASSERT_NE(trennung, std::string::npos) << parallel.Aus;
        EXPECT_EQ(parallel.Aus.substr(0, trennung + 1), einer.Aus);
        const auto sortiert = Zeilen(parallel.Aus.substr(trennung + 2));
        ASSERT_FALSE(sortiert.empty());
        EXPECT_EQ(Felder(sortiert[0]), Felder(Zeilen(einer.Aus)[0]));
    }
}

// A small check of a value against a JSON schema: types, required members, items, exactly one
// of several forms. Says where the value strays first; empty where it does not.
std::string Abweichung(const nlohmann::json& schema, const nlohmann::json& wert,
                       const std::string& wo) {
    if (schema.contains("oneOf")) {
        std::string warum;
        std::size_t passend = 0;
        for (const auto& form : schema.at("oneOf")) {
            const std::string a = Abweichung(form, wert, wo);
            passend += a.empty();
            warum += a.empty() ? "" : " (" + a + ")";
        }
        return passend == 1 ? "" : wo + " hat " + std::to_string(passend) + " der Formen" + warum;
    }
    const std::string typ = schema.at("type");
    const bool passt = typ == "object"    ? wert.is_object()
                       : typ == "array"   ? wert.is_array()
                       : typ == "string"  ? wert.is_string()
                       : typ == "number"  ? wert.is_number()
                       : typ == "boolean" ? wert.is_boolean()
                                          : false;
    if (!passt) {
        return wo + " ist kein " + typ;
    }
    if (typ == "object") {
        for (const auto& name : schema.value("required", nlohmann::json::array())) {
            if (!wert.contains(name)) {
                return wo + " ohne " + name.get<std::string>();
            }
        }
        const auto teile = schema.value("properties", nlohmann::json::object());
        for (const auto& [name, teil] : teile.items()) {
            if (wert.contains(name)) {
                if (std::string a = Abweichung(teil, wert.at(name), wo + "." + name); !a.empty()) {
                    return a;
                }
            }
        }
    }
    if (typ == "array") {
        for (std::size_t i = 0; i < wert.size(); ++i) {
            const std::string a =
                Abweichung(schema.at("items"), wert[i], wo + "[" + std::to_string(i) + "]");
            if (!a.empty()) {
                return a;
            }
        }
    }
    return "";
}

nlohmann::json Schema() {
    std::ifstream datei(SUCHE_SCHEMA);
    return nlohmann::json::parse(datei);
}

TEST(DizuvoSuche, JsonNachSchema) {
    const auto schema = Schema();
    const std::string geheim = Verschluesselt(Beispiel);
    const Lauf lauf = Suche({"--walzenlage", "245", "--ringe", "BUL", "--stecker",
                             "AV BS CG DL FU HZ IN KM OW RX", "--json", "--kandidaten", "2"},
                            geheim);
    ASSERT_EQ(lauf.Status, 0) << lauf.Fehler;
    const auto json = nlohmann::json::parse(lauf.Aus);
    ASSERT_EQ(Abweichung(schema, json, "$"), "");
    ASSERT_EQ(json["kandidaten"].size(), 2u);
    EXPECT_TRUE(json["deutsch"]);
    EXPECT_TRUE(json["vollstaendig"]);
    const auto& bester = json["kandidaten"][0];
    EXPECT_EQ(bester["klartext"], Klartext.substr(0, 60));
    EXPECT_EQ(bester["einstellungen"]["walzenlage"], "245");
    EXPECT_EQ(bester["einstellungen"]["stecker"], "AV BS CG DL FU HZ IN KM OW RX");
}

TEST(DizuvoSuche, NichtsLesbaresHatEigenenStatus) {
    // Letters that no key turns into German.
    std::string zufall;
    // The fixed start value gives the same letters in every run, beginning with A, since 7 >> 16
    // is 0. The shift takes the upper bits because the low bits of such a generator repeat after
    // short periods.
    for (unsigned x = 7; zufall.size() < 120; x = x * 1103515245u + 12345u) {
        zufall += static_cast<char>('A' + (x >> 16) % 26);
    }
    const Lauf lauf = Suche({"--walzenlage", "245", "--ringe", "BUL", "--stecker",
                             "AV BS CG DL FU HZ IN KM OW RX", "--reflektor", "B"},
                            zufall);
    EXPECT_EQ(lauf.Status, 3) << lauf.Fehler;
    EXPECT_NE(lauf.Fehler.find("Nichts Lesbares gefunden"), std::string::npos) << lauf.Fehler;
    // Candidates are shown even though none is legible, three when --kandidaten is not given.
    EXPECT_EQ(Zeilen(lauf.Aus).size(), 3u);
}

// Letters that no key turns into German, as many as a short message has: whatever the search
// finds there is a wrong key, and it must not be taken for German.
TEST(DizuvoSuche, ZufallIstNieDeutsch) {
    const auto zufall = [](std::size_t laenge, unsigned x) {
        std::string text;
        for (; text.size() < laenge; x = x * 1103515245u + 12345u) {
            text += static_cast<char>('A' + (x >> 16) % 26);
        }
        return text;
    };
    std::string ab;
    for (int i = 0; i < 30; ++i) {
        ab += "AB";
    }
    struct Fall {
        std::vector<std::string> Argumente;
        std::string Eingabe;
    };
    const std::vector<Fall> faelle = {
        {{"--zeit", "8"}, zufall(45, 1)},
        {{"--walzen", "123", "--zeit", "8"}, zufall(60, 2)},
        {{"--walzenlage", "514", "--zeit", "8"}, zufall(80, 3)},
        {{"--walzenlage", "123", "--zeit", "8"}, zufall(120, 4)},
        {{"--zeit", "8"}, ab},
        {{"--walzenlage", "245", "--ringe", "BUL", "--stecker", "AV BS CG DL FU HZ IN KM OW RX"},
         zufall(20, 5)},
        {{"--krippe", "WETTERBERICHT", "--zeit", "8"}, zufall(40, 6)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Eingabe);
        const Lauf lauf = Suche(f.Argumente, f.Eingabe);
        // 4 where the time limit ended it first.
        EXPECT_EQ(lauf.Status, Schluss(lauf.Aus).find("abbruch=zeit") == std::string::npos ? 3 : 4)
            << lauf.Fehler;
        EXPECT_EQ(lauf.Fehler.find("sieht nach deutschem Text aus"), std::string::npos)
            << lauf.Fehler;
        EXPECT_FALSE(Zeilen(lauf.Aus).empty());
    }
}

TEST(DizuvoSuche, FalscheEingabenMitStatusZwei) {
    const std::string geheim = Verschluesselt(Beispiel);
    struct Fall {
        std::vector<std::string> Argumente;
        std::string Eingabe;
        std::string Meldung;
    };
    const std::vector<Fall> faelle = {
        {{}, "ABCDEFGHIJ", "Der Geheimtext ist zu kurz für die Suche: 10 Buchstaben"},
        {{"--krippe", "AMMONTAGFUHRDERZUG"},
         geheim.substr(0, 14),
         "Die Krippe ist länger als der Geheimtext."},
        {{"--krippe", "E"}, std::string(60, 'E'), "Die Krippe passt an keine Stelle"},
        {{"--krippe", "E", "--stelle", "1"},
         "E" + geheim,
         "Die Krippe passt nicht an diese Stelle"},
        {{"--krippe", "AMMONTAG", "--stelle", "300"},
         geheim,
         "Die Krippe reicht über das Ende des Geheimtexts: 8 Buchstaben ab Stelle 300, der "
         "Geheimtext hat 292."},
        {{"--krippe", "AMMONTAGFUHR", "--stelle", "40"},
         geheim.substr(0, 60),
         "Die Krippe reicht über das Ende des Geheimtexts: 12 Buchstaben ab Stelle 40, der "
         "Geheimtext hat 50."},
        {{}, "A", "Der Geheimtext ist zu kurz für die Suche: 1 Buchstabe, nötig"},
        {{"--krippe", "AMMONTAG", "--stelle", "99999999999999999999"},
         geheim,
         "Erlaubt ist eine ganze Zahl von 1 bis 5000, 1 für den ersten Buchstaben."},
        {{"--stelle", "3"}, geheim, "Die Option --stelle gilt nur mit --krippe."},
        {{"--krippe", "..."}, geheim, "Die Krippe ist NICHT korrekt!"},
        {{"--walzenlage", "246"}, geheim, "Die Walzenlage ist NICHT korrekt!"},
        {{"--stecker", "AB AC"}, geheim, "Die Stecker sind NICHT korrekt!"},
        {{"--reflektor", "D"}, geheim, "Der Reflektor ist NICHT korrekt!"},
        {{"--reflektor", "BB"}, geheim, "Der Reflektor ist NICHT korrekt!"},
        {{"--walzen", "12"}, geheim, "Die erlaubten Walzen sind NICHT korrekt!"},
        {{"--walzen", "1236"}, geheim, "Die erlaubten Walzen sind NICHT korrekt!"},
        {{"--teil", "5/4"}, geheim, "Der Teil ist NICHT korrekt!"},
        {{"--teil", "0/4"}, geheim, "Der Teil ist NICHT korrekt!"},
        {{"--threads", "0"}, geheim, "Die Zahl der Threads ist NICHT korrekt!"},
        {{"--zeit", "-1"}, geheim, "Die Zeit ist NICHT korrekt!"},
        {{"--kandidaten", "0"}, geheim, "Die Zahl der Kandidaten ist NICHT korrekt!"},
        {{"--tiefe", "viel"}, geheim, "Die Tiefe ist NICHT korrekt!"},
        {{"--stecker-paare", "14"}, geheim, "Die Zahl der Steckerpaare ist NICHT korrekt!"},
        // The window and dizuvo-text take ten pairs at most.
        {{"--stecker-paare", "11"}, geheim, "Erlaubt ist eine ganze Zahl von 0 bis 10."},
        {{"--zeit", "100000000"}, geheim, "Erlaubt ist eine Zahl von Sekunden über 0 bis 10000000"},
        {{"--kandidaten", "99999999999999999999"},
         geheim,
         "Erlaubt ist eine ganze Zahl von 1 bis 100000."},
        {{"-j", "1025"}, geheim, "Erlaubt ist eine ganze Zahl von 1 bis 1024."},
        // Options that contradict each other are refused, not ignored.
        {{"--walzenlage", "514", "--walzen", "123"},
         geheim,
         "Die Optionen --walzenlage und --walzen schließen sich aus"},
        {{"--stecker", "AV BS CG DL FU HZ IN KM OW RX", "--stecker-paare", "3"},
         geheim,
         "--stecker nennt 10 Paare, --stecker-paare erlaubt höchstens 3."},
        {{"--zusammenfuehren", "--krippe", "WETTER"},
         geheim,
         "Die Option --krippe gilt nicht mit --zusammenfuehren."},
        {{"--zusammenfuehren", "--teil", "1/2"},
         geheim,
         "Die Option --teil gilt nicht mit --zusammenfuehren."},
        {{"--zusammenfuehren", "--stoppdatei", "x"},
         geheim,
         "Die Option --stoppdatei gilt nicht mit --zusammenfuehren."},
        {{"--gibtsnicht"}, geheim, "Unbekannte Option: --gibtsnicht"},
    };
    for (const Fall& f : faelle) {
        const Lauf lauf = Suche(f.Argumente, f.Eingabe);
        EXPECT_EQ(lauf.Status, 2) << f.Meldung;
        EXPECT_NE(lauf.Fehler.find(f.Meldung), std::string::npos) << lauf.Fehler;
        EXPECT_EQ(lauf.Aus, "") << f.Meldung;
    }
}

TEST(DizuvoSuche, FehlendeDateiIstStatusEins) {
    const Lauf lauf = Suche({"/gibt/es/nicht"}, "");
    EXPECT_EQ(lauf.Status, 1);
    EXPECT_NE(lauf.Fehler.find("/gibt/es/nicht"), std::string::npos);
}

// A time limit ends the search and still shows the best found by then.
TEST(DizuvoSuche, ZeitGrenzeZeigtDasBesteBisDahin) {
    const std::string geheim = Verschluesselt(Beispiel);
    const Lauf lauf = Suche({"--zeit", "0.5", "--kandidaten", "1", "--json"}, geheim);
    EXPECT_TRUE(lauf.Status == 0 || lauf.Status == 4) << lauf.Fehler;
    EXPECT_NE(lauf.Fehler.find("vor ihrem Ende beendet"), std::string::npos) << lauf.Fehler;
    EXPECT_FALSE(nlohmann::json::parse(lauf.Aus)["vollstaendig"]);
    EXPECT_EQ(nlohmann::json::parse(lauf.Aus)["abbruch"], "zeit");
}

// Letters that no key turns into German.
std::string Zufall(std::size_t laenge, unsigned x) {
    std::string text;
    for (; text.size() < laenge; x = x * 1103515245u + 12345u) {
        text += static_cast<char>('A' + (x >> 16) % 26);
    }
    return text;
}

const std::vector<std::string> Tagesschluessel = {
    "--walzenlage", "245", "--ringe", "BUL", "--stecker", "AV BS CG DL FU HZ IN KM OW RX",
    "--reflektor",  "B"};

std::vector<std::string> Mit(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every way a search ends, with its status: a batch system counts 0 as done. A search that
// did not run to its end says why, and so does its closing line.
TEST(DizuvoSuche, StatusJeAusgang) {
    const std::string geheim = Verschluesselt(Beispiel);
    const std::string zufall = Zufall(120, 7);
    std::string lang;
    for (int i = 0; i < 20; ++i) {
        lang += Klartext;
    }
    lang = Verschluesselt(Beispiel, lang);
    struct Fall {
        const char* Name;
        std::vector<std::string> Argumente;
        std::string Eingabe;
        int Status;
        std::string Fehler, Schluss;
        std::string AusgabeNach = {};
    };
    const std::vector<Fall> faelle = {
        {"deutsch gefunden", Tagesschluessel, geheim, 0, "sieht nach deutschem Text aus",
         "#dizuvo-suche teil=1/1 vollstaendig=ja"},
        {"zu Ende gesucht, nichts Deutsches", Tagesschluessel, zufall, 3,
         "Nichts Lesbares gefunden: kein Klartext erreicht die Schwelle -5,5 für deutschen Text.",
         "#dizuvo-suche teil=1/1 vollstaendig=ja"},
        {"ein Teil, der seinen Anteil ohne Fund durchsucht hat",
         Mit(Tagesschluessel, {"--teil", "2/3", "--erfolg-ohne-fund"}), zufall, 0,
         "Nichts Lesbares gefunden", "#dizuvo-suche teil=2/3 vollstaendig=ja"},
        {"Zeitgrenze",
         {"--zeit", "0.5"},
         zufall,
         4,
         "Die Suche wurde vor ihrem Ende beendet (die Zeit von --zeit ist um)",
         "#dizuvo-suche teil=1/1 vollstaendig=nein abbruch=zeit"},
        {"Zeitgrenze mit --erfolg-ohne-fund",
         {"--zeit", "0.5", "--erfolg-ohne-fund"},
         zufall,
         4,
         "vor ihrem Ende beendet",
         "#dizuvo-suche teil=1/1 vollstaendig=nein abbruch=zeit"},
        {"Hilfe auf ein volles Gerät",
         {"--help"},
         "",
         1,
         "Standardausgabe: Kein Platz mehr auf dem Gerät",
         "",
         "/dev/full"},
        {"Version auf ein volles Gerät",
         {"--version"},
         "",
         1,
         "Standardausgabe: Kein Platz mehr auf dem Gerät",
         "",
         "/dev/full"},
        {"Umlaute im Geheimtext", Tagesschluessel, "ä" + geheim + "\xd6\xdf", 0,
         "dizuvo-suche: 3 Umlaute im Geheimtext übersprungen; im Funkverkehr schreibt man Ä "
         "als AE, Ö als OE, Ü als UE und ß als SS.",
         "#dizuvo-suche teil=1/1 vollstaendig=ja"},
        // Read in pieces of 64 KiB: an umlaut across two counts once. Only the first letters
        // are searched, and the search says so.
        {"langer Geheimtext", Mit(Tagesschluessel, {"--grund", "DMH"}),
         std::string(65535, '.') + "ü" + lang, 0, "1 Umlaut im Geheimtext übersprungen",
         "#dizuvo-suche teil=1/1 vollstaendig=ja"},
        {"langer Geheimtext, die Meldung", Mit(Tagesschluessel, {"--grund", "DMH"}), lang, 0,
         "Der Geheimtext hat 5840 Buchstaben; die Suche arbeitet mit den ersten 5000, die "
         "gezeigten Aufrufe entschlüsseln ihn ganz.",
         "#dizuvo-suche teil=1/1 vollstaendig=ja"},
        {"fehlende Datei", {"/gibt/es/nicht"}, "", 1, "/gibt/es/nicht", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        const auto beginn = std::chrono::steady_clock::now();
        const Lauf lauf = StartenVon(DIZUVO_SUCHE, f.Argumente, f.Eingabe, f.AusgabeNach);
        EXPECT_EQ(lauf.Status, f.Status) << lauf.Fehler;
        EXPECT_NE(lauf.Fehler.find(f.Fehler), std::string::npos) << lauf.Fehler;
        EXPECT_EQ(Schluss(lauf.Aus), f.Schluss) << lauf.Aus;
        // Loose: catches a time limit that the search ignores.
        EXPECT_LT(std::chrono::steady_clock::now() - beginn, std::chrono::seconds(20));
    }
    const Lauf version = Suche({"--version"}, "");
    EXPECT_EQ(version.Aus, "dizuvo-suche 2.5.1\n");
}

// SIGTERM, which a batch system sends at its time limit, and Ctrl+C stop the search; it prints
// the best so far, or says that nothing was found yet, and exits 4.
TEST(DizuvoSuche, SignalZeigtDasBesteBisDahin) {
    const std::string zufall = Datei("signal_zufall", Zufall(120, 3));
    const std::string aus = Datei("signal_aus", ""), fehler = Datei("signal_fehler", "");
    struct Fall {
        const char* Signal;
        // Started in the background, its pid in $p: searching, or still reading its input.
        std::string Start;
        // Seconds until the signal: long enough for a search to have candidates on a loaded
        // machine and under the sanitizers, short enough for one still reading its input.
        const char* Warten;
        std::string Meldung;
        bool Kandidaten;
    };
    const std::vector<Fall> faelle = {
        {"TERM", DIZUVO_SUCHE " --threads 2 " + zufall, "3", "(SIGTERM); gezeigt ist das Beste",
         true},
        {"INT", DIZUVO_SUCHE " --threads 2 " + zufall, "3",
         "(SIGINT, Strg+C); gezeigt ist das Beste", true},
        {"TERM", "(sleep 5; cat " + zufall + ") | " DIZUVO_SUCHE, "1",
         "(SIGTERM); gefunden war bis dahin noch nichts.", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Start);
        const Lauf lauf =
            StartenVon("/bin/sh", {"-c", f.Start + " > " + aus + " 2> " + fehler +
                                             " & p=$!; sleep " + f.Warten + "; kill -" + f.Signal +
                                             " $p; wait $p; echo $?; cat " + aus + " " + fehler});
        EXPECT_EQ(lauf.Aus.substr(0, 2), "4\n") << lauf.Aus;
        EXPECT_NE(lauf.Aus.find("Die Suche wurde vor ihrem Ende beendet " + f.Meldung),
                  std::string::npos)
            << lauf.Aus;
        EXPECT_EQ(Zeilen(lauf.Aus.substr(2, lauf.Aus.find("#dizuvo-suche") - 2)).empty(),
                  !f.Kandidaten)
            << lauf.Aus;
        EXPECT_NE(lauf.Aus.find("vollstaendig=nein abbruch=signal"), std::string::npos);
    }
}

// The slice that finds German writes the stop file, and a slice of the same message that
// sees it stops; a stop file of another message stops nothing.
TEST(DizuvoSuche, StoppdateiBeendetDieAnderenTeile) {
    const std::string geheim = Verschluesselt(Beispiel);
    const std::string stopp = Datei("stopp", "") + ".gefunden";
    std::remove(stopp.c_str());
    const Lauf finder = Suche(Mit(Tagesschluessel, {"--stoppdatei", stopp}), geheim);
    ASSERT_EQ(finder.Status, 0) << finder.Fehler;
    std::ifstream datei(stopp);
    std::string zeile;
    ASSERT_TRUE(std::getline(datei, zeile)) << stopp;
    EXPECT_EQ(zeile.rfind("#dizuvo-suche gefunden geheimtext=", 0), 0u) << zeile;

    // Without it, this slice would search every order in every pass, for minutes.
    const std::vector<std::string> langsam = {"--walzen", "123",          "--teil",
                                              "1/3",      "--stoppdatei", stopp};
    const Lauf gestoppt = Suche(langsam, geheim);
    EXPECT_EQ(gestoppt.Status, 4) << gestoppt.Fehler;
    EXPECT_NE(gestoppt.Fehler.find("ein anderer Teil hat deutschen Klartext gefunden"),
              std::string::npos)
        << gestoppt.Fehler;
    EXPECT_EQ(Schluss(gestoppt.Aus), "#dizuvo-suche teil=1/3 vollstaendig=nein abbruch=stoppdatei");
    EXPECT_EQ(Suche(Mit(langsam, {"--erfolg-ohne-fund"}), geheim).Status, 0);

    const Lauf fremd = Suche({"--zeit", "1", "--stoppdatei", stopp}, Zufall(120, 9));
    EXPECT_EQ(fremd.Status, 4) << fremd.Fehler;
    EXPECT_EQ(Schluss(fremd.Aus), "#dizuvo-suche teil=1/1 vollstaendig=nein abbruch=zeit");
}

// What a merge is given, and what it says: a slice missing, empty, cut short or stopped
// makes it incomplete, in its message, its closing line and its status; a slice of another
// message is refused.
TEST(DizuvoSuche, ZusammenfuehrenSagtWasFehlt) {
    const std::string zufall = Zufall(120, 11);
    std::vector<std::string> teile, ausgaben;
    for (const char* k : {"1", "2", "3"}) {
        const Lauf lauf = Suche(Mit(Tagesschluessel, {"--teil", std::string(k) + "/3"}), zufall);
        ASSERT_EQ(lauf.Status, 3) << lauf.Fehler;
        ausgaben.push_back(lauf.Aus);
        teile.push_back(Datei(std::string("zf_teil") + k, lauf.Aus));
    }
    const Lauf json = Suche(Mit(Tagesschluessel, {"--teil", "3/3", "--json"}), zufall);
    auto halb = nlohmann::json::parse(json.Aus);
    const std::string jsonTeil = Datei("zf_json", json.Aus);
    halb["vollstaendig"] = false;
    halb["abbruch"] = "zeit";
    const std::string jsonHalb = Datei("zf_json_halb", halb.dump());
    const Lauf fremd = Suche(Mit(Tagesschluessel, {"--teil", "2/3"}), Zufall(120, 12));
    const std::string leer = Datei("zf_leer", "");
    const std::string ohneSchluss =
        Datei("zf_ohne", ausgaben[0].substr(0, ausgaben[0].find("#dizuvo-suche")));
    const std::string zweiKurz = Datei("zf_kurz", ausgaben[1].substr(0, ausgaben[1].size() - 30));
    // Eleven pairs: dizuvo-text would refuse the command.
    const std::string elf = Datei(
        "zf_elf", "-4.0000\tdizuvo-text --walzenlage 245 --ringe BUL --stecker \"AV BS CG DL FU "
                  "HZ IN KM OW RX EY\" --grund DMH --reflektor B\tAMMON\t-5.5000\n");

    struct Fall {
        const char* Name;
        std::vector<std::string> Dateien;
        int Status;
        std::vector<std::string> Meldungen;
        std::string Schluss;
    };
    const std::string unvollstaendig = "#dizuvo-suche teil=1/1 vollstaendig=nein abbruch=teile";
    const std::vector<Fall> faelle = {
        {"alle", teile, 3, {"Nichts Lesbares gefunden"}, "#dizuvo-suche teil=1/1 vollstaendig=ja"},
        {"alle, einer als JSON",
         {teile[0], teile[1], jsonTeil},
         3,
         {},
         "#dizuvo-suche teil=1/1 vollstaendig=ja"},
        {"einer fehlt", {teile[0], teile[2]}, 4, {"Es fehlt Teil 2 von 3."}, unvollstaendig},
        {"zwei fehlen", {teile[1]}, 4, {"Es fehlen die Teile 1, 3 von 3."}, unvollstaendig},
        {"nur Zeilen ohne Schlusszeile",
         {ohneSchluss},
         4,
         {"zf_ohne: sagt nicht, von welchem Teil und Geheimtext es ist"},
         unvollstaendig},
        {"ein leerer",
         {teile[0], teile[1], teile[2], leer},
         4,
         {"zf_leer: leer; ein Teil ohne Ausgabe"},
         unvollstaendig},
        {"einer abgeschnitten",
         {teile[0], zweiKurz, teile[2]},
         4,
         {"zf_kurz: Die letzte Zeile ist abgeschnitten", "Es fehlt Teil 2 von 3."},
         unvollstaendig},
        {"ein JSON-Teil unvollständig",
         {teile[0], teile[1], jsonHalb},
         4,
         {"Teil 3/3 wurde vor seinem Ende beendet (Zeitgrenze).",
          "Die Suche wurde vor ihrem Ende beendet (nicht alle Teile sind da und vollständig)"},
         unvollstaendig},
        {"ein Teil eines anderen Geheimtexts",
         {teile[0], Datei("zf_fremd", fremd.Aus)},
         2,
         {"zf_fremd: ein Teil eines anderen Geheimtexts"},
         ""},
        {"elf Steckerpaare", {elf}, 2, {"Einstellungen, die dizuvo-text nicht nimmt"}, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        const Lauf lauf = Suche(Mit({"--zusammenfuehren"}, f.Dateien), "");
        EXPECT_EQ(lauf.Status, f.Status) << lauf.Fehler;
        for (const std::string& m : f.Meldungen) {
            EXPECT_NE(lauf.Fehler.find(m), std::string::npos) << lauf.Fehler;
        }
        EXPECT_EQ(Schluss(lauf.Aus), f.Schluss) << lauf.Aus;
    }
    const Lauf alsJson = Suche({"--zusammenfuehren", "--json", teile[0], jsonHalb}, "");
    EXPECT_FALSE(nlohmann::json::parse(alsJson.Aus)["vollstaendig"]);
    EXPECT_EQ(nlohmann::json::parse(alsJson.Aus)["abbruch"], "teile");
}

// Slices under GNU parallel, one of them stopped by SIGTERM as a batch system stops it: the
// others count as done, and the merge has the answer and says that it is incomplete.
TEST(DizuvoSuche, TeilMitSigtermMachtDieZusammenfuehrungUnvollstaendig) {
    const std::string geheim = Datei("sigterm_geheim", Verschluesselt(Beispiel));
    const std::string teil = Datei("sigterm_teil", "");
    const std::string suche = DIZUVO_SUCHE " --walzenlage 245 --stecker AVBSCGDLFUHZINKMOWRX "
                                           "--threads 1 --erfolg-ohne-fund --teil {}/3";
    // Slice 2 is stopped while it still waits for its input.
    const std::string befehl =
        "parallel --will-cite 'if [ {} = 2 ]; then (sleep 2; cat " + geheim + ") | " + suche +
        " > " + teil + "{} 2>/dev/null & p=$!; sleep 0.5; kill -TERM $p; wait $p; else " + suche +
        " " + geheim + " > " + teil + "{} 2>/dev/null; fi' ::: 1 2 3; echo parallel=$?; " +
        DIZUVO_SUCHE " --zusammenfuehren " + teil + "1 " + teil + "2 " + teil + "3";
    const Lauf lauf = StartenVon("/bin/sh", {"-c", befehl});
    EXPECT_EQ(lauf.Status, 0) << lauf.Fehler;
    EXPECT_NE(lauf.Aus.find("parallel=1\n"), std::string::npos) << lauf.Aus;
    EXPECT_NE(lauf.Fehler.find("Teil 2/3 wurde vor seinem Ende beendet (Signal)."),
              std::string::npos)
        << lauf.Fehler;
    EXPECT_NE(lauf.Fehler.find("Der beste Klartext sieht nach deutschem Text aus."),
              std::string::npos)
        << lauf.Fehler;
    EXPECT_EQ(Schluss(lauf.Aus), "#dizuvo-suche teil=1/1 vollstaendig=nein abbruch=teile");
    EXPECT_EQ(Felder(Zeilen(lauf.Aus.substr(lauf.Aus.find('\n') + 1))[0])[2],
              Klartext.substr(0, 60));
}

// Read in pieces: a crib search on a long input takes the memory of a short one.
TEST(DizuvoSuche, SpeicherWaechstNichtMitDerEingabe) {
    const std::vector<std::string> suche = {"--walzenlage", "245",     "--ringe",
                                            "BUL",          "--grund", "DMH",
                                            "--krippe",     "WETTER",  "--erfolg-ohne-fund"};
    const long klein = GroessterSpeicher(suche, 1, DIZUVO_SUCHE);
    const long gross = GroessterSpeicher(suche, 16, DIZUVO_SUCHE);
    EXPECT_LE(gross, klein + 2048) << klein << " KiB bei 1 MiB, " << gross << " KiB bei 16 MiB";
}

// Two messages of one day: the German above in two parts, each keyed with the example's rotor
// order, rings, plugs and reflector from its own start position, each in a file of its own.
struct Tag {
    std::vector<std::string> Klartexte, Geheimtexte, Dateien;
};

Tag TagAus(const std::string& name, const std::vector<std::string>& gruende) {
    Tag tag;
    tag.Klartexte = {Klartext.substr(0, 150), Klartext.substr(150)};
    for (std::size_t i = 0; i < gruende.size(); ++i) {
        Schluessel s = Beispiel;
        s.Grund = gruende[i];
        tag.Geheimtexte.push_back(Verschluesselt(s, tag.Klartexte[i]));
        tag.Dateien.push_back(Datei(name + std::to_string(i + 1), tag.Geheimtexte[i]));
    }
    return tag;
}

// A joint search's candidates, each its lines after the line that begins it, numbered from 1.
std::vector<std::vector<std::string>> Tageskandidaten(const std::string& text) {
    std::vector<std::vector<std::string>> kandidaten;
    std::istringstream strom(text);
    for (std::string zeile; std::getline(strom, zeile);) {
        if (zeile.rfind("#dizuvo-suche kandidat=", 0) == 0) {
            EXPECT_EQ(zeile, "#dizuvo-suche kandidat=" + std::to_string(kandidaten.size() + 1) +
                                 " sprueche=2");
            kandidaten.emplace_back();
        } else if (zeile.rfind("#dizuvo-suche ", 0) == 0) {
            continue;
        } else if (kandidaten.empty()) {
            ADD_FAILURE() << "vor dem ersten Kandidaten: " << zeile;
        } else {
            kandidaten.back().push_back(zeile);
        }
    }
    return kandidaten;
}

// Of a day whose rotor order, rings and reflector are known, the search finds each message's
// start position: from the plugs, or from each message's crib where the plugs are unknown, and
// with a message on standard input. Each candidate has a line per message, in the files' order,
// with the day's score and threshold, and its command deciphers that message.
TEST(DizuvoSuche, GemeinsamFindetJedenSpruch) {
    const Tag tag = TagAus("gemeinsam", {"DMH", "QWE"});
    const std::string& a = tag.Dateien[0];
    const std::string& b = tag.Dateien[1];
    struct Fall {
        const char* Name;
        std::vector<std::string> Argumente;
        std::string Eingabe;
    };
    const std::vector<Fall> faelle = {
        {"nur die Grundstellungen fehlen", Mit(Tagesschluessel, {a, b}), ""},
        {"die Stecker fehlen, je Spruch eine Krippe",
         {"--walzenlage", "245", "--ringe", "BUL", "--reflektor", "B", "--krippe",
          b + ":oerfer vorbei während", "--stelle", b + ":1", "--krippe", a + ":AMMONTAGFUHRDERZUG",
          "--stelle", a + ":1", a, b},
         ""},
        {"der zweite Spruch auf der Standardeingabe", Mit(Tagesschluessel, {a, "-"}),
         tag.Geheimtexte[1]},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        const Lauf lauf = Suche(Mit({"--gemeinsam", "--kandidaten", "2"}, f.Argumente), f.Eingabe);
        ASSERT_EQ(lauf.Status, 0) << lauf.Fehler;
        EXPECT_NE(lauf.Fehler.find("Die Klartexte des besten Tagesschlüssels sehen nach deutschem "
                                   "Text aus."),
                  std::string::npos)
            << lauf.Fehler;
        const auto kandidaten = Tageskandidaten(lauf.Aus);
        ASSERT_FALSE(kandidaten.empty()) << lauf.Aus;
        for (const auto& k : kandidaten) {
            ASSERT_EQ(k.size(), 2u) << lauf.Aus;
            EXPECT_EQ(Felder(k[0])[0], Felder(k[1])[0]);
            EXPECT_EQ(Felder(k[1])[3], Felder(kandidaten[0][0])[3]);
        }
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(
                Felder(kandidaten[0][i])[1],
                "dizuvo-text --walzenlage 245 --ringe BUL --stecker \"AV BS CG DL FU HZ IN KM "
                "OW RX\" --grund " +
                    std::string(i == 0 ? "DMH" : "QWE") + " --reflektor B");
            EXPECT_EQ(Felder(kandidaten[0][i])[2], tag.Klartexte[i].substr(0, 60));
        }
        KandidatenStimmen(lauf.Aus, tag.Geheimtexte);
        EXPECT_EQ(Schluss(lauf.Aus), "#dizuvo-suche teil=1/1 sprueche=2 vollstaendig=ja");
    }
}

TEST(DizuvoSuche, GemeinsamAlsJsonNachSchema) {
    const Tag tag = TagAus("gemeinsam_json", {"DMH", "QWE"});
    const Lauf lauf =
        Suche(Mit(Tagesschluessel, {"--gemeinsam", "--json", tag.Dateien[0], tag.Dateien[1]}), "");
    ASSERT_EQ(lauf.Status, 0) << lauf.Fehler;
    const auto json = nlohmann::json::parse(lauf.Aus);
    ASSERT_EQ(Abweichung(Schema(), json, "$"), "");
    EXPECT_EQ(json["sprueche"], 2);
    EXPECT_TRUE(json["deutsch"]);
    const auto& bester = json["kandidaten"][0];
    EXPECT_EQ(bester["einstellungen"], nlohmann::json({{"walzenlage", "245"},
                                                       {"ringe", "BUL"},
                                                       {"stecker", "AV BS CG DL FU HZ IN KM OW RX"},
                                                       {"reflektor", "B"}}));
    ASSERT_EQ(bester["sprueche"].size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& spruch = bester["sprueche"][i];
        EXPECT_EQ(spruch["datei"], tag.Dateien[i]);
        EXPECT_EQ(spruch["grund"], i == 0 ? "DMH" : "QWE");
        EXPECT_EQ(spruch["klartext"], tag.Klartexte[i].substr(0, 60));
        EXPECT_NE(spruch["befehl"].get<std::string>().find("--grund " +
                                                           spruch["grund"].get<std::string>()),
                  std::string::npos);
    }
}

// A joint search's slices merge to the ranking of one run, whole where every rotor order is
// searched; a slice written as JSON merges with those as text.
TEST(DizuvoSuche, TeileEinerGemeinsamenSucheWieEinLauf) {
    const Tag tag = TagAus("gemeinsam_teile", {"DMH", "QWE"});
    const std::vector<std::string> suche = Mit(
        {"--gemeinsam", "--walzen", "245", "--ringe", "BUL", "--stecker", "AVBSCGDLFUHZINKMOWRX",
         "--reflektor", "B", "--alle-walzenlagen", "--kandidaten", "4", "--threads", "1"},
        tag.Dateien);
    const Lauf einer = Suche(suche, "");
    ASSERT_EQ(einer.Status, 0) << einer.Fehler;
    ASSERT_FALSE(Tageskandidaten(einer.Aus).empty()) << einer.Aus;
    std::vector<std::string> teile;
    for (const char* k : {"1", "2"}) {
        const Lauf teil = Suche(Mit(suche, {"--teil", std::string(k) + "/2"}), "");
        ASSERT_NE(teil.Status, 2) << teil.Fehler;
        teile.push_back(Datei(std::string("gemeinsam_teil") + k, teil.Aus));
    }
    const Lauf zusammen = Suche(Mit({"--zusammenfuehren", "--kandidaten", "4"}, teile), "");
    EXPECT_EQ(zusammen.Status, 0) << zusammen.Fehler;
    EXPECT_EQ(zusammen.Aus, einer.Aus);

    const Lauf json = Suche(Mit(suche, {"--teil", "2/2", "--json"}), "");
    const Lauf gemischt = Suche(
        {"--zusammenfuehren", "--kandidaten", "1", teile[0], Datei("gemeinsam_json2", json.Aus)},
        "");
    EXPECT_EQ(gemischt.Status, 0) << gemischt.Fehler;
    ASSERT_FALSE(Tageskandidaten(gemischt.Aus).empty()) << gemischt.Aus;
    EXPECT_EQ(Tageskandidaten(gemischt.Aus)[0], Tageskandidaten(einer.Aus)[0]);
}

// What a joint search refuses, naming the message at fault, and what its merge refuses or
// calls incomplete: too few messages, one twice, a start position for the day, a crib that
// names no message, another day's slice, a single search's slice among a joint one's.
TEST(DizuvoSuche, GemeinsamWeistZurueckWasNichtPasst) {
    const Tag tag = TagAus("gemeinsam_falsch", {"DMH", "QWE"});
    const std::string& a = tag.Dateien[0];
    const std::string& b = tag.Dateien[1];
    const std::string kurz = Datei("gemeinsam_kurz", "ABCDEFGHI");
    const auto gemeinsam = [](const std::vector<std::string>& argumente) {
        return Mit(Mit(Tagesschluessel, {"--gemeinsam"}), argumente);
    };
    const auto teil = [&](const std::vector<std::string>& argumente, const std::string& name) {
        return Datei(name, Suche(Mit(Tagesschluessel, Mit({"--teil", "2/2"}, argumente)), "").Aus);
    };
    const std::string zweiter = teil({"--gemeinsam", a, b}, "gemeinsam_zweiter");
    const std::string andererTag = teil({"--gemeinsam", b, a}, "gemeinsam_anderer");
    const std::string einzeln = teil({a}, "gemeinsam_einzeln");
    // A slice of a day that no key reads.
    const std::string unlesbar = teil({"--gemeinsam", Datei("gemeinsam_zufall1", Zufall(120, 21)),
                                       Datei("gemeinsam_zufall2", Zufall(120, 22))},
                                      "gemeinsam_unlesbar");
    // A candidate whose second line has other rings than its first.
    const std::string ganz = Suche(gemeinsam({a, b}), "").Aus;
    const auto zeilen = Zeilen(ganz);
    ASSERT_GE(zeilen.size(), 2u) << ganz;
    const std::string anfang = "#dizuvo-suche kandidat=1 sprueche=2\n" + zeilen[0] + "\n";
    std::string andereRinge = zeilen[1];
    andereRinge.replace(andereRinge.find("--ringe BUL"), 11, "--ringe BUM");

    struct Fall {
        std::vector<std::string> Argumente;
        int Status;
        std::string Meldung;
    };
    const std::vector<Fall> faelle = {
        {gemeinsam({a}), 2, "Mit --gemeinsam sind zwei oder mehr Dateien zu nennen"},
        {gemeinsam({}), 2, "Mit --gemeinsam sind zwei oder mehr Dateien zu nennen"},
        {gemeinsam({a, b, a}), 2, a + " ist zweimal genannt"},
        {gemeinsam({"-", a, "-"}), 2, "Standardeingabe ist zweimal genannt"},
        {gemeinsam({"--grund", "DMH", a, b}), 2, "Die Option --grund gilt nicht mit --gemeinsam"},
        {gemeinsam({"--krippe", "AMMONTAG", a, b}), 2,
         "--krippe AMMONTAG nennt keinen der Sprüche."},
        {gemeinsam({"--krippe", b + ":ERFER", "--krippe", b + ":VORBEI", a, b}), 2,
         b + ": --krippe ist für diesen Spruch zweimal gegeben."},
        {gemeinsam({"--krippe", a + ":AMMON", "--stelle", b + ":3", a, b}), 2,
         b + ": Die Option --stelle gilt nur mit --krippe."},
        {gemeinsam({"--krippe", b + ":OERFERVORBEI", "--stelle", b + ":140", a, b}), 2,
         b + ": Die Krippe reicht über das Ende des Geheimtexts: 12 Buchstaben ab Stelle 140, der "
             "Geheimtext hat 142."},
        {gemeinsam({a, kurz}), 2,
         kurz +
             ": Der Geheimtext ist zu kurz für die Suche: 9 Buchstaben, nötig sind mindestens 10."},
        {gemeinsam({a, "/gibt/es/nicht"}), 1, "/gibt/es/nicht"},
        {{"--zusammenfuehren", "--gemeinsam", zweiter},
         2,
         "Die Option --gemeinsam gilt nicht mit --zusammenfuehren."},
        {{"--zusammenfuehren", zweiter, andererTag},
         2,
         andererTag + ": ein Teil einer Suche anderer Sprüche (Prüfsumme "},
        {{"--zusammenfuehren", zweiter, einzeln},
         2,
         einzeln + ": ein Teil einer einzelnen Suche, in " + zweiter +
             " einer gemeinsamen Suche von 2 Sprüchen."},
        {{"--zusammenfuehren", Datei("gemeinsam_ringe", anfang + andereRinge + "\n")},
         2,
         "ein Kandidat einer gemeinsamen Suche mit Zeilen verschiedener Tagesschlüssel"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Meldung);
        const Lauf lauf = Suche(f.Argumente, "");
        EXPECT_EQ(lauf.Status, f.Status) << lauf.Fehler;
        EXPECT_NE(lauf.Fehler.find(f.Meldung), std::string::npos) << lauf.Fehler;
        EXPECT_EQ(lauf.Aus, "");
    }

    // A slice missing, and one cut off within a candidate, leave the merge incomplete.
    for (const auto& [datei, meldung] :
         {std::pair{unlesbar, "Es fehlt Teil 1 von 2."},
          std::pair{Datei("gemeinsam_halb", anfang),
                    "gemeinsam_halb: sagt nicht, von welchem Teil und Geheimtext es ist"}}) {
        SCOPED_TRACE(meldung);
        const Lauf lauf = Suche({"--zusammenfuehren", datei}, "");
        EXPECT_EQ(lauf.Status, 4) << lauf.Fehler;
        EXPECT_NE(lauf.Fehler.find(meldung), std::string::npos) << lauf.Fehler;
        EXPECT_EQ(Schluss(lauf.Aus), "#dizuvo-suche teil=1/1 sprueche=2 vollstaendig=nein "
                                     "abbruch=teile");
    }
}
} // namespace
