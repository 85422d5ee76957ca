// The window as it opens: controls, places, fonts, starting state and keyboard behaviour.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "fenster_hilfe.h"

namespace {

// An expected place in window coordinates, as x, y, width and height: {24, 232, 33, 33} starts 24
// pixels from the left and 232 from the top.
struct Platz {
    const char* name;
    QRect rect;
};

// The names in the order in which the window must hold its children: 7 controls, the 26 letter
// keys and 3 more, 36 in all. The button numbers are deliberately not sorted.
QStringList Namen() {
    QStringList namen = {"Start", "Walzenlage", "Eingabe", "Ausgabe", "Ringe", "Stecker", "Grund"};
    for (int n : {1,  2,  7,  6,  8,  10, 3,  4,  5,  9,  11, 12, 17,
                  16, 18, 20, 13, 14, 15, 19, 21, 22, 26, 23, 24, 25}) {
        namen << QStringLiteral("Button%1").arg(n);
    }
    namen << "Ende"
          << "ReflektorWahl"
          << "RotorAnzeige";
    return namen;
}

TEST(Fenster, CreatesThe36NamedControlsAsDirectChildrenInOrder) {
    TEM fenster;
    QStringList gefunden;
    for (QObject* kind : fenster.children()) {
        // Children without an object name are skipped, as are those that are no widgets, so
        // neither can disturb the comparison.
        if (kind->isWidgetType() && !kind->objectName().isEmpty()) {
            gefunden << kind->objectName();
        }
    }
    EXPECT_EQ(gefunden, Namen());
}

TEST(Fenster, PlacesEveryControl) {
    const Platz plaetze[] = {
        {"Start", {24, 232, 33, 33}},        {"Walzenlage", {96, 16, 41, 24}},
        {"Eingabe", {96, 152, 545, 24}},     {"Ausgabe", {96, 200, 545, 24}},
        {"Ringe", {248, 16, 41, 24}},        {"Stecker", {96, 112, 209, 24}},
        {"Grund", {408, 16, 41, 24}},        {"Ende", {24, 280, 33, 33}},
        {"ReflektorWahl", {8, 56, 241, 41}}, {"RotorAnzeige", {8, 336, 633, 132}},
        {"Button1", {202, 264, 21, 20}},     {"Button2", {350, 291, 20, 20}},
        {"Button3", {285, 291, 19, 20}},     {"Button4", {267, 264, 21, 20}},
        {"Button5", {256, 240, 19, 20}},     {"Button6", {298, 264, 21, 20}},
        {"Button7", {331, 264, 20, 20}},     {"Button8", {367, 264, 19, 20}},
        {"Button9", {418, 240, 21, 20}},     {"Button10", {399, 264, 19, 20}},
        {"Button11", {430, 264, 21, 20}},    {"Button12", {463, 264, 20, 20}},
        {"Button13", {415, 291, 19, 20}},    {"Button14", {382, 291, 21, 20}},
        {"Button15", {451, 240, 19, 20}},    {"Button16", {482, 240, 21, 20}},
        {"Button17", {192, 240, 18, 20}},    {"Button18", {289, 240, 19, 20}},
        {"Button19", {234, 264, 21, 20}},    {"Button20", {319, 240, 19, 20}},
        {"Button21", {386, 240, 21, 20}},    {"Button22", {315, 291, 20, 20}},
        {"Button23", {224, 240, 19, 20}},    {"Button24", {251, 291, 21, 20}},
        {"Button25", {220, 291, 19, 20}},    {"Button26", {352, 240, 21, 20}},
    };
    TEM fenster;
    for (const Platz& p : plaetze) {
        QWidget* w = Control(fenster, p.name);
        // A missing control ends the test here, before its null pointer is used on the next line.
        ASSERT_NE(w, nullptr) << p.name;
        EXPECT_EQ(w->geometry(), p.rect) << p.name;
    }
}

TEST(Fenster, LetterKeysCarryTheLetterOfTheirNumber) {
    TEM fenster;
    for (int n = 1; n <= 26; ++n) {
        auto* taste =
            Control<QAbstractButton>(fenster, qPrintable(QStringLiteral("Button%1").arg(n)));
        ASSERT_NE(taste, nullptr) << n;
        // Button1 gives 'A' + 0 and Button26 gives 'A' + 25, which is 'Z'. EinzelnTasten in the
        // paste tests relies on the same numbering.
        EXPECT_EQ(taste->text(), QString(QChar('A' + n - 1))) << n;
        EXPECT_EQ(taste->accessibleName(), taste->text());
    }
}

TEST(Fenster, LabelsStandLeftOfTheirFieldsAndNameThem) {
    struct Beschriftung {
        const char* feld;
        const char* text;
        QRect rect;
    };
    const Beschriftung labels[] = {
        {"Walzenlage", "Walzenlage", {10, 20, 83, 16}},
        {"Eingabe", "Eingabe", {34, 156, 59, 16}},
        {"Ausgabe", "Ausgabe", {30, 204, 63, 16}},
        {"Ringe", "Ringstellung", {158, 20, 87, 16}},
        {"Stecker", "Stecker", {39, 116, 54, 16}},
        {"Grund", "Grundstellung", {309, 20, 96, 16}},
    };
    TEM fenster;
    const auto alle = fenster.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (const Beschriftung& b : labels) {
        QWidget* feld = Control(fenster, b.feld);
        QLabel* label = nullptr;
        for (QLabel* l : alle) {
            // Labels are found through their buddy link, not by name, so this also proves that
            // each label belongs to its field.
            if (l->buddy() == feld) {
                label = l;
            }
        }
        ASSERT_NE(label, nullptr) << b.feld;
        EXPECT_EQ(label->text(), QString::fromLatin1(b.text));
        EXPECT_EQ(label->geometry(), b.rect) << b.feld;
        EXPECT_EQ(feld->accessibleName(), QString::fromLatin1(b.text));
        EXPECT_EQ(label->font().pixelSize(), 13);
        EXPECT_TRUE(label->font().bold());
    }
}

TEST(Fenster, LabelTextsEndNextToTheirFields) {
    TEM fenster;
    const QImage bild = fenster.grab().toImage();
    // The window's background colour. Any pixel of another shade counts as ink, including the soft
    // edges of the letters. Image and window coordinates agree only at a device pixel ratio of 1.
    const QColor gruen(0, 128, 0);
    for (QLabel* label : fenster.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        // The rightmost column of the label that holds ink of its text.
        int rechts = -1;
        // Columns are scanned from left to right, so the last hit is the rightmost one.
        for (int x = label->geometry().left(); x <= label->geometry().right(); ++x) {
            for (int y = label->geometry().top(); y <= label->geometry().bottom(); ++y) {
                if (bild.pixelColor(x, y) != gruen) {
                    rechts = x;
                }
            }
        }
        // Counts the empty columns between text and field. Walzenlage starts at 96, so ink ending
        // at column 92 leaves 96 - 92 - 1 = 3, and ink ending at 90 leaves 5. A label without ink
        // keeps -1, gives 96 and fails the upper limit.
        const int luecke = label->buddy()->x() - rechts - 1;
        EXPECT_GE(luecke, 3) << label->text().toStdString();
        EXPECT_LE(luecke, 5) << label->text().toStdString();
    }
}

TEST(Fenster, NoTwoControlsOrLabelsOverlap) {
    TEM fenster;
    const auto kinder = fenster.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < kinder.size(); ++i) {
        // Starting at i + 1 compares each pair once and no widget with itself. Rectangles that
        // merely touch do not intersect.
        for (qsizetype j = i + 1; j < kinder.size(); ++j) {
            EXPECT_FALSE(kinder[i]->geometry().intersects(kinder[j]->geometry()))
                << kinder[i]->objectName().toStdString() << " / "
                << kinder[j]->objectName().toStdString();
        }
    }
}

