// Reads the compiled Windows resources (dizuvo.res, dizuvo-text.res) and checks
// each program's icon group and version data as Windows will see them in the
// executable.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t RtIcon = 3;
constexpr std::uint16_t RtGroupIcon = 14;
constexpr std::uint16_t RtVersion = 16;
constexpr std::uint16_t DeutschDeutschland = 0x0407;

// Binary mode matters: text mode on Windows would change line ends and stop at a 0x1A byte, which
// shifts every later offset. An empty file gives an empty vector, not an exception.
Bytes Datei(const char* pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    if (!datei) {
        throw std::runtime_error(std::string("cannot read ") + pfad);
    }
    return Bytes(std::istreambuf_iterator<char>(datei), {});
}

// All reads go through .at(), so a malformed file fails the test instead of
// reading past the end.
std::uint16_t Wort(const Bytes& b, std::size_t pos) {
    // Low byte first, so the bytes 07 04 read as 0x0407. Both bytes are promoted to int before the
    // shift, so the high one is not cut off.
    return static_cast<std::uint16_t>(b.at(pos) | b.at(pos + 1) << 8);
}

std::uint32_t Doppelwort(const Bytes& b, std::size_t pos) {
    // The upper word is widened before the shift, because a word of 0x8000 or more would overflow
    // a signed int. The bytes BD 04 EF FE give 0x04BD and 0xFEEF, together 0xFEEF04BD.
    return Wort(b, pos) | static_cast<std::uint32_t>(Wort(b, pos + 2)) << 16;
}

std::size_t Ausgerichtet(std::size_t pos) {
    // Rounds up to a multiple of four: 30 becomes 32, and 32 stays 32. Positions count from the
    // start of the buffer passed along, so that start must itself be an aligned point of the
    // format.
    return (pos + 3) & ~std::size_t{3};
}

Bytes Ausschnitt(const Bytes& b, std::size_t anfang, std::size_t laenge) {
    // Subtracting instead of adding anfang and laenge keeps a huge length from wrapping round and
    // passing the check. A zero length at the very end is allowed and gives an empty result.
    if (anfang > b.size() || laenge > b.size() - anfang) {
        throw std::out_of_range("field runs past the end of its data");
    }
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(anfang),
                 b.begin() + static_cast<std::ptrdiff_t>(anfang + laenge));
}

// A NUL-terminated UTF-16 text; the texts checked here are all ASCII.
std::string Text(const Bytes& b, std::size_t& pos) {
    std::string text;
    for (std::uint16_t c; (c = Wort(b, pos)) != 0; pos += 2) {
        text += c < 0x80 ? static_cast<char>(c) : '?';
    }
    // Steps over the terminator, so the caller's pos stands on whatever follows the text.
    pos += 2;
    return text;
}

// Type and name of a resource: a number or a text.
struct Kennung {
    // Zero when the resource is identified by a text; Finden compares both members, so the unused
    // one must keep its default.
    std::uint16_t nummer = 0;
    std::string text;
};

Kennung KennungLesen(const Bytes& b, std::size_t& pos) {
    // The word 0xFFFF announces a number in the next word: FF FF 10 00 gives 16 and uses four
    // bytes. Any other word is already the first character of a text, so it is read again by Text.
    if (Wort(b, pos) == 0xFFFF) {
        const Kennung k{Wort(b, pos + 2), {}};
        pos += 4;
        return k;
    }
    return {0, Text(b, pos)};
}

struct Ressource {
    Kennung typ;
    Kennung name;
    std::uint16_t sprache = 0;
    Bytes daten;
};

std::vector<Ressource> Ressourcen(const Bytes& res) {
    std::vector<Ressource> liste;
    for (std::size_t pos = 0; pos < res.size();) {
        // An entry opens with the size of its data and the size of its header. The empty entry
        // that starts a 32-bit .res file passes through here too and ends up in the list with no
        // data.
        const std::uint32_t datenGroesse = Doppelwort(res, pos);
        const std::uint32_t kopfGroesse = Doppelwort(res, pos + 4);
        std::size_t feld = pos + 8;
        Ressource r;
        r.typ = KennungLesen(res, feld);
        // Type comes before name, and feld moves on with each call. With type 14 and the name
        // MAINICON, feld goes from 8 to 12 to 30; aligned to 32, that puts the language at 38,
        // counted from the entry.
        r.name = KennungLesen(res, feld);
        // After the names: data version (4 bytes), memory flags (2), language (2).
        r.sprache = Wort(res, Ausgerichtet(feld) + 6);
        r.daten = Ausschnitt(res, pos + kopfGroesse, datenGroesse);
        // The stored sizes leave out the padding behind the data: a 32-byte header with 10 bytes
        // of data ends at 42, and the next entry starts at 44.
        pos = Ausgerichtet(pos + kopfGroesse + datenGroesse);
        liste.push_back(std::move(r));
    }
    return liste;
}

