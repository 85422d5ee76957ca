#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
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
    const Lauf lauf = Starten(s.Optionen(), text);
    EXPECT_EQ(lauf.Status, 0) << lauf.Fehler;
    return lauf.Aus;
}

std::vector<std::string> Felder(const std::string& zeile) {
    std::vector<std::string> felder;
    std::istringstream strom(zeile);
    for (std::string feld; std::getline(strom, feld, '\t');) {
        felder.push_back(feld);
    }
    return felder;
}

std::vector<std::string> Zeilen(const std::string& text) {
    std::vector<std::string> zeilen;
    std::istringstream strom(text);
    for (std::string zeile; std::getline(strom, zeile);) {
        zeilen.push_back(zeile);
    }
    return zeilen;
}

// The words of a command line as a shell splits it; the search quotes only with "".
std::vector<std::string> Woerter(const std::string& befehl) {
    std::vector<std::string> woerter;
    std::string wort;
    bool zitat = false;
    for (const char c : befehl + ' ') {
        if (c == '"') {
            zitat = !zitat;
        } else if (c == ' ' && !zitat) {
            woerter.push_back(wort);
            wort.clear();
        } else {
            wort += c;
        }
    }
    return woerter;
}

// Every candidate's command, run as it stands through dizuvo-text, gives exactly the
// plaintext that the candidate shows; the last field is the score the search asks of German.
void KandidatenStimmen(const std::string& ausgabe, const std::string& geheim) {
    for (const std::string& zeile : Zeilen(ausgabe)) {
        const auto felder = Felder(zeile);
        ASSERT_EQ(felder.size(), 4u) << zeile;
        EXPECT_LE(std::stod(felder[3]), 0) << zeile;
        auto woerter = Woerter(felder[1]);
        ASSERT_EQ(woerter.front(), "dizuvo-text");
        woerter.erase(woerter.begin());
        woerter.insert(woerter.end(), {"--gruppen", "0"});
        const Lauf lauf = Starten(woerter, geheim);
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
        KandidatenStimmen(lauf.Aus, geheim);
    }
}

// A short message whose plugs a known word opens.
TEST(DizuvoSuche, KrippeAnBekannterStelle) {
    const std::string geheim = Verschluesselt(Beispiel, Klartext.substr(0, 80));
    const std::string stelle = std::to_string(Klartext.find("BAHNHOFAB") + 1);
    const Lauf lauf = Suche({"--walzenlage", "245", "--ringe", "BUL", "--grund", "DMH",
                             "--reflektor", "B", "--krippe", "bahnhof ab", "--stelle", stelle},
                            geheim);
    ASSERT_EQ(lauf.Status, 0) << lauf.Fehler;
    EXPECT_EQ(Felder(Zeilen(lauf.Aus)[0])[2], Klartext.substr(0, 60));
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
    EXPECT_EQ(a.Aus, b.Aus);
    EXPECT_EQ(Zeilen(a.Aus).size(), 5u);
}

// Four slices run by GNU parallel, merged by the search itself and by a plain sort, give the
// ranking of one run: slices of the second stage where the rotor order is known, and of the
// rotor orders where it is not.
TEST(DizuvoSuche, VierTeileMitGnuParallelWieEinLauf) {
    const std::string geheim = Datei("teile_geheim", Verschluesselt(Beispiel));
    for (const std::string bekannt :
         {"--walzenlage 245 --stecker AVBSCGDLFUHZINKMOWRX --threads 1 --kandidaten 6 ",
          "--walzen 245 --alle-walzenlagen --tiefe 24 --stecker AVBSCGDLFUHZINKMOWRX "
          "--threads 1 --kandidaten 6 "}) {
        SCOPED_TRACE(bekannt);
        const std::string teile = Datei("teil", "");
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
        const auto trennung = parallel.Aus.find("\n\n");
        ASSERT_NE(trennung, std::string::npos) << parallel.Aus;
        EXPECT_EQ(parallel.Aus.substr(0, trennung + 1), einer.Aus);
        const auto sortiert = Zeilen(parallel.Aus.substr(trennung + 2));
        ASSERT_FALSE(sortiert.empty());
        EXPECT_EQ(Felder(sortiert[0]), Felder(Zeilen(einer.Aus)[0]));
    }
}

// A small check of a value against a JSON schema: types, required members, items.
void Pruefen(const nlohmann::json& schema, const nlohmann::json& wert, const std::string& wo) {
    const std::string typ = schema.at("type");
    const bool passt = typ == "object"    ? wert.is_object()
                       : typ == "array"   ? wert.is_array()
                       : typ == "string"  ? wert.is_string()
                       : typ == "number"  ? wert.is_number()
                       : typ == "boolean" ? wert.is_boolean()
                                          : false;
    ASSERT_TRUE(passt) << wo << " ist kein " << typ;
    if (typ == "object") {
        for (const auto& name : schema.value("required", nlohmann::json::array())) {
            ASSERT_TRUE(wert.contains(name)) << wo << " ohne " << name;
        }
        const auto teile = schema.value("properties", nlohmann::json::object());
        for (const auto& [name, teil] : teile.items()) {
            if (wert.contains(name)) {
                Pruefen(teil, wert.at(name), wo + "." + name);
            }
        }
    }
    if (typ == "array") {
        for (std::size_t i = 0; i < wert.size(); ++i) {
            Pruefen(schema.at("items"), wert[i], wo + "[" + std::to_string(i) + "]");
        }
    }
}

TEST(DizuvoSuche, JsonNachSchema) {
    std::ifstream datei(SUCHE_SCHEMA);
    const auto schema = nlohmann::json::parse(datei);
    const std::string geheim = Verschluesselt(Beispiel);
    const Lauf lauf = Suche({"--walzenlage", "245", "--ringe", "BUL", "--stecker",
                             "AV BS CG DL FU HZ IN KM OW RX", "--json", "--kandidaten", "2"},
                            geheim);
    ASSERT_EQ(lauf.Status, 0) << lauf.Fehler;
    const auto json = nlohmann::json::parse(lauf.Aus);
    Pruefen(schema, json, "$");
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
    for (unsigned x = 7; zufall.size() < 120; x = x * 1103515245u + 12345u) {
        zufall += static_cast<char>('A' + (x >> 16) % 26);
    }
    const Lauf lauf = Suche({"--walzenlage", "245", "--ringe", "BUL", "--stecker",
                             "AV BS CG DL FU HZ IN KM OW RX", "--reflektor", "B"},
                            zufall);
    EXPECT_EQ(lauf.Status, 3) << lauf.Fehler;
    EXPECT_NE(lauf.Fehler.find("Nichts Lesbares gefunden"), std::string::npos) << lauf.Fehler;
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
        EXPECT_EQ(lauf.Status, 3) << lauf.Fehler;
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
         "Die Krippe passt nicht an diese Stelle"},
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
    EXPECT_TRUE(lauf.Status == 0 || lauf.Status == 3) << lauf.Fehler;
    EXPECT_NE(lauf.Fehler.find("vorzeitig beendet"), std::string::npos) << lauf.Fehler;
    EXPECT_FALSE(nlohmann::json::parse(lauf.Aus)["vollstaendig"]);
}

} // namespace