TEST(Fenster, UsesTheFiveFonts) {
    // Size, weight and pitch together tell the fonts apart; the table below holds five such
    // combinations. The last, 11 pixels and not bold, is also the window's own font.
    struct Schrift {
        const char* name;
        int pixel;
        bool fett;
        bool festeBreite;
    };
    const Schrift schriften[] = {
        {"Walzenlage", 13, true, false},    {"Ringe", 13, true, false},
        {"Grund", 13, true, false},         {"Stecker", 13, true, false},
        {"ReflektorWahl", 13, true, false}, {"Eingabe", 13, true, true},
        {"Ausgabe", 13, true, true},        {"RotorAnzeige", 11, true, true},
        {"Button1", 11, true, false},       {"Button26", 11, true, false},
        {"Ende", 11, false, false},
    };
    TEM fenster;
    EXPECT_EQ(fenster.font().pixelSize(), 11);
    EXPECT_FALSE(fenster.font().bold());
    for (const Schrift& s : schriften) {
        const QFont font = Control(fenster, s.name)->font();
        EXPECT_EQ(font.pixelSize(), s.pixel) << s.name;
        EXPECT_EQ(font.bold(), s.fett) << s.name;
        if (s.festeBreite) {
            // QFontInfo describes the font really in use, not the one requested, so a fallback to
            // a proportional font is noticed. Fields expected to be proportional are not checked
            // for it.
            EXPECT_TRUE(QFontInfo(font).fixedPitch()) << s.name;
        }
    }
}

