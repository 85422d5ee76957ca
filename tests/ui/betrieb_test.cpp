// Running and stopping the machine through the window, as a user does it.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "anzeige.h"
#include "einrichtung.h"
#include "fenster_hilfe.h"
#include "tastung.h"
#include "zustand.h"

namespace {

// Numbers run from 1 for A to 26 for Z, so Button7 keys a G.
QString Taste(int n) {
    return QStringLiteral("Button%1").arg(n);
}

// Everything the two modes switch, and the texts a failed Start must keep.
struct Modus {
    // True only when all 26 letter keys are enabled; false means that at least one is not.
    // nurLesen sums up the four settings fields in the same way.
    bool tasten;
    bool nurLesen;
    bool keyPreview;
    bool start;
    bool ende;
    QString eingabe, ausgabe, anzeige;

    // Member by member, so a single EXPECT_EQ covers the switches and the three texts together.
    bool operator==(const Modus&) const = default;
};

Modus ModusVon(TEM& f) {
    bool tasten = true;
    for (int n = 1; n <= 26; ++n) {
        tasten = tasten && Control(f, qPrintable(Taste(n)))->isEnabled();
    }
    bool nurLesen = true;
    for (const char* feld : {"Walzenlage", "Ringe", "Grund", "Stecker"}) {
        nurLesen = nurLesen && Control<QLineEdit>(f, feld)->isReadOnly();
    }
    return {tasten,
            nurLesen,
            f.KeyPreview(),
            Control(f, "Start")->isEnabled(),
            Control(f, "Ende")->isEnabled(),
            Text(f, "Eingabe"),
            Text(f, "Ausgabe"),
            Control<QPlainTextEdit>(f, "RotorAnzeige")->toPlainText()};
}

// Builds the expected text from a machine set up beside the window, joined with '\n' as
// toPlainText() returns its lines.
QString Anzeigetext(const dizuvo::Zustand& z) {
    QStringList zeilen;
    for (const std::string& zeile : dizuvo::Anzeige(z)) {
        zeilen << QString::fromStdString(zeile);
    }
    return zeilen.join('\n');
}

// Replaces a field's content by keystrokes, so the field's own input handling takes part. Tippen
// is given no field name; the focus set first decides where the text goes. Use it only in setting
// mode, since the fields are read-only while the machine runs.
void Setzen(TEM& f, const char* feld, const QString& text) {
    Control<QLineEdit>(f, feld)->setFocus(Qt::TabFocusReason);
    Control<QLineEdit>(f, feld)->selectAll();
    QTest::keyClick(Control(f, feld), Qt::Key_Backspace);
    Tippen(f, text);
}

class Betrieb : public ::testing::Test {
protected:
    // Each test gets a new window, so settings and texts never carry over from one test to the
    // next.
    void SetUp() override { fenster = OffenesFenster(); }

    // A failed ASSERT leaves only this helper; the failure is recorded, but the calling test
    // carries on.
    void Starten() { ASSERT_FALSE(StartKlicken(*fenster).gezeigt); }

    void Beenden() { QTest::mouseClick(Control(*fenster, "Ende"), Qt::LeftButton); }