// One node of the version resource's tree: key, value and children.
struct Block {
    std::string schluessel;
    std::uint16_t typ = 0;
    Bytes wert;
    std::vector<Block> kinder;

    // The reference points into this node's own children, so it lives no longer than the node. A
    // missing key throws, which lets calls be chained without checks.
    const Block& Kind(std::string_view name) const {
        for (const Block& kind : kinder) {
            if (kind.schluessel == name) {
                return kind;
            }
        }
        throw std::runtime_error("no block " + std::string(name) + " in " + schluessel);
    }

    std::string Wert() const {
        // Decodes up to the first NUL. A value without one, even an empty value, throws out of
        // Wort.
        std::size_t pos = 0;
        return Text(wert, pos);
    }
};

Block BlockLesen(const Bytes& b, std::size_t pos) {
    // The length covers the whole block with its children, so ende is where the search for
    // children stops.
    const std::size_t ende = pos + Wort(b, pos);
    const std::uint16_t wertLaenge = Wort(b, pos + 2);
    Block block;
    block.typ = Wort(b, pos + 4);
    std::size_t feld = pos + 6;
    block.schluessel = Text(b, feld);
    feld = Ausgerichtet(feld);
    // A text value counts UTF-16 characters, a binary one bytes.
    const std::size_t wertBytes = block.typ == 1 ? 2u * wertLaenge : wertLaenge;
    block.wert = Ausschnitt(b, feld, wertBytes);
    for (feld = Ausgerichtet(feld + wertBytes); feld < ende;) {
        // A zero length would leave feld in place and recurse into the same spot again, so it is
        // refused before the child is read.
        if (Wort(b, feld) == 0) {
            throw std::runtime_error("empty block in " + block.schluessel);
        }
        block.kinder.push_back(BlockLesen(b, feld));
        // A child's length does not count the padding up to its next sibling.
        feld = Ausgerichtet(feld + Wort(b, feld));
    }
    return block;
}

// Each program has its own compiled resources: the window and the command-line program.
struct Programm {
    const char* res;
    const char* name;
};

// GoogleTest finds this overload through the parameter's type and uses it to print the program's
// name instead of raw bytes.
void PrintTo(const Programm& programm, std::ostream* aus) {
    *aus << programm.name;
}

class Ressourcendatei : public testing::TestWithParam<Programm> {
protected:
    void SetUp() override {
        // The list must be filled before Finden can search it. Since a missing version resource
        // throws here, the icon tests fail as well without one.
        liste = Ressourcen(Datei(GetParam().res));
        wurzel = BlockLesen(Finden(RtVersion, {1, {}}).daten, 0);
    }

    const Ressource& Finden(std::uint16_t typ, const Kennung& name) const {
        for (const Ressource& r : liste) {
            if (r.typ.nummer == typ && r.name.nummer == name.nummer && r.name.text == name.text) {
                return r;
            }
        }
        throw std::runtime_error("resource of type " + std::to_string(typ) + " not found");
    }

    const Block& Wurzel() const { return wurzel; }

private:
    std::vector<Ressource> liste;
    Block wurzel;
};

using Versionsdaten = Ressourcendatei;
using Programmsymbol = Ressourcendatei;

TEST_P(Versionsdaten, SindEineDeutscheRessource) {
    const Ressource& version = Finden(RtVersion, {1, {}});
    EXPECT_EQ(version.sprache, DeutschDeutschland);
    EXPECT_EQ(Wurzel().schluessel, "VS_VERSION_INFO");
}