TEST(Fenster, OpensInSettingMode) {
    struct Feld {
        const char* name;
        const char* text;
        int maxLength;
        bool readOnly;
    };
    // The maximum lengths matter to other tests too: a full field takes no more text until
    // something in it is selected or removed.
    const Feld felder[] = {
        {"Walzenlage", "321", 3, false},
        {"Ringe", "AAA", 3, false},
        {"Grund", "AAA", 3, false},
        {"Stecker", "", 20, false},
    };
    TEM fenster;
    for (const Feld& f : felder) {
        auto* edit = Control<QLineEdit>(fenster, f.name);
        EXPECT_EQ(edit->text(), QString::fromLatin1(f.text)) << f.name;
        EXPECT_EQ(edit->maxLength(), f.maxLength) << f.name;
        EXPECT_EQ(edit->isReadOnly(), f.readOnly) << f.name;
        EXPECT_TRUE(edit->isEnabled()) << f.name;
    }
    for (const char* name : {"Eingabe", "Ausgabe"}) {
        EXPECT_EQ(Text(fenster, name), QString()) << name;
    }
    EXPECT_TRUE(Control<QPlainTextEdit>(fenster, "RotorAnzeige")->isReadOnly());
    EXPECT_TRUE(Control<QPlainTextEdit>(fenster, "RotorAnzeige")->toPlainText().isEmpty());
    EXPECT_TRUE(Control(fenster, "Start")->isEnabled());
    EXPECT_FALSE(Control(fenster, "Ende")->isEnabled());
    for (int n = 1; n <= 26; ++n) {
        EXPECT_FALSE(Control(fenster, qPrintable(QStringLiteral("Button%1").arg(n)))->isEnabled());
    }
    EXPECT_FALSE(fenster.KeyPreview());
    const auto items = Control(fenster, "ReflektorWahl")->findChildren<QRadioButton*>();
    // The count is asserted before the items are indexed. Other tests depend on this order, with
    // Reflektor B at 0 and Reflektor C at 1.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), "Reflektor B");
    EXPECT_EQ(items[1]->text(), "Reflektor C");
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_EQ(Control<QGroupBox>(fenster, "ReflektorWahl")->title(), "Reflektorwahl");
}

TEST(Fenster, TitleSizeColourAndIcon) {
    TEM fenster;
    EXPECT_EQ(fenster.windowTitle(), "Dizuvo mit dreiWalzen");
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(fenster.minimumSize(), QSize(653, 480));
    EXPECT_EQ(fenster.maximumSize(), QSize(653, 480));
    const auto flags = fenster.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(fenster.palette().color(QPalette::Window), QColor(0, 128, 0));
    EXPECT_FALSE(fenster.windowIcon().isNull());
    // QIcon does not enlarge its pictures, so getting the full 32 by 32 shows that the icon holds
    // one at least that large.
    EXPECT_EQ(fenster.windowIcon().pixmap(32, 32).size(), QSize(32, 32));
}

// How far the window's frame sits off the middle of its screen's available area, in pixels
// across and down: the left gap less the right one, the top gap less the bottom one.
QPoint Versatz(const QWidget& fenster) {
    // A frame 655 wide in an area 800 wide leaves 145 pixels. With 72 of them on the left and 73
    // on the right the result is -1; exact centring gives 0.
    const QRect rahmen = fenster.frameGeometry();
    const QRect flaeche = fenster.screen()->availableGeometry();
    return {(rahmen.left() - flaeche.left()) - (flaeche.right() - rahmen.right()),
            (rahmen.top() - flaeche.top()) - (flaeche.bottom() - rahmen.bottom())};
}

