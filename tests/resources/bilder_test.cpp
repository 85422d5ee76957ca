// Loads the pictures that the program bundles, the way the window loads them.

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ostream>

namespace {

// The standard 16-colour Windows palette.
constexpr std::array<QRgb, 16> Grundfarben{
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};
constexpr QRgb Purpur = 0xFF800080;
constexpr QRgb Oliv = 0xFF808000;
constexpr QRgb Dunkelrot = 0xFF800000;
constexpr QRgb Rot = 0xFFFF0000;
constexpr QRgb Weiss = 0xFFFFFFFF;

bool IstGrundfarbe(QRgb farbe) {
    return std::find(Grundfarben.begin(), Grundfarben.end(), farbe) != Grundfarben.end();
}

// Counts the pixels of `bild` in the columns [links, rechts) that have the colour `farbe`.
int Anzahl(const QImage& bild, QRgb farbe, int links, int rechts) {
    int n = 0;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = links; x < rechts; ++x) {
            n += bild.pixel(x, y) == farbe;
        }
    }
    return n;
}

QImage Laden(const char* pfad, const char* format) {
    QImageReader leser(QString::fromUtf8(pfad));
    EXPECT_EQ(leser.format().toStdString(), format) << pfad;
    QImage bild = leser.read();
    EXPECT_FALSE(bild.isNull()) << pfad << ": " << leser.errorString().toStdString();
    return bild;
}

struct Knopfbild {
    const char* pfad;
    int breite;
    int hoehe;
    QRgb hintergrund;
};

void PrintTo(const Knopfbild& bild, std::ostream* aus) {
    *aus << bild.pfad;
}

class Knopfbilder : public testing::TestWithParam<Knopfbild> {};

TEST_P(Knopfbilder, SechzehnFarbenUndHintergrundLinksUnten) {
    const Knopfbild& fall = GetParam();
    const QImage bild = Laden(fall.pfad, "bmp");
    ASSERT_EQ(bild.width(), fall.breite);
    ASSERT_EQ(bild.height(), fall.hoehe);
    // A 4-bit bitmap arrives as an indexed image with its palette of at most 16 entries.
    EXPECT_EQ(bild.format(), QImage::Format_Indexed8);
    EXPECT_LE(bild.colorCount(), 16);
    for (const QRgb farbe : bild.colorTable()) {
        EXPECT_TRUE(IstGrundfarbe(farbe)) << std::hex << farbe;
    }
    // The button keys out the colour of the bottom-left pixel.
    EXPECT_EQ(bild.pixel(0, bild.height() - 1), fall.hintergrund);
    const int flaeche = bild.width() * bild.height();
    EXPECT_LT(Anzahl(bild, fall.hintergrund, 0, bild.width()), flaeche) << "nothing drawn";
}

INSTANTIATE_TEST_SUITE_P(Bilder, Knopfbilder,
                         testing::Values(Knopfbild{":/start.bmp", 16, 16, Purpur},
                                         Knopfbild{":/ende.bmp", 36, 18, Oliv}));

TEST(Endebild, LinksAktivRechtsAusgegraut) {
    const QImage bild = Laden(":/ende.bmp", "bmp");
    ASSERT_EQ(bild.width(), 36);
    EXPECT_GT(Anzahl(bild, Dunkelrot, 0, 18), 0);
    EXPECT_GT(Anzahl(bild, Rot, 0, 18), 0);
    EXPECT_EQ(Anzahl(bild, Dunkelrot, 18, 36), 0);
    EXPECT_EQ(Anzahl(bild, Rot, 18, 36), 0);
    EXPECT_GT(Anzahl(bild, Weiss, 18, 36), 0);
}

TEST(Programmsymbol, DurchsichtigeUndDeckendePunkteInSechzehnFarben) {
    const QImage bild = Laden(":/dizuvo.ico", "ico");
    ASSERT_EQ(bild.width(), 32);
    ASSERT_EQ(bild.height(), 32);
    ASSERT_TRUE(bild.hasAlphaChannel());
    int durchsichtig = 0;
    int deckend = 0;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb punkt = bild.pixel(x, y);
            // The mask has one bit per pixel: no pixel is half transparent.
            if (qAlpha(punkt) == 0) {
                ++durchsichtig;
            } else {
                ASSERT_EQ(qAlpha(punkt), 255) << x << "," << y;
                EXPECT_TRUE(IstGrundfarbe(punkt)) << x << "," << y;
                ++deckend;
            }
        }
    }
    EXPECT_GT(durchsichtig, 0);
    EXPECT_GT(deckend, 0);
}