    std::unique_ptr<TEM> fenster;
};

TEST_F(Betrieb, StartSwitchesIntoRunningMode) {
    Starten();
    dizuvo::Zustand z;
    // These are the settings a new window starts with. The parallel machine has to be set up
    // before its display text can be compared.
    ASSERT_EQ(dizuvo::Einrichten(z, {"321", "AAA", "", "AAA", 0}), dizuvo::Einrichtung::Erfolg);
    EXPECT_EQ(ModusVon(*fenster), (Modus{true, true, true, false, true, "", "", Anzeigetext(z)}));
}

TEST_F(Betrieb, EndeSwitchesBackAndKeepsTheTexts) {
    Starten();
    Tippen(*fenster, "hallo");
    const Modus laufend = ModusVon(*fenster);
    Beenden();
    // Starts from the running state and flips only the five switches, so the three texts must come
    // through the stop unchanged.
    Modus erwartet = laufend;
    erwartet.tasten = erwartet.nurLesen = erwartet.keyPreview = erwartet.ende = false;
    erwartet.start = true;
    EXPECT_EQ(ModusVon(*fenster), erwartet);
    // Five letters have moved the last window letter from A to F, and the stop does not reset it.
    EXPECT_EQ(Control<QLineEdit>(*fenster, "Grund")->text(), "AAF");
}

TEST_F(Betrieb, StartAgainContinuesFromTheWindowLetters) {
    Starten();
    Tippen(*fenster, "ABCDE");
    // Saved before the second Start, which empties both text fields.
    const QString erste = Text(*fenster, "Ausgabe");
    Beenden();
    Starten();
    EXPECT_EQ(Text(*fenster, "Eingabe"), "");
    EXPECT_EQ(Text(*fenster, "Ausgabe"), "");
    Tippen(*fenster, "FGHIJ");

    dizuvo::Zustand z;
    dizuvo::Einrichten(z, {"321", "AAA", "", "AAA", 0});
    QString alle;
    for (const char c : std::string("ABCDEFGHIJ")) {
        alle += QChar(dizuvo::Codieren(z, c).Ausgabe);
    }
    // Two runs of five letters must equal one unbroken run of ten. That holds only if the second
    // Start picks up the rotor letters where the first run left them.
    EXPECT_EQ(erste + Text(*fenster, "Ausgabe"), alle);
}

TEST_F(Betrieb, AMessageKeyedThroughTheWindowAgreesWithTheMachine) {
    // All settings go in before Starten, which locks the fields. They are typed in lower case,
    // while the parallel machine below is given the same letters in upper case.
    Setzen(*fenster, "Walzenlage", "425");
    Setzen(*fenster, "Ringe", "fkx");
    Setzen(*fenster, "Stecker", "qwertzuiopasdfghjklm");
    Setzen(*fenster, "Grund", "jwu");
    // The second radio button corresponds to reflector 1 in the Einrichten call below.
    QTest::mouseClick(Control(*fenster, "ReflektorWahl")->findChildren<QRadioButton*>()[1],
                      Qt::LeftButton);
    Starten();

    dizuvo::Zustand z;
    ASSERT_EQ(dizuvo::Einrichten(z, {"425", "FKX", "QWERTZUIOPASDFGHJKLM", "JWU", 1}),
              dizuvo::Einrichtung::Erfolg);
    // Taken once, before the first letter: the window keeps this block as it is and adds only the
    // current letter's trace line below it.
    const QString anzeige = Anzeigetext(z);
    const std::string text = "DIEZUVOSCHLUESSELTJEDENBUCHSTABENANDERS";
    QString ausgabe;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The parallel machine must key exactly one letter per round, in step with the window;
        // otherwise all later comparisons are off.
        const dizuvo::Tastung t = dizuvo::Codieren(z, text[i]);
        ausgabe += QChar(t.Ausgabe);
        if (i % 2 == 0) {
            QTest::keyClick(QApplication::focusWidget(), text[i]);
        } else {
            QTest::mouseClick(Control(*fenster, qPrintable(Taste(text[i] - 'A' + 1))),
                              Qt::LeftButton);
        }
        // ASSERT stops at the first letter that differs, before one wrong step can cause a failure
        // for each letter after it.
        ASSERT_EQ(Control<QLineEdit>(*fenster, "Grund")->text(),
                  QString::fromLatin1(t.Fenster.data(), 3));
        ASSERT_EQ(Control<QPlainTextEdit>(*fenster, "RotorAnzeige")->toPlainText(),
                  anzeige + '\n' + QString::fromStdString(dizuvo::Spurzeile(t.Weg)));
    }
    EXPECT_EQ(Text(*fenster, "Eingabe"), QString::fromStdString(text));
    EXPECT_EQ(Text(*fenster, "Ausgabe"), ausgabe);
}