TEST(Fenster, OpensCentredOnTheScreenFrameIncluded) {
    // The window has to be shown first, because only then does it have a frame that can be
    // measured.
    auto fenster = OffenesFenster();
    // The test platform draws a thin frame: a window centred by its inner area, or placed by
    // it, would sit off by the frame's width.
    ASSERT_NE(fenster->frameGeometry(), fenster->geometry());
    const QPoint v = Versatz(*fenster);
    // An odd remainder cannot be halved, so a difference of one pixel in either direction is
    // accepted.
    EXPECT_LE(std::abs(v.x()), 1) << v.x();
    EXPECT_LE(std::abs(v.y()), 1) << v.y();
}

TEST(Fenster, PictureButtonsShowPicturesAndTips) {
    TEM fenster;
    auto* start = Control<QToolButton>(fenster, "Start");
    auto* ende = Control<QAbstractButton>(fenster, "Ende");
    EXPECT_EQ(start->toolTip(), "Maschinenstart");
    EXPECT_EQ(ende->toolTip(), "stopt die Dizuvo");
    EXPECT_EQ(start->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(start->text().isEmpty());
    EXPECT_TRUE(ende->text().isEmpty());
    EXPECT_FALSE(start->icon().isNull());
    const QImage an = ende->icon().pixmap(18, 18, QIcon::Normal).toImage();
    const QImage aus = ende->icon().pixmap(18, 18, QIcon::Disabled).toImage();
    // The picture must change when the button is disabled, since it has no text that could show
    // the state.
    EXPECT_NE(an, aus);
    // The background colour of the pictures is see-through.
    EXPECT_EQ(an.pixelColor(0, 17).alpha(), 0);
    // Row 15 is the last of 16, so this is the bottom left corner, as (0, 17) is in the 18 pixel
    // picture above.
    EXPECT_EQ(start->icon().pixmap(16, 16).toImage().pixelColor(0, 15).alpha(), 0);
    // This search goes through all levels, so the radio buttons inside the group are covered as
    // well.
    for (QWidget* w : fenster.findChildren<QWidget*>()) {
        if (w != start && w != ende) {
            EXPECT_TRUE(w->toolTip().isEmpty()) << w->objectName().toStdString();
        }
    }
}

TEST(Fenster, ControlsWithoutLabelsHaveAccessibleNames) {
    // None of these has a label as buddy, and the two buttons carry no text, so a screen reader
    // depends on the name set here.
    const std::pair<const char*, const char*> namen[] = {
        {"Start", "Maschinenstart"},
        {"Ende", "stopt die Dizuvo"},
        {"RotorAnzeige", "Rotoranzeige"},
    };
    TEM fenster;
    for (const auto& [control, name] : namen) {
        EXPECT_EQ(Control(fenster, control)->accessibleName(), QString::fromUtf8(name)) << control;
    }
}

TEST(Fenster, FirstActivationSelectsTheRotorOrder) {
    auto fenster = OffenesFenster();
    auto* walzenlage = Control<QLineEdit>(*fenster, "Walzenlage");
    EXPECT_EQ(QApplication::focusWidget(), walzenlage);
    EXPECT_EQ(walzenlage->selectedText(), "321");
    Tippen(*fenster, "5");
    // The field held its maximum of three characters, so the digit could enter only by replacing
    // the selected text.
    EXPECT_EQ(walzenlage->text(), "5");
}

TEST(Fenster, TabVisitsTheEnabledControlsAndStopsInTheDisplay) {
    auto fenster = OffenesFenster();
    QWidget* reflektorB = Control(*fenster, "ReflektorWahl")->findChildren<QRadioButton*>()[0];
    // The walk starts in Walzenlage, which has the focus on opening. Start takes no focus and Ende
    // and the letter keys are disabled, so they are left out, and the reflector group is a single
    // stop. The display stands twice because a Tab pressed there stays there.
    const QList<QWidget*> erwartet = {
        Control(*fenster, "Eingabe"),      Control(*fenster, "Ausgabe"),
        Control(*fenster, "Ringe"),        Control(*fenster, "Stecker"),
        Control(*fenster, "Grund"),        reflektorB,
        Control(*fenster, "RotorAnzeige"), Control(*fenster, "RotorAnzeige"),
    };
    for (QWidget* naechstes : erwartet) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), naechstes)
            << QApplication::focusWidget()->objectName().toStdString();
    }
    // Tab cannot leave the display, so the focus is placed on Grund directly before walking
    // backwards.
    Control(*fenster, "Grund")->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Control(*fenster, "Stecker"));
    // Stecker is empty on opening, so there is nothing to select, whereas Ringe is entered with
    // its whole text selected.
    EXPECT_EQ(Control<QLineEdit>(*fenster, "Stecker")->hasSelectedText(), false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Control(*fenster, "Ringe"));
    EXPECT_EQ(Control<QLineEdit>(*fenster, "Ringe")->selectedText(), "AAA");
}

