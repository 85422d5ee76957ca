// What each settings field lets through when typed into.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include "fenster_hilfe.h"

namespace {

// Drives the settings fields of an opened window with key events and pastes, then compares each
// field's text with what should be left. One table-driven test sets a start text, places the
// cursor or selection and types a string key by key. The tests after it cover what the table can't
// express: shortcuts, modifiers, both ways of pasting, the start check and the running machine.
// Each test opens a window of its own, but the clipboard is shared by the whole process, so tests
// that paste fill it first.
enum class Auswahl { Keine, Alles };

// One row of the table. The two const char* texts are read as Latin-1 and so must stay ASCII,
// while getippt is a QString built from UTF-8 and may hold letters such as "ä".
struct Fall {
    const char* feld;
    const char* vorher;
    Auswahl auswahl;
    // A hex escape takes in every hex digit that follows, so a letter from a to f or a digit right
    // after \x7f would become part of it.
    QString getippt; // \b is Backspace, \x7f Ctrl+Backspace
    const char* nachher;
};

// Found by GoogleTest through the type's namespace; a failing row is then named by field, start
// text and keys instead of raw bytes.
void PrintTo(const Fall& f, std::ostream* os) {
    *os << f.feld << " \"" << f.vorher << "\" + \"" << f.getippt.toStdString() << '"';
}

class Filter : public ::testing::TestWithParam<Fall> {};

TEST_P(Filter, LetsThroughOnlyWhatBelongsToASetting) {
    const Fall& fall = GetParam();
    auto fenster = OffenesFenster();
    auto* edit = Control<QLineEdit>(*fenster, fall.feld);
    // Setting the text from code bypasses the upper-casing: the row starting with "b" still ends
    // in a small b, "bB".
    edit->setText(QString::fromLatin1(fall.vorher));
    // Focus by Tab would make a QLineEdit select its whole text; the mouse reason leaves the
    // selection to the lines below.
    edit->setFocus(Qt::MouseFocusReason);
    if (fall.auswahl == Auswahl::Alles) {
        edit->selectAll();
    } else {
        edit->end(false);
    }
    for (const QChar c : fall.getippt) {
        if (c == '\b') {
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else if (c == '\x7f') {
            QTest::keyClick(edit, Qt::Key_Backspace, Qt::ControlModifier);
        } else {
            Zeichen(edit, c);
        }
    }
    EXPECT_EQ(edit->text(), QString::fromLatin1(fall.nachher));
}

// A repeated character is looked for in the whole text, even the part about to be replaced: with
// "321" selected, "1" is refused but "4" leaves "4". The comparison respects case, so "b" accepts
// a typed b as "B". Stecker takes no 21st letter: after two Backspaces on A to T, "s" fits again
// and gives A to S. Ctrl+Backspace is dropped, so "\x7f\b" on "QWER" removes just the R.
INSTANTIATE_TEST_SUITE_P(Felder, Filter,
                         ::testing::Values(Fall{"Walzenlage", "", Auswahl::Keine, "52", "52"},
                                           Fall{"Walzenlage", "52", Auswahl::Keine, "5206a9", "52"},
                                           Fall{"Walzenlage", "52", Auswahl::Keine, "1", "521"},
                                           Fall{"Walzenlage", "52", Auswahl::Keine, "3", "523"},
                                           Fall{"Walzenlage", "321", Auswahl::Keine, "123", "321"},
                                           Fall{"Walzenlage", "321", Auswahl::Keine, "45", "321"},
                                           Fall{"Walzenlage", "321", Auswahl::Keine, "\b", "32"},
                                           Fall{"Walzenlage", "321", Auswahl::Alles, "1", "321"},
                                           Fall{"Walzenlage", "321", Auswahl::Alles, "4", "4"},
                                           Fall{"Walzenlage", "321", Auswahl::Keine, "\x7f", "321"},
                                           Fall{"Stecker", "", Auswahl::Keine, "a", "A"},
                                           Fall{"Stecker", "A", Auswahl::Keine, "aA", "A"},
                                           Fall{"Stecker", "", Auswahl::Keine, "qWeR", "QWER"},
                                           Fall{"Stecker", "", Auswahl::Keine, "ä1 -", ""},
                                           Fall{"Stecker", "ABCDEFGHIJKLMNOPQRST", Auswahl::Keine,
                                                "UZ", "ABCDEFGHIJKLMNOPQRST"},
                                           Fall{"Stecker", "ABCDEFGHIJKLMNOPQRST", Auswahl::Keine,
                                                "\b\bs", "ABCDEFGHIJKLMNOPQRS"},
                                           Fall{"Stecker", "QWER", Auswahl::Keine, "\x7f\b", "QWE"},
                                           Fall{"Stecker", "b", Auswahl::Keine, "b", "bB"},
                                           Fall{"Ringe", "AAA", Auswahl::Keine, "B", "AAA"},
                                           Fall{"Ringe", "AAA", Auswahl::Alles, "z", "Z"},
                                           Fall{"Ringe", "AAA", Auswahl::Alles, "1", "AAA"},
                                           Fall{"Ringe", "", Auswahl::Keine, "q1r.s", "QRS"},
                                           Fall{"Grund", "AAA", Auswahl::Alles, "zz", "ZZ"},
                                           Fall{"Grund", "AAA", Auswahl::Keine, "\b\bx", "AX"},
                                           Fall{"Ringe", "ABC", Auswahl::Keine, "\x7f", "ABC"},
                                           Fall{"Grund", "", Auswahl::Keine, "ä9", ""}));

TEST(Filter, KeyboardCopyPasteCutAndUndoAreDropped) {
    auto fenster = OffenesFenster();
    for (const char* feld : {"Walzenlage", "Ringe", "Grund", "Stecker"}) {
        auto* edit = Control<QLineEdit>(*fenster, feld);
        edit->setText(QString());
        edit->setFocus(Qt::MouseFocusReason);
        // A paste from the context menu is not filtered, so "12" would show up in the letter
        // fields too if Ctrl+V got through.
        QApplication::clipboard()->setText(QStringLiteral("12"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), "") << feld;

        edit->setText(QStringLiteral("4"));
        // Selected, so that copying or cutting would have something to put on the clipboard.
        edit->selectAll();
        for (const Qt::Key taste : {Qt::Key_C, Qt::Key_X, Qt::Key_Z}) {
            QTest::keyClick(edit, taste, Qt::ControlModifier);
        }
        EXPECT_EQ(edit->text(), "4") << feld;
        // Catches a cut that Ctrl+Z took back: the field would read "4" again, but the clipboard
        // would hold "4" instead of "12".
        EXPECT_EQ(QApplication::clipboard()->text(), "12") << feld;
    }
}

// AltGr arrives as Ctrl+Alt on Windows and may arrive as the group switch modifier under X11, so
// both must let the character in, while plain Alt and Alt+Shift must not.
TEST(Filter, AltWithACharacterReachesNoFieldButAltGrDoes) {
    struct Fall {
        const char* feld;
        Qt::KeyboardModifiers mods;
        Qt::Key taste;
        const char* text;
        const char* nachher;
    };
    const Fall faelle[] = {
        {"Walzenlage", Qt::AltModifier, Qt::Key_1, "1", ""},
        {"Ringe", Qt::AltModifier, Qt::Key_Q, "q", ""},
        {"Grund", Qt::AltModifier | Qt::ShiftModifier, Qt::Key_Q, "Q", ""},
        {"Stecker", Qt::AltModifier, Qt::Key_Q, "q", ""},
        {"Stecker", Qt::ControlModifier | Qt::AltModifier, Qt::Key_Q, "q", "Q"},
        {"Stecker", Qt::GroupSwitchModifier, Qt::Key_Q, "q", "Q"},
        {"Walzenlage", Qt::GroupSwitchModifier, Qt::Key_1, "1", "1"},
    };
    auto fenster = OffenesFenster();
    for (const Fall& f : faelle) {
        auto* edit = Control<QLineEdit>(*fenster, f.feld);
        // Stecker comes up several times and refuses repeats: the Q left by the Ctrl+Alt case
        // would block the Q of the next one.
        edit->setText(QString());
        edit->setFocus(Qt::MouseFocusReason);
        QTest::sendKeyEvent(QTest::Click, edit, f.taste, QString::fromLatin1(f.text), f.mods);
        EXPECT_EQ(edit->text(), QString::fromLatin1(f.nachher)) << f.feld << ' ' << f.mods;
    }
}

// Typing would refuse the second 1 of "113" and the second A of "AAbc". In Ringe the hyphen stays,
// and "a-zq" is cut to three characters and upper-cased to "A-Z".
TEST(Filter, PasteFromTheContextMenuPassesNoFilter) {
    auto fenster = OffenesFenster();
    Einfuegen(*fenster, "Walzenlage", "113");
    Einfuegen(*fenster, "Stecker", "AAbc");
    Einfuegen(*fenster, "Ringe", "a-zq");
    EXPECT_EQ(Text(*fenster, "Walzenlage"), "113");
    EXPECT_EQ(Text(*fenster, "Stecker"), "AAbc");
    // Upper-casing and length limits still hold for pasted text.
    EXPECT_EQ(Text(*fenster, "Ringe"), "A-Z");
}

// The two ways a user pastes into a settings field: the keys and the context menu.
enum class Weg { ShiftEinfg, Kontextmenue };

// Replaces the field's whole content, so callers needn't clear it between cases. A failed ASSERT
// leaves just this function; the caller runs on to its own checks.
void NutzerFuegtEin(QLineEdit* edit, const QString& text, Weg weg) {
    QApplication::clipboard()->setText(text);
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    if (weg == Weg::ShiftEinfg) {
        // Shift+Insert does paste, unlike Ctrl+V, which these fields drop.
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        return;
    }
    QMenu* menue = KontextmenueOeffnen(edit);
    ASSERT_NE(menue, nullptr);
    // The toolkit's texts are loaded in German, so the entry is looked up by its translation.
    const QString einfuegen = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* a : menue->actions()) {
        // The entry's text may carry its shortcut after a tab; the part before it is compared.
        if (a->text().section(QLatin1Char('\t'), 0, 0) == einfuegen) {
            a->trigger();
        }
    }
    menue->close();
}

TEST(Filter, PastedLettersBecomeCapitalsOneForOne) {
    struct Fall {
        const char* feld;
        QString eingefuegt;
        QString ergebnis;
    };
    // Locale rules would make "ß" two letters and "µ" a Greek capital, "ﬀ" two F.
    const Fall faelle[] = {
        {"Ringe", QStringLiteral("aßb"), QStringLiteral("AßB")},
        {"Grund", QStringLiteral("ßAA"), QStringLiteral("ßAA")},
        {"Ringe", QStringLiteral("µäz"), QStringLiteral("µäZ")},
        {"Grund", QStringLiteral("ÿﬀq"), QStringLiteral("ÿﬀQ")},
        {"Grund", QStringLiteral("éa1"), QStringLiteral("éA1")},
    };
    auto fenster = OffenesFenster();
    for (const Weg weg : {Weg::ShiftEinfg, Weg::Kontextmenue}) {
        for (const Fall& f : faelle) {
            auto* edit = Control<QLineEdit>(*fenster, f.feld);
            NutzerFuegtEin(edit, f.eingefuegt, weg);
            // The size alone would not prove the rule: "aßb" turned into "ASSB" and cut to three
            // characters would also have length 3.
            EXPECT_EQ(edit->text().toStdString(), f.ergebnis.toStdString()) << f.feld;
            EXPECT_EQ(edit->text().size(), f.eingefuegt.size());
        }
    }
}

// "ßAA" has the right length and passes into the field, so it is the start check that must refuse
// it. Start stays enabled because no machine was started.
TEST(Filter, APastedSharpSIsNoStartPosition) {
    auto fenster = OffenesFenster();
    NutzerFuegtEin(Control<QLineEdit>(*fenster, "Grund"), QStringLiteral("ßAA"), Weg::ShiftEinfg);
    const Meldungsbox box = StartKlicken(*fenster);
    EXPECT_EQ(box.text, "Die Grundstellung ist NICHT korrekt!");
    EXPECT_TRUE(Control(*fenster, "Start")->isEnabled());
}

TEST(Filter, FiltersAlsoActWhileTheMachineRuns) {
    auto fenster = OffenesFenster();
    // No message box means that the start was accepted and the machine runs.
    ASSERT_FALSE(StartKlicken(*fenster).gezeigt);
    auto* walzenlage = Control<QLineEdit>(*fenster, "Walzenlage");
    walzenlage->setFocus(Qt::MouseFocusReason);
    walzenlage->selectAll();
    // Before the start this would replace the selected "321" with "4", and Backspace would then
    // empty the field; now neither key changes it.
    QTest::keyClick(walzenlage, '4');
    QTest::keyClick(walzenlage, Qt::Key_Backspace);
    EXPECT_EQ(walzenlage->text(), "321");
}

} // namespace