TEST_F(Betrieb, AFailedStartChangesNothing) {
    struct Fall {
        const char* feld;
        QString text;
        bool einfuegen;
        const char* titel;
        QString meldung;
    };
    // The first six cases are answered with a message about the setting itself. The last three end
    // in the general range error under the program's title, so AA in Grund and A1A in Grund give
    // different messages.
    const Fall faelle[] = {
        {"Walzenlage", "32", false, "Fehler", "Die Walzenlage ist NICHT korrekt!"},
        {"Ringe", "AB", false, "Fehler", "Die Ringstellung ist NICHT korrekt!"},
        {"Stecker", "ABC", false, "Fehler", "Die Stecker sind NICHT korrekt!"},
        {"Stecker", "ABAC", true, "Fehler", "Die Stecker sind NICHT korrekt!"},
        {"Stecker", "AA", true, "Fehler", "Die Stecker sind NICHT korrekt!"},
        {"Grund", "A1A", true, "Fehler", "Die Grundstellung ist NICHT korrekt!"},
        {"Grund", "AA", false, "Dizuvo", QStringLiteral("Fehler bei Bereichsprüfung.")},
        {"Walzenlage", "361", true, "Dizuvo", QStringLiteral("Fehler bei Bereichsprüfung.")},
        {"Stecker", "Ab", true, "Dizuvo", QStringLiteral("Fehler bei Bereichsprüfung.")},
    };
    // A first run leaves texts that a failed Start must keep.
    Starten();
    // With texts in all three places, a Start that cleared them before checking the settings would
    // show up in the comparison.
    Tippen(*fenster, "XYZ");
    Beenden();
    for (const Fall& fall : faelle) {
        // Put back at the end of the round, so that each case has exactly one wrong setting and
        // its message cannot come from an earlier case.
        const QString vorher = Control<QLineEdit>(*fenster, fall.feld)->text();
        if (fall.einfuegen) {
            Einfuegen(*fenster, fall.feld, fall.text);
        } else {
            Setzen(*fenster, fall.feld, fall.text);
        }
        // Makes sure the field really took the text; if it had been filtered or changed, Start
        // would be judged on a different input.
        ASSERT_EQ(Control<QLineEdit>(*fenster, fall.feld)->text(), fall.text);
        // Read after the edit and before the click, so any difference later comes from Start
        // alone.
        const Modus modus = ModusVon(*fenster);
        const Meldungsbox box = StartKlicken(*fenster);
        EXPECT_TRUE(box.gezeigt) << fall.text.toStdString();
        EXPECT_EQ(box.titel, fall.titel);
        EXPECT_EQ(box.text, fall.meldung);
        EXPECT_EQ(box.symbol, QMessageBox::Critical);
        EXPECT_EQ(box.knoepfe, QStringList{"OK"});
        EXPECT_EQ(ModusVon(*fenster), modus) << fall.text.toStdString();
        Einfuegen(*fenster, fall.feld, vorher);
    }
}

TEST_F(Betrieb, LettersReachTheMachineOnceFromAnyControl) {
    Starten();
    // Grows over the whole loop without a restart, so a letter that is lost or keyed twice at one
    // control shows at once.
    QString erwartet;
    for (const char* feld : {"Walzenlage", "Ringe", "Stecker", "Grund", "Eingabe", "Ausgabe"}) {
        Control(*fenster, feld)->setFocus(Qt::MouseFocusReason);
        // Walzenlage and Stecker are compared with their state before the key. Grund is left out
        // because it moves on with every letter.
        const QString walzenlage = Text(*fenster, "Walzenlage");
        const QString stecker = Text(*fenster, "Stecker");
        QTest::keyClick(Control(*fenster, feld), 'a');
        erwartet += 'A';
        EXPECT_EQ(Text(*fenster, "Eingabe"), erwartet) << feld;
        // Only the length is compared; the enciphered letters are checked in other tests.
        EXPECT_EQ(Text(*fenster, "Ausgabe").size(), erwartet.size()) << feld;
        // The read-only settings fields themselves take nothing.
        EXPECT_EQ(Text(*fenster, "Walzenlage"), walzenlage);
        EXPECT_EQ(Text(*fenster, "Stecker"), stecker);
        EXPECT_EQ(Text(*fenster, "Ringe"), "AAA");
    }
}

TEST_F(Betrieb, OtherCharactersKeyNothing) {
    Starten();
    Tippen(*fenster, QStringLiteral("1 .ä"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Text(*fenster, "Eingabe"), "");
    EXPECT_EQ(Text(*fenster, "Ausgabe"), "");
    // The unchanged start position shows that the rotors did not step either.
    EXPECT_EQ(Control<QLineEdit>(*fenster, "Grund")->text(), "AAA");
}

TEST_F(Betrieb, AFocusedLetterKeyIsClickedByEnterAndSpace) {
    Starten();
    // The click keys the first G and leaves the focus on the button; Return and Space add the
    // other two.
    QTest::mouseClick(Control(*fenster, "Button7"), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), Control(*fenster, "Button7"));
    QTest::keyClick(Control(*fenster, "Button7"), Qt::Key_Return);
    QTest::keyClick(Control(*fenster, "Button7"), Qt::Key_Space);
    EXPECT_EQ(Text(*fenster, "Eingabe"), "GGG");
    // A typed letter goes to the machine once; the focused key ignores it.
    QTest::keyClick(Control(*fenster, "Button7"), 'k');
    EXPECT_EQ(Text(*fenster, "Eingabe"), "GGGK");
    EXPECT_EQ(Text(*fenster, "Ausgabe").size(), 4);
}

