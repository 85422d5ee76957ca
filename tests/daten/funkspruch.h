#pragma once

#include <string>

// A two-part field message from 1941, as printed with its key in the literature on the
// historical three-rotor machine whose rotors I to V and reflector B this machine carries. Its
// ciphertext comes from the original signal, not from this program; the plaintext is German
// field language (X between words, Q for CH) that reads correctly only if every letter is
// right. Key: rotor order 245, rings BUL, plugs AV BS CG DL FU HZ IN KM OW RX, reflector B;
// the first part from BLA, the second from LSD. The tests check the key against it, the
// search's benchmark searches it from the ciphertext alone.
namespace funkspruch {

inline const std::string ErsterTeil = "EDPUD NRGYS ZRCXN UYTPO MRMBO FKTBZ REZKM LXLVE FGUEY SIOZV "
                                      "EQMIK UBPMM YLKLT TDEIS MDICA GYKUA CTCDO MOHWX MUUIA UBSTS "
                                      "LRNBZ SZWNR FXWFY SSXJZ VIJHI DISHP RKLKA YUPAD TXQSP INQMA "
                                      "TLPIF SVKDA SCTAC DPBOP VHJK";
inline const std::string ZweiterTeil =
    "SFBWD NJUSE GQOBH KRTAR EEZMW KPPRB XOHDR OEQGB BGTQV PGVKB "
    "VVGBI MHUSZ YDAJQ IROAX SSSNR EHYGG RPISE ZBOVM QIEMM ZCYSG "
    "QDGRE RVBIL EKXYQ IRGIR QNRDN VRXCY YTNJR";

// The plaintexts as dizuvo-text prints them: groups of five, ten to a line.
inline const std::string ErsterKlartext =
    "AUFKL XABTE ILUNG XVONX KURTI NOWAX KURTI NOWAX NORDW ESTLX\n"
    "SEBEZ XSEBE ZXUAF FLIEG ERSTR ASZER IQTUN GXDUB ROWKI XDUBR\n"
    "OWKIX OPOTS CHKAX OPOTS CHKAX UMXEI NSAQT DREIN ULLXU HRANG\n"
    "ETRET ENXAN GRIFF XINFX RGTX\n";
inline const std::string ZweiterKlartext =
    "DREIG EHTLA NGSAM ABERS IQERV ORWAE RTSXE INSSI EBENN ULLSE\n"
    "QSXUH RXROE MXEIN SXINF RGTXD REIXA UFFLI EGERS TRASZ EMITA\n"
    "NFANG XEINS SEQSX KMXKM XOSTW XKAME NECXK\n";

} // namespace funkspruch