TEST(Fenster, ArrowKeysMoveTheReflectorChoice) {
    auto fenster = OffenesFenster();
    const auto items = Control(*fenster, "ReflektorWahl")->findChildren<QRadioButton*>();
    items[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(items[0], Qt::Key_Right);
    EXPECT_TRUE(items[1]->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), items[1]);
    // Now only the selected item takes part in the tab order.
    Control(*fenster, "Ende")->setEnabled(true);
    Control(*fenster, "Ende")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), items[1]);
}

TEST(Fenster, EscapeAndEnterDoNothingInSettingMode) {
    auto fenster = OffenesFenster();
    for (const int taste : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(taste));
        EXPECT_TRUE(Control(*fenster, "Start")->isEnabled());
        EXPECT_EQ(Control<QLineEdit>(*fenster, "Walzenlage")->text(), "321");
        EXPECT_FALSE(fenster->KeyPreview());
    }
}

// Sets the caret's blink period for one test; 0 is a steady caret.
class Blinktakt {
public:
    // The blink period belongs to the whole application, so the old value is kept and put back at
    // the end of the scope, also when an ASSERT leaves the test early. Declared before the window,
    // it outlives it.
    explicit Blinktakt(int ms) : m_vorher(QApplication::cursorFlashTime()) {
        QApplication::setCursorFlashTime(ms);
    }
    ~Blinktakt() { QApplication::setCursorFlashTime(m_vorher); }
    // A copy would restore the old period a second time, possibly in the middle of another test.
    Blinktakt(const Blinktakt&) = delete;
    Blinktakt& operator=(const Blinktakt&) = delete;

private:
    int m_vorher;
};

// The machine running, with the caret placed in the read-only rotor order by a click.
QLineEdit* LaufendMitFokusInWalzenlage(TEM& fenster) {
    // The click comes before the start, while the field can still be edited. Start does not accept
    // the focus, so the caret stays in Walzenlage when the field becomes read-only. The checks are
    // EXPECTs because an ASSERT cannot be used in a function that returns a value.
    auto* walzenlage = Control<QLineEdit>(fenster, "Walzenlage");
    QTest::mouseClick(walzenlage, Qt::LeftButton);
    EXPECT_FALSE(StartKlicken(fenster).gezeigt);
    EXPECT_TRUE(walzenlage->isReadOnly());
    EXPECT_TRUE(walzenlage->hasFocus());
    return walzenlage;
}

// The distinct pictures a field shows over a time.
QList<QImage> Bilder(QWidget* feld, int ms) {
    QList<QImage> bilder;
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < ms) {
        const QImage bild = feld->grab().toImage();
        // A picture is compared only with the one before it, so one that returns is listed again:
        // A, A, B, B, A gives A, B, A. A blinking caret therefore yields a growing list and a
        // steady one a single entry.
        if (bilder.isEmpty() || bilder.last() != bild) {
            bilder << bild;
        }
        // Lets events run between two grabs; without it the blink timer could not fire.
        QTest::qWait(5);
    }
    return bilder;
}

