#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "angaben.h"
#include "programm.h"

namespace {

// A two-part field message from 1941, as printed with its key in the literature on the
// historical three-rotor machine whose rotors I to V and reflector B this machine carries. Its
// ciphertext comes from the original signal, not from this program; the plaintext is German
// field language (X between words, Q for CH) that reads correctly only if every letter is
// right. Key: rotor order 245, rings BUL, plugs AV BS CG DL FU HZ IN KM OW RX, reflector B.
// Each part names its start position in the clear and its message key enciphered from there.
const std::vector<std::string> Schluessel = {
    "--walzenlage", "245", "--ringe", "BUL", "--stecker", "AV BS CG DL FU HZ IN KM OW RX"};

std::string Entschluesseln(const std::string& grund, const std::string& text) {
    std::vector<std::string> argumente = Schluessel;
    argumente.insert(argumente.end(), {"--grund", grund});
    const Lauf lauf = Starten(argumente, text);
    EXPECT_EQ(lauf.Status, 0) << lauf.Fehler;
    return lauf.Aus;
}

TEST(Funkspruch, ErsterTeil) {
    EXPECT_EQ(Entschluesseln("WXC", "KCH"), "BLA\n");
    EXPECT_EQ(Entschluesseln("BLA", "EDPUD NRGYS ZRCXN UYTPO MRMBO FKTBZ REZKM LXLVE FGUEY SIOZV "
                                    "EQMIK UBPMM YLKLT TDEIS MDICA GYKUA CTCDO MOHWX MUUIA UBSTS "
                                    "LRNBZ SZWNR FXWFY SSXJZ VIJHI DISHP RKLKA YUPAD TXQSP INQMA "
                                    "TLPIF SVKDA SCTAC DPBOP VHJK"),
              "AUFKL XABTE ILUNG XVONX KURTI NOWAX KURTI NOWAX NORDW ESTLX\n"
              "SEBEZ XSEBE ZXUAF FLIEG ERSTR ASZER IQTUN GXDUB ROWKI XDUBR\n"
              "OWKIX OPOTS CHKAX OPOTS CHKAX UMXEI NSAQT DREIN ULLXU HRANG\n"
              "ETRET ENXAN GRIFF XINFX RGTX\n");
}

TEST(Funkspruch, ZweiterTeil) {
    EXPECT_EQ(Entschluesseln("CRS", "YPJ"), "LSD\n");
    EXPECT_EQ(Entschluesseln("LSD", "SFBWD NJUSE GQOBH KRTAR EEZMW KPPRB XOHDR OEQGB BGTQV PGVKB "
                                    "VVGBI MHUSZ YDAJQ IROAX SSSNR EHYGG RPISE ZBOVM QIEMM ZCYSG "
                                    "QDGRE RVBIL EKXYQ IRGIR QNRDN VRXCY YTNJR"),
              "DREIG EHTLA NGSAM ABERS IQERV ORWAE RTSXE INSSI EBENN ULLSE\n"
              "QSXUH RXROE MXEIN SXINF RGTXD REIXA UFFLI EGERS TRASZ EMITA\n"
              "NFANG XEINS SEQSX KMXKM XOSTW XKAME NECXK\n");
}

// The README's example: the message in examples/ and the key that goes with it.
TEST(Beispiel, SpruchMitSeinemSchluessel) {
    const dizuvo::Angaben schluessel{"245", "BUL", "AV BS CG DL FU HZ IN KM OW RX", "BLA", "B"};
    std::ifstream datei(DIZUVO_BEISPIELE "/schluessel.txt");
    const std::string text((std::istreambuf_iterator<char>(datei)), {});
    EXPECT_NE(text.find(dizuvo::Optionen(schluessel) + "\n"), std::string::npos) << text;

    const Lauf lauf = Starten({"--walzenlage", "245", "--ringe", "BUL", "--stecker",
                               "AV BS CG DL FU HZ IN KM OW RX", "--grund", "BLA",
                               DIZUVO_BEISPIELE "/spruch.txt"});
    EXPECT_EQ(lauf.Status, 0) << lauf.Fehler;
    EXPECT_EQ(lauf.Aus, "WERDI ESLES ENKAN NHATD IEMAS CHINE RICHT IGEIN GESTE LLT\n");
}

} // namespace