TEST_F(Betrieb, EscapeStopsTheMachineUnlessModified) {
    struct Fall {
        const char* fokus;
        Qt::KeyboardModifiers mods;
        bool stoppt;
    };
    // Escape stops from a field, a letter key or a text box, but not from RotorAnzeige, even
    // without a modifier.
    const Fall faelle[] = {
        {"Stecker", Qt::NoModifier, true},       {"Button1", Qt::NoModifier, true},
        {"Eingabe", Qt::NoModifier, true},       {"Stecker", Qt::ShiftModifier, false},
        {"Stecker", Qt::ControlModifier, false}, {"Stecker", Qt::AltModifier, false},
        {"RotorAnzeige", Qt::NoModifier, false},
    };
    for (const Fall& fall : faelle) {
        Starten();
        Control(*fenster, fall.fokus)->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(Control(*fenster, fall.fokus), Qt::Key_Escape, fall.mods);
        EXPECT_EQ(Control(*fenster, "Start")->isEnabled(), fall.stoppt) << fall.fokus;
        EXPECT_EQ(Control(*fenster, "Ende")->isEnabled(), !fall.stoppt) << fall.fokus;
        // Brings the machine back to setting mode for the next round's Starten; after a successful
        // Escape it is already there.
        if (!fall.stoppt) {
            Beenden();
        }
    }
}

TEST_F(Betrieb, AltWithALetterIsAShortcutButAltGrTypes) {
    struct Fall {
        Qt::KeyboardModifiers mods;
        const char* text;
        const char* eingabe;
    };
    // AltGr comes as Ctrl+Alt on Windows and as the group switch on X11.
    const Fall faelle[] = {
        {Qt::AltModifier, "a", ""},
        {Qt::AltModifier | Qt::ShiftModifier, "A", ""},
        {Qt::ControlModifier | Qt::AltModifier, "a", "A"},
        {Qt::GroupSwitchModifier, "a", "A"},
    };
    // Four key combinations on four controls. Each round has its own Start, which empties Eingabe,
    // so the expected text is that of one keystroke.
    for (const Fall& fall : faelle) {
        for (const char* fokus : {"Grund", "Eingabe", "Button1", "RotorAnzeige"}) {
            Starten();
            QWidget* ziel = Control(*fenster, fokus);
            ziel->setFocus(Qt::MouseFocusReason);
            // Passes the character separately from key and modifiers, so the event carries its
            // text even with Ctrl+Alt held.
            QTest::sendKeyEvent(QTest::Click, ziel, Qt::Key_A, QString::fromLatin1(fall.text),
                                fall.mods);
            EXPECT_EQ(Text(*fenster, "Eingabe"), fall.eingabe) << fokus << ' ' << fall.mods;
            // One letter out for each letter in: 0 for the plain Alt cases, 1 for AltGr.
            EXPECT_EQ(Text(*fenster, "Ausgabe").size(), qsizetype(strlen(fall.eingabe)));
            // Three letters still: the typed A was not inserted into the read-only field.
            EXPECT_EQ(Text(*fenster, "Grund").size(), 3);
            Beenden();
        }
    }
}

TEST_F(Betrieb, LettersTypedInSettingModeAreNeverKeyed) {
    Starten();
    Tippen(*fenster, "AB");
    Beenden();
    // Taken after the stop, with AB still in Eingabe, so an added letter or a cleared text would
    // both be noticed.
    const Modus modus = ModusVon(*fenster);
    const QString grund = Text(*fenster, "Grund");
    // The cast gives all three entries the same pointer type, which the initializer list needs to
    // deduce its own.
    for (QWidget* ziel : {static_cast<QWidget*>(fenster.get()), Control(*fenster, "Eingabe"),
                          Control(*fenster, "Ende")}) {
        QTest::keyClick(ziel, 'q');
        EXPECT_EQ(ModusVon(*fenster), modus);
        EXPECT_EQ(Text(*fenster, "Grund"), grund);
    }
}

// What holds the focus: a control by its name, "EM" for the window itself.
std::string Fokus() {
    const QWidget* w = QApplication::focusWidget();
    // A fixed text for the case without focus lets a failed comparison print something readable
    // instead of following a null pointer.
    if (!w) {
        return "(nichts)";
    }
    return w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName().toStdString();
}

// The two stops that disable the control holding the focus.
enum class Halt { EndeGeklickt, EscapeAufTaste };