TEST(Fenster, AFocusedReadOnlyFieldShowsTheCaretWhereAnEditableOneDoes) {
    // A steady caret makes the pictures independent of the moment at which they are grabbed.
    const Blinktakt ruhig(0);
    auto fenster = OffenesFenster();
    auto* walzenlage = Control<QLineEdit>(*fenster, "Walzenlage");
    QTest::mouseClick(walzenlage, Qt::LeftButton);
    // In "321" these keys put the caret at positions 0, 1 and 3. The same sequence is replayed
    // once the machine runs, so picture i of both rounds shows the same position.
    const Qt::Key wege[] = {Qt::Key_Home, Qt::Key_Right, Qt::Key_End};
    QList<QImage> bearbeitbar;
    for (const Qt::Key taste : wege) {
        QTest::keyClick(walzenlage, taste);
        bearbeitbar << walzenlage->grab().toImage();
    }
    // If the caret did not appear in the grabs, all pictures would be equal and the comparison
    // below would prove nothing.
    ASSERT_NE(bearbeitbar.first(), bearbeitbar.last());

    ASSERT_FALSE(StartKlicken(*fenster).gezeigt);
    ASSERT_TRUE(walzenlage->isReadOnly());
    for (qsizetype i = 0; i < bearbeitbar.size(); ++i) {
        QTest::keyClick(walzenlage, wege[i]);
        EXPECT_EQ(walzenlage->grab().toImage(), bearbeitbar[i]) << i;
    }
    // Without the focus it shows none.
    QTest::mouseClick(Control(*fenster, "Ringe"), Qt::LeftButton);
    // The last picture had the caret at the end of the same text, so the difference comes from the
    // lost focus.
    EXPECT_NE(walzenlage->grab().toImage(), bearbeitbar.last());
    QTest::mouseClick(Control(*fenster, "Ende"), Qt::LeftButton);
    EXPECT_FALSE(walzenlage->isReadOnly());
}

TEST(Fenster, TheReadOnlyCaretBlinksAtTheCursorFlashTime) {
    {
        // The inner scope ends the window and the steady setting before the blinking part begins,
        // so the two periods never overlap.
        const Blinktakt ruhig(0);
        auto fenster = OffenesFenster();
        EXPECT_EQ(Bilder(LaufendMitFokusInWalzenlage(*fenster), 300).size(), 1);
    }
    // The period covers one showing and one hiding of the caret. In 1000 ms there is time for ten
    // periods, so the three pictures required below leave ample room for a slow machine.
    const Blinktakt schnell(100);
    auto fenster = OffenesFenster();
    const QList<QImage> bilder = Bilder(LaufendMitFokusInWalzenlage(*fenster), 1000);
    // Caret and no caret, in turn.
    ASSERT_GE(bilder.size(), 3);
    // Each picture must equal the one two places earlier. Together with the check that the first
    // two differ, this allows exactly two pictures in strict alternation.
    for (qsizetype i = 2; i < bilder.size(); ++i) {
        EXPECT_EQ(bilder[i], bilder[i - 2]) << i;
    }
    EXPECT_NE(bilder[0], bilder[1]);
}

TEST(Fenster, AnErrorInAHandlerIsReportedAndTheWindowGoesOn) {
    auto fenster = OffenesFenster();
    // With this rotor order the start fails. StartKlicken closes the box that follows and returns
    // what it showed.
    Einfuegen(*fenster, "Walzenlage", "361");
    const Meldungsbox box = StartKlicken(*fenster);
    EXPECT_TRUE(box.gezeigt);
    EXPECT_EQ(box.titel, "Dizuvo");
    EXPECT_EQ(box.text, QStringLiteral("Fehler bei Bereichsprüfung."));
    EXPECT_EQ(box.symbol, QMessageBox::Critical);
    EXPECT_EQ(box.knoepfe, QStringList{"OK"});
    // After the failure the buttons must be as they were on opening: the machine is not running
    // and can be started again.
    EXPECT_TRUE(Control(*fenster, "Start")->isEnabled());
    EXPECT_FALSE(Control(*fenster, "Ende")->isEnabled());

    Einfuegen(*fenster, "Walzenlage", "361");
    // Focus given with the mouse reason selects nothing, and the paste left the caret at the end.
    // The two Backspaces therefore turn "361" into "36" and "3", and typing 42 makes "342".
    Control<QLineEdit>(*fenster, "Walzenlage")->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(Control(*fenster, "Walzenlage"), Qt::Key_Backspace);
    QTest::keyClick(Control(*fenster, "Walzenlage"), Qt::Key_Backspace);
    Tippen(*fenster, "42");
    EXPECT_EQ(Control<QLineEdit>(*fenster, "Walzenlage")->text(), "342");
    // The second start must succeed in the same window, which shows that the earlier error left
    // nothing behind that blocks it.
    EXPECT_FALSE(StartKlicken(*fenster).gezeigt);
    EXPECT_TRUE(Control(*fenster, "Ende")->isEnabled());
}

} // namespace