TEST_P(Versionsdaten, FesterTeil) {
    const Bytes& fest = Wurzel().wert;
    // Thirteen 32-bit fields. The positions 4, 44 and 48 are not compared below.
    ASSERT_EQ(fest.size(), 52u);
    // Each version is split over two fields with two 16-bit parts apiece: 0x00020000 is 2.0 and
    // 0x00000005 is 0.5, together 2.0.0.5.
    const struct {
        const char* feld;
        std::size_t pos;
        std::uint32_t erwartet;
    } faelle[] = {
        {"signature", 0, 0xFEEF04BD},
        {"file version 2.0", 8, 0x00020000},
        {"file version .0.5", 12, 0x00000005},
        {"product version 2.0", 16, 0x00020000},
        {"product version .0.5", 20, 0x00000005},
        {"flags mask", 24, 0x3F},
        {"flags", 28, 0},
        {"OS: 32-bit Windows", 32, 0x4},
        {"type: application", 36, 0x1},
        {"subtype", 40, 0},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.feld);
        EXPECT_EQ(Doppelwort(fest, fall.pos), fall.erwartet);
    }
}

TEST_P(Versionsdaten, TexteDeutschMitCodeSeite1252) {
    const Block& texte = Wurzel().Kind("StringFileInfo");
    ASSERT_EQ(texte.kinder.size(), 1u);
    // The key is language and code page in hex: 0407, then 04E4, which is 1252.
    const Block& tabelle = texte.Kind("040704E4");
    // Both strings are kept as locals because the table below stores only their c_str() pointers.
    const std::string name = GetParam().name;
    const std::string dateiname = name + ".exe";
    const struct {
        const char* schluessel;
        const char* wert;
    } faelle[] = {
        {"ProductVersion", "2.5.1"},
        {"FileVersion", "2.0.0.5"},
        {"ProductName", "Dizuvo"},
        {"InternalName", name.c_str()},
        {"OriginalFilename", dateiname.c_str()},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.schluessel);
        EXPECT_EQ(tabelle.Kind(fall.schluessel).Wert(), fall.wert);
    }
}

TEST_P(Versionsdaten, UebersetzungDeutschMitCodeSeite1252) {
    const Bytes& paare = Wurzel().Kind("VarFileInfo").Kind("Translation").wert;
    ASSERT_EQ(paare.size(), 4u);
    EXPECT_EQ(Wort(paare, 0), DeutschDeutschland);
    EXPECT_EQ(Wort(paare, 2), 1252);
}

TEST_P(Programmsymbol, GruppeMainIconTraegtDasBildAusDerIcoDatei) {
    const Bytes& gruppe = Finden(RtGroupIcon, {0, "MAINICON"}).daten;
    ASSERT_EQ(Wort(gruppe, 2), 1) << "icon resource type";
    // With a single image, the one entry starts at 6, right behind the header, and the fixed
    // positions below hold.
    ASSERT_EQ(Wort(gruppe, 4), 1) << "number of images";
    // The group entry repeats the .ico directory entry, with a resource id
    // in place of the file offset.
    EXPECT_EQ(gruppe.at(6), 32) << "width";
    EXPECT_EQ(gruppe.at(7), 32) << "height";
    EXPECT_EQ(gruppe.at(8), 16) << "colours";
    EXPECT_EQ(Wort(gruppe, 12), 4) << "bits per pixel";
    // Counted from the entry's start at 6, the size lies 8 bytes in and the id 12 bytes in.
    const std::uint32_t groesse = Doppelwort(gruppe, 14);
    const std::uint16_t id = Wort(gruppe, 18);

    const Bytes ico = Datei(DIZUVO_ICO);
    // The .ico entry has its size at the same place, 14, but a four-byte file offset at 18 where
    // the group has the id.
    const Bytes bild = Ausschnitt(ico, Doppelwort(ico, 18), Doppelwort(ico, 14));
    const Ressource& symbol = Finden(RtIcon, {id, {}});
    EXPECT_EQ(symbol.daten.size(), groesse);
    // The size check above ties the image to the group entry; this one ties its bytes to the .ico
    // file.
    EXPECT_EQ(symbol.daten, bild);
}

const Programm Programme[] = {
    {DIZUVO_RES, "dizuvo"},
    {DIZUVO_TEXT_RES, "dizuvo-text"},
};

// Both suites run once for each program, so every test opens its own .res file again in SetUp.
INSTANTIATE_TEST_SUITE_P(Programme, Versionsdaten, testing::ValuesIn(Programme));
INSTANTIATE_TEST_SUITE_P(Programme, Programmsymbol, testing::ValuesIn(Programme));

} // namespace