// An ASSERT in here ends only this function, so the caller checks for itself that the machine has
// stopped.
void Halten(TEM& f, Halt halt) {
    if (halt == Halt::EndeGeklickt) {
        // The click gives Ende the focus, and then Ende disables itself.
        QTest::mouseClick(Control(f, "Ende"), Qt::LeftButton);
        return;
    }
    // The click gives the letter key the focus; Escape disables it with the others.
    QTest::mouseClick(Control(f, "Button7"), Qt::LeftButton);
    ASSERT_EQ(Fokus(), "Button7");
    // Sent to the window, not to the button, so Qt passes the key to the focused control as it
    // does with real input.
    QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
}

TEST_F(Betrieb, AStopThatDisablesTheFocusedControlLeavesTheFocusWithTheWindow) {
    const auto items = Control(*fenster, "ReflektorWahl")->findChildren<QRadioButton*>();
    // Keys typed as the user types them: to whatever holds the focus.
    QWindow* tastatur = fenster->windowHandle();
    // Both ways of stopping run in the same window; the Beenden at the end of the round prepares
    // the second.
    for (const Halt halt : {Halt::EndeGeklickt, Halt::EscapeAufTaste}) {
        SCOPED_TRACE(halt == Halt::EndeGeklickt ? "Ende geklickt" : "Escape auf Taste");
        Starten();
        Halten(*fenster, halt);
        ASSERT_TRUE(Control(*fenster, "Start")->isEnabled());
        EXPECT_EQ(Fokus(), "EM");
        // Arrow keys move the selection in a group of radio buttons that has the focus. If the
        // stop had passed the focus on to ReflektorWahl, the first item would lose its check mark.
        for (const Qt::Key pfeil : {Qt::Key_Right, Qt::Key_Down}) {
            QTest::keyClick(tastatur, pfeil);
        }
        EXPECT_TRUE(items[0]->isChecked());
        EXPECT_EQ(Fokus(), "EM");

        // Start takes no focus: letters typed next go to the window's own handler.
        Starten();
        QTest::keyClick(tastatur, 'a');
        EXPECT_EQ(Text(*fenster, "Eingabe"), "A");
        EXPECT_EQ(Text(*fenster, "Ausgabe").size(), 1);

        // From the window itself, Tab must begin with the first settings field.
        QTest::keyClick(tastatur, Qt::Key_Tab);
        EXPECT_EQ(Fokus(), "Walzenlage");
        Beenden();
    }
}

TEST_F(Betrieb, TheReflectorChoiceCountsFromTheNextStart) {
    // Gives the expected output for four times A from AAA, with only the reflector differing.
    const auto ausgabe = [](int reflektor) {
        dizuvo::Zustand z;
        dizuvo::Einrichten(z, {"321", "AAA", "", "AAA", reflektor});
        QString text;
        for (int i = 0; i < 4; ++i) {
            text += QChar(dizuvo::Codieren(z, 'A').Ausgabe);
        }
        return text;
    };
    Starten();
    Tippen(*fenster, "AA");
    // Chosen in the middle of a run: the two letters after it must still come from reflector 0.
    QTest::mouseClick(Control(*fenster, "ReflektorWahl")->findChildren<QRadioButton*>()[1],
                      Qt::LeftButton);
    Tippen(*fenster, "AA");
    EXPECT_EQ(Text(*fenster, "Ausgabe"), ausgabe(0));
    Beenden();
    // Four letters have moved the rotors on. Without going back to AAA, the second run would start
    // elsewhere and could not be compared with ausgabe(1).
    Setzen(*fenster, "Grund", "AAA");
    Starten();
    Tippen(*fenster, "AAAA");
    EXPECT_EQ(Text(*fenster, "Ausgabe"), ausgabe(1));
}

TEST_F(Betrieb, LongMessagesKeepEveryLetter) {
    Starten();
    Control(*fenster, "Button1")->setFocus(Qt::MouseFocusReason);
    // A limit such as 32767, the default maxLength of a QLineEdit, would show here as a text that
    // is too short.
    const int anzahl = 40000;
    for (int i = 0; i < anzahl; ++i) {
        // Runs through a to z again and again; i = 26 gives a once more.
        QTest::keyClick(Control(*fenster, "Button1"), 'a' + i % 26);
    }
    EXPECT_EQ(Text(*fenster, "Eingabe").size(), anzahl);
    EXPECT_EQ(Text(*fenster, "Ausgabe").size(), anzahl);
}

} // namespace
