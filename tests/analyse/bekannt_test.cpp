#include <gtest/gtest.h>

#include "bekannt.h"
#include "suche.h"

namespace dizuvo::analyse {
namespace {

const Angaben Tag{"245", "bul", "AV BS CG DL FU HZ IN KM OW RX", "DMH", "C"};

// Only what is known reaches the request, read as dizuvo-text reads settings.
TEST(Bekannt, NurWasBekanntIst) {
    Auftrag a;
    ASSERT_FALSE(BekanntesEintragen(a, Tag, {true, true, false, true, false}));
    EXPECT_EQ(a.Walzenlage, (std::array<std::int32_t, 3>{2, 4, 5}));
    EXPECT_EQ(a.Ringe, (std::array<std::int32_t, 3>{1, 20, 11}));
    EXPECT_FALSE(a.Grund);
    ASSERT_TRUE(a.Stecker);
    EXPECT_EQ((*a.Stecker)['A' - 'A'], 'V' - 'A');
    EXPECT_EQ(a.SteckerPaare, AlleSteckerpaare);
    EXPECT_EQ(a.Reflektoren, (std::vector<std::int32_t>{0, 1}));

    Auftrag b;
    ASSERT_FALSE(BekanntesEintragen(b, Tag, {false, false, true, false, true}));
    EXPECT_FALSE(b.Walzenlage);
    EXPECT_EQ(b.Grund, (std::array<std::int32_t, 3>{3, 12, 7}));
    EXPECT_FALSE(b.Stecker);
    EXPECT_EQ(b.SteckerPaare, Auftrag{}.SteckerPaare);
    EXPECT_EQ(b.Reflektoren, (std::vector<std::int32_t>{1}));
}

// A wrong setting that is known is named, and nothing is taken; one that is not known is no
// matter.
TEST(Bekannt, FalschesNurWennBekannt) {
    Angaben falsch = Tag;
    falsch.Walzenlage = "246";
    Auftrag a;
    const auto fehler = BekanntesEintragen(a, falsch, {true, true, true, true, true});
    ASSERT_TRUE(fehler);
    EXPECT_EQ(fehler->Wo, Angabe::Walzenlage);
    EXPECT_FALSE(a.Walzenlage);
    EXPECT_FALSE(a.Stecker);
    EXPECT_FALSE(BekanntesEintragen(a, falsch, {false, true, true, true, true}));
}

} // namespace
} // namespace dizuvo::analyse