TEST(Programmsymbol, PngDesDesktopEintragsGleichtDemIcon) {
    const QImage ico = Laden(":/dizuvo.ico", "ico").convertToFormat(QImage::Format_ARGB32);
    const QImage png = Laden(DIZUVO_PNG, "png").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(png.size(), ico.size());
    for (int y = 0; y < ico.height(); ++y) {
        for (int x = 0; x < ico.width(); ++x) {
            const QRgb a = ico.pixel(x, y);
            const QRgb b = png.pixel(x, y);
            // Fully transparent pixels may differ in their hidden colour.
            if (qAlpha(a) != 0 || qAlpha(b) != 0) {
                ASSERT_EQ(a, b) << x << "," << y;
            }
        }
    }
}

// The menu sizes are the 32-pixel picture scaled by nearest neighbour: every pixel is the
// original pixel under its centre, so no size gains a blended colour or a soft edge.
class Menusymbole : public testing::TestWithParam<int> {};

TEST_P(Menusymbole, JederPunktIstDerUrpunktUnterSeinerMitte) {
    const int groesse = GetParam();
    const QImage urbild = Laden(DIZUVO_PNG, "png").convertToFormat(QImage::Format_ARGB32);
    const QString pfad = QStringLiteral(DIZUVO_SYMBOLE "/dizuvo-%1.png").arg(groesse);
    const QImage bild =
        Laden(pfad.toUtf8().constData(), "png").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(bild.width(), groesse);
    ASSERT_EQ(bild.height(), groesse);
    for (int y = 0; y < groesse; ++y) {
        for (int x = 0; x < groesse; ++x) {
            const QRgb soll =
                urbild.pixel((2 * x + 1) * 32 / (2 * groesse), (2 * y + 1) * 32 / (2 * groesse));
            const QRgb ist = bild.pixel(x, y);
            if (qAlpha(soll) != 0 || qAlpha(ist) != 0) {
                ASSERT_EQ(ist, soll) << x << "," << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Groessen, Menusymbole, testing::Values(16, 32));

// The mean colour difference, 0 to 255 and transparency counted as black, between `a` and
// `b` both shrunk to 8 by 8 blocks: small for the same picture at any size and rendering,
// large for another arrangement.
double Abstand(const QImage& a, const QImage& b) {
    const auto bloecke = [](const QImage& bild) {
        return bild.convertToFormat(QImage::Format_ARGB32_Premultiplied)
            .scaled(8, 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    const QImage x = bloecke(a);
    const QImage y = bloecke(b);
    double summe = 0;
    for (int j = 0; j < 8; ++j) {
        for (int i = 0; i < 8; ++i) {
            const QRgb p = x.pixel(i, j);
            const QRgb q = y.pixel(i, j);
            summe += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                     std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return summe / (8 * 8 * 4);
}

// The larger sizes are rendered from the vector picture: soft edges, and the motif of the
// picture drawn by hand.
class GerenderteSymbole : public testing::TestWithParam<int> {};

TEST_P(GerenderteSymbole, GleichesMotivMitWeichenKanten) {
    const int groesse = GetParam();
    const QString pfad = QStringLiteral(DIZUVO_GERENDERT "/dizuvo-%1.png").arg(groesse);
    const QImage bild =
        Laden(pfad.toUtf8().constData(), "png").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(bild.width(), groesse);
    ASSERT_EQ(bild.height(), groesse);
    int weich = 0;
    for (int y = 0; y < groesse; ++y) {
        for (int x = 0; x < groesse; ++x) {
            weich += qAlpha(bild.pixel(x, y)) > 0 && qAlpha(bild.pixel(x, y)) < 255;
        }
    }
    EXPECT_GT(weich, groesse);

    const QImage urbild = Laden(DIZUVO_PNG, "png").convertToFormat(QImage::Format_ARGB32);
    EXPECT_LT(Abstand(urbild, bild), 30);
    // The measure tells the motif from the same picture mirrored.
    EXPECT_GT(Abstand(urbild, bild.mirrored(true, false)), 50);
}

INSTANTIATE_TEST_SUITE_P(Groessen, GerenderteSymbole, testing::Values(48, 64, 128, 256));

} // namespace

int main(int argc, char** argv) {
    // The pictures need no screen, and the build lists the tests by running
    // this program, possibly where there is none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
