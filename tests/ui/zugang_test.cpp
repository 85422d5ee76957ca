// The window as a screen reader meets it through Qt's accessibility interfaces.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

#include "ansage.h"
#include "einstellfeld.h"
#include "fenster_hilfe.h"
#include "textzeile.h"

namespace {

constexpr const char* Textfelder[] = {"Walzenlage", "Eingabe", "Ausgabe",
                                      "Ringe",      "Stecker", "Grund"};

constexpr QAccessible::TextBoundaryType Grenzarten[] = {
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};

enum class Frage { Davor, Bei, Danach };

struct Antwort {
    QString text;
    int anfang;
    int ende;

    bool operator==(const Antwort&) const = default;
};

void PrintTo(const Antwort& a, std::ostream* os) {
    *os << '"' << a.text.toStdString() << "\" " << a.anfang << "-" << a.ende;
}

Antwort Fragen(QAccessibleTextInterface* t, Frage frage, int offset,
               QAccessible::TextBoundaryType art) {
    Antwort a{{}, -9, -9};
    switch (frage) {
    case Frage::Davor:
        a.text = t->textBeforeOffset(offset, art, &a.anfang, &a.ende);
        break;
    case Frage::Bei:
        a.text = t->textAtOffset(offset, art, &a.anfang, &a.ende);
        break;
    case Frage::Danach:
        a.text = t->textAfterOffset(offset, art, &a.anfang, &a.ende);
        break;
    }
    return a;
}

// The piece an answer names lies in the text and is the piece it returns.
testing::AssertionResult Passt(const Antwort& a, const QString& text) {
    if (a.anfang < 0 || a.anfang > a.ende || a.ende > text.size()) {
        return testing::AssertionFailure()
               << a.anfang << "-" << a.ende << " lies outside 0-" << text.size();
    }
    if (a.text != text.mid(a.anfang, a.ende - a.anfang)) {
        return testing::AssertionFailure() << '"' << a.text.toStdString()
                                           << "\" is not the text at " << a.anfang << "-" << a.ende;
    }
    return testing::AssertionSuccess();
}

QAccessibleTextInterface* TextVon(QWidget* feld) {
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(feld);
    return zugang ? zugang->textInterface() : nullptr;
}

// A question that does not come back ends the test program: a hang fails, it is not waited out.
void MitWachhund(const std::function<void()>& aktion) {
    std::mutex m;
    std::condition_variable cv;
    bool fertig = false;
    std::thread hund([&] {
        std::unique_lock sperre(m);
        if (!cv.wait_for(sperre, std::chrono::minutes(1), [&] { return fertig; })) {
            std::fputs("A text question to a field did not come back.\n", stderr);
            std::abort();
        }
    });
    aktion();
    {
        std::lock_guard sperre(m);
        fertig = true;
    }
    cv.notify_one();
    hund.join();
}

class Zugang : public ::testing::Test {
protected:
    void SetUp() override { fenster = OffenesFenster(); }

    // Start with the settings as they are and key "HALLO" on the keyboard.
    void HalloTasten() {
        ASSERT_FALSE(StartKlicken(*fenster).gezeigt);
        Tippen(*fenster, QStringLiteral("HALLO"));
        ASSERT_EQ(Text(*fenster, "Eingabe"), QStringLiteral("HALLO"));
    }

    std::unique_ptr<TEM> fenster;
};

// Every field answers every offset, before, in and after the text, with every boundary, and
// the piece it names is the piece it returns.
TEST_F(Zugang, TextstueckeAntwortenImmer) {
    HalloTasten();
    MitWachhund([&] {
        for (const char* name : Textfelder) {
            QAccessibleTextInterface* t = TextVon(Control(*fenster, name));
            ASSERT_NE(t, nullptr) << name;
            const QString text = Text(*fenster, name);
            const int laenge = int(text.size());
            for (int offset = -2; offset <= laenge + 1; ++offset) {
                for (const QAccessible::TextBoundaryType art : Grenzarten) {
                    for (const Frage frage : {Frage::Davor, Frage::Bei, Frage::Danach}) {
                        SCOPED_TRACE(testing::Message() << name << " offset " << offset << " art "
                                                        << art << " frage " << int(frage));
                        const Antwort a = Fragen(t, frage, offset, art);
                        if (offset < -1 || offset > laenge) {
                            EXPECT_TRUE(a.text.isEmpty());
                            continue;
                        }
                        EXPECT_TRUE(Passt(a, text));
                    }
                }
            }
        }
    });
}

// The pieces of a text with words, spaces and two sentences, at its start, inside and at its
// end, the same in both kinds of single-line field.
TEST(Textstuecke, WoerterSaetzeZeichenUndZeilen) {
    const QString text = QStringLiteral("HALLO WELT. NOCH");
    constexpr int n = 16;
    struct Fall {
        Frage frage;
        int offset;
        QAccessible::TextBoundaryType art;
        Antwort erwartet;
    };
    using QA = QAccessible;
    const Fall faelle[] = {
        {Frage::Bei, 0, QA::CharBoundary, {"H", 0, 1}},
        {Frage::Bei, n, QA::CharBoundary, {"", n, n}},
        {Frage::Davor, n, QA::CharBoundary, {"H", n - 1, n}},
        {Frage::Davor, 0, QA::CharBoundary, {"", 0, 0}},
        {Frage::Danach, n - 1, QA::CharBoundary, {"", n, n}},
        {Frage::Danach, 2, QA::CharBoundary, {"L", 3, 4}},
        {Frage::Bei, 3, QA::WordBoundary, {"HALLO", 0, 5}},
        {Frage::Bei, 5, QA::WordBoundary, {" ", 5, 6}},
        {Frage::Danach, 3, QA::WordBoundary, {" ", 5, 6}},
        {Frage::Davor, 7, QA::WordBoundary, {" ", 5, 6}},
        {Frage::Bei, n, QA::WordBoundary, {"NOCH", 12, n}},
        {Frage::Bei, -1, QA::WordBoundary, {"NOCH", 12, n}},
        {Frage::Davor, n, QA::WordBoundary, {". ", 10, 12}},
        {Frage::Danach, n, QA::WordBoundary, {"", n, n}},
        {Frage::Bei, 3, QA::SentenceBoundary, {"HALLO WELT. ", 0, 12}},
        {Frage::Danach, 3, QA::SentenceBoundary, {"NOCH", 12, n}},
        {Frage::Bei, n, QA::SentenceBoundary, {"NOCH", 12, n}},
        {Frage::Davor, n, QA::SentenceBoundary, {"HALLO WELT. ", 0, 12}},
        {Frage::Bei, n, QA::LineBoundary, {text, 0, n}},
        {Frage::Bei, 4, QA::ParagraphBoundary, {text, 0, n}},
        {Frage::Danach, 4, QA::LineBoundary, {"", n, n}},
        {Frage::Davor, 4, QA::LineBoundary, {"", 0, 0}},
        {Frage::Bei, 9, QA::NoBoundary, {text, 0, n}},
        {Frage::Bei, n + 1, QA::WordBoundary, {"", -1, -1}},
    };
    QWidget fenster;
    auto* einstellfeld = new Einstellfeld(&fenster);
    auto* textzeile = new Textzeile(&fenster);
    einstellfeld->setText(text);
    textzeile->setText(text);
    MitWachhund([&] {
        for (QWidget* feld : std::initializer_list<QWidget*>{einstellfeld, textzeile}) {
            QAccessibleTextInterface* t = TextVon(feld);
            ASSERT_NE(t, nullptr);
            for (const Fall& fall : faelle) {
                SCOPED_TRACE(testing::Message()
                             << feld->metaObject()->className() << " offset " << fall.offset
                             << " art " << fall.art << " frage " << int(fall.frage));
                EXPECT_EQ(Fragen(t, fall.frage, fall.offset, fall.art), fall.erwartet);
            }
        }
    });
}

// Every text field that a window or dialog of the program shows, the toolkit's own in the key
// search and the save dialog too, answers every question at every offset up to its end with
// a piece of its text; a word or a sentence that ends the text hung Qt's own.
TEST_F(Zugang, TextstueckeInAllenFensternUndDialogen) {
    QStringList gefragt;
    const auto alleFragen = [&](QWidget* fenster) {
        QList<QWidget*> widgets = fenster->findChildren<QWidget*>();
        widgets.prepend(fenster);
        MitWachhund([&] {
            for (QWidget* w : widgets) {
                QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(w);
                QAccessibleTextInterface* t = zugang ? zugang->textInterface() : nullptr;
                if (!t || !w->isVisible()) {
                    continue;
                }
                gefragt << w->objectName();
                const QString text = t->text(0, t->characterCount());
                for (int offset = 0; offset <= text.size(); ++offset) {
                    for (const QAccessible::TextBoundaryType art : Grenzarten) {
                        for (const Frage frage : {Frage::Davor, Frage::Bei, Frage::Danach}) {
                            EXPECT_TRUE(Passt(Fragen(t, frage, offset, art), text))
                                << w->objectName().toStdString() << " offset " << offset << " art "
                                << art << " frage " << int(frage);
                        }
                    }
                }
            }
        });
    };
    HalloTasten();
    alleFragen(fenster.get());

    QTest::keyClick(fenster.get(), Qt::Key_F, Qt::ControlModifier);
    auto* suche = fenster->findChild<QDialog*>(QStringLiteral("Suchdialog"));
    ASSERT_NE(suche, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(suche));
    QTest::keyClicks(Control(*suche, "Geheimtext"), QStringLiteral("abc def. noch"));
    QTest::keyClicks(Control(*suche, "Krippe"), QStringLiteral("abc def"));
    alleFragen(suche);

    QApplication::setActiveWindow(fenster.get());
    QTest::keyClick(fenster.get(), Qt::Key_F2);
    QWidget* weg = fenster->findChild<QWidget*>(QStringLiteral("Signalweg"));
    ASSERT_NE(weg, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(weg));
    alleFragen(weg);

    bool gespeichert = false;
    QTimer wache;
    wache.setInterval(5);
    QObject::connect(&wache, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            wache.stop();
            gespeichert = true;
            alleFragen(dialog);
            dialog->reject();
        }
    });
    wache.start();
    QApplication::setActiveWindow(weg);
    QTest::keyClick(weg, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(gespeichert);

    for (const char* name :
         {"Walzenlage", "Eingabe", "Ausgabe", "Ringe", "Stecker", "Grund", "RotorAnzeige",
          "Geheimtext", "Krippe", "Stelle", "qt_spinbox_lineedit", "fileNameEdit"}) {
        EXPECT_TRUE(gefragt.contains(QLatin1String(name))) << name;
    }
}

// The key search's own fields are named for screen readers; the spin box tells its value and
// range as Qt's own interface does, and reads the words it shows from its line edit.
TEST_F(Zugang, KrippeUndStelle) {
    QTest::keyClick(fenster.get(), Qt::Key_F, Qt::ControlModifier);
    auto* suche = fenster->findChild<QDialog*>(QStringLiteral("Suchdialog"));
    ASSERT_NE(suche, nullptr);
    auto* stelle = Control<QSpinBox>(*suche, "Stelle");
    QAccessibleInterface* krippe = QAccessible::queryAccessibleInterface(Control(*suche, "Krippe"));
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(stelle);
    EXPECT_EQ(krippe->text(QAccessible::Name), QStringLiteral("Krippe"));
    EXPECT_EQ(krippe->text(QAccessible::Description),
              QStringLiteral("ein bekanntes Stück Klartext"));
    EXPECT_EQ(zugang->text(QAccessible::Name), QStringLiteral("Stelle"));
    EXPECT_EQ(zugang->role(), QAccessible::SpinBox);
    EXPECT_EQ(zugang->childCount(), 0);
    EXPECT_EQ(zugang->text(QAccessible::Value), QStringLiteral("jede"));
    QAccessibleValueInterface* wert = zugang->valueInterface();
    ASSERT_NE(wert, nullptr);
    EXPECT_EQ(wert->currentValue(), QVariant(0));
    EXPECT_EQ(wert->minimumValue(), QVariant(0));
    EXPECT_EQ(wert->maximumValue(), QVariant(stelle->maximum()));
    EXPECT_EQ(wert->minimumStepSize(), QVariant(1));
    wert->setCurrentValue(12);
    EXPECT_EQ(stelle->value(), 12);
    EXPECT_EQ(zugang->text(QAccessible::Value), QStringLiteral("12"));
    QAccessibleTextInterface* t = zugang->textInterface();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Fragen(t, Frage::Bei, 2, QAccessible::WordBoundary), (Antwort{"12", 0, 2}));
    zugang->editableTextInterface()->replaceText(0, 2, QStringLiteral("7"));
    stelle->interpretText();
    EXPECT_EQ(stelle->value(), 7);
}

// The whole text has one set of attributes, so a screen reader that reads a field run by run
// reads all of it, the last character too.
TEST_F(Zugang, AttributeGeltenFuerDenGanzenText) {
    HalloTasten();
    for (const char* name : Textfelder) {
        QAccessibleTextInterface* t = TextVon(Control(*fenster, name));
        const int laenge = t->characterCount();
        for (int offset = 0; offset <= laenge; ++offset) {
            SCOPED_TRACE(testing::Message() << name << " offset " << offset);
            int anfang = -9, ende = -9;
            t->attributes(offset, &anfang, &ende);
            EXPECT_EQ(std::pair(anfang, ende), std::pair(0, laenge));
        }
    }
}

// A settings field tells what it shows, editable in setting mode, read-only while the machine
// runs.
TEST_F(Zugang, EinstellfeldSagtWasEsZeigt) {
    auto* walzenlage = Control<QLineEdit>(*fenster, "Walzenlage");
    QAccessibleInterface* ich = QAccessible::queryAccessibleInterface(walzenlage);
    for (const bool laeuft : {false, true}) {
        SCOPED_TRACE(laeuft);
        if (laeuft) {
            ASSERT_FALSE(StartKlicken(*fenster).gezeigt);
        }
        QAccessibleTextInterface* t = ich->textInterface();
        t->setSelection(0, 1, 3);
        EXPECT_EQ(walzenlage->selectedText(), walzenlage->text().mid(1, 2));
        EXPECT_EQ(ich->role(), QAccessible::EditableText);
        EXPECT_EQ(ich->text(QAccessible::Name), QStringLiteral("Walzenlage"));
        EXPECT_EQ(ich->text(QAccessible::Value), walzenlage->text());
        EXPECT_EQ(ich->state().readOnly, laeuft);
        // Unlike Qt's own interface, a read-only field does not call itself editable as well.
        EXPECT_EQ(ich->state().editable, !laeuft);
        EXPECT_TRUE(ich->state().selectableText);
        EXPECT_EQ(t->characterCount(), walzenlage->text().size());
        EXPECT_EQ(t->cursorPosition(), walzenlage->cursorPosition());
        EXPECT_EQ(t->selectionCount(), 1);
        int a = -1, b = -1;
        t->selection(0, &a, &b);
        EXPECT_EQ(std::pair(a, b), std::pair(1, 3));
        // Each character stands where the field puts its caret before it.
        for (int i = 0; i < t->characterCount(); ++i) {
            SCOPED_TRACE(i);
            const QRect zeichen = t->characterRect(i);
            ASSERT_FALSE(zeichen.isEmpty());
            walzenlage->setCursorPosition(i);
            const QRect caret = walzenlage->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            EXPECT_NEAR(zeichen.left(), walzenlage->mapToGlobal(caret.center()).x(), 1);
            EXPECT_EQ(t->offsetAtPoint(zeichen.center()), i);
        }
        EXPECT_TRUE(t->characterRect(t->characterCount()).isEmpty());
    }
}

// Text written through a screen reader goes in as if pasted: capitals, the field's length
// limit, and nothing at all while the machine runs.
TEST_F(Zugang, SchreibenWieEinfuegen) {
    struct Fall {
        const char* feld;
        QString geschrieben;
        QString erwartet;
    };
    const Fall faelle[] = {
        {"Grund", QStringLiteral("xyzw"), QStringLiteral("XYZ")},
        {"Walzenlage", QStringLiteral("1234"), QStringLiteral("123")},
        {"Stecker", QStringLiteral("abcd"), QStringLiteral("abcd")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.feld);
        QAccessibleInterface* zugang =
            QAccessible::queryAccessibleInterface(Control(*fenster, fall.feld));
        zugang->setText(QAccessible::Value, fall.geschrieben);
        EXPECT_EQ(Text(*fenster, fall.feld), fall.erwartet);
        zugang->editableTextInterface()->deleteText(0, 1);
        EXPECT_EQ(Text(*fenster, fall.feld), fall.erwartet.mid(1));
        zugang->editableTextInterface()->replaceText(0, 3, QString());
        EXPECT_EQ(Text(*fenster, fall.feld), fall.erwartet.mid(4));
    }
    Einfuegen(*fenster, "Walzenlage", QStringLiteral("321"));
    Einfuegen(*fenster, "Grund", QStringLiteral("AAA"));
    ASSERT_FALSE(StartKlicken(*fenster).gezeigt);
    QAccessibleInterface* grund = QAccessible::queryAccessibleInterface(Control(*fenster, "Grund"));
    const QString vorher = Text(*fenster, "Grund");
    grund->editableTextInterface()->insertText(0, QStringLiteral("Q"));
    grund->setText(QAccessible::Value, QStringLiteral("QQQ"));
    EXPECT_EQ(Text(*fenster, "Grund"), vorher);
}

// Every keyed letter is announced with its output letter and the new window letters, a paste
// with the number of letters, Start and stop with the machine's state.
TEST_F(Zugang, Ansagen) {
    QStringList ansagen;
    auto* ansage = fenster->findChild<Ansage*>();
    ASSERT_NE(ansage, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ansage)->role(), QAccessible::Notification);
    QObject::connect(ansage, &Ansage::Gesagt, [&](const QString& text) { ansagen << text; });
    HalloTasten();
    QTest::mouseClick(Control(*fenster, "Button1"), Qt::LeftButton);
    QApplication::clipboard()->setText(QStringLiteral("ab-c"));
    Control(*fenster, "Walzenlage")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(Control(*fenster, "Ende"), Qt::LeftButton);

    const QString ausgabe = Text(*fenster, "Ausgabe");
    ASSERT_EQ(ausgabe.size(), 9);
    QStringList erwartet = {QStringLiteral("Maschine läuft")};
    for (int i = 0; i < 6; ++i) {
        // The rotors start at AAA and only the right one steps in the first letters.
        erwartet << QStringLiteral("%1, Walzen A A %2").arg(ausgabe[i]).arg(QChar('B' + i));
    }
    erwartet << QStringLiteral("3 Buchstaben getastet, %1, Walzen A A J").arg(ausgabe[8])
             << QStringLiteral("Maschine gestoppt");
    EXPECT_EQ(ansagen.join(QLatin1Char('|')).toStdString(),
              erwartet.join(QLatin1Char('|')).toStdString());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ansage)->text(QAccessible::Name),
              QStringLiteral("Maschine gestoppt"));
}

// F5 starts the machine from wherever the focus is, as a click on Start does, and only in
// setting mode; Start's description tells of it, its tool tip stays as it was.
TEST_F(Zugang, F5Startet) {
    auto* start = Control<QToolButton>(*fenster, "Start");
    EXPECT_EQ(start->toolTip(), QStringLiteral("Maschinenstart"));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(start)
                    ->text(QAccessible::Description)
                    .contains(QStringLiteral("F5")));
    QWidget* reflektorC = Control(*fenster, "ReflektorWahl")->findChildren<QRadioButton*>()[1];
    for (QWidget* fokus : {Control(*fenster, "Walzenlage"), Control(*fenster, "Eingabe"),
                           reflektorC, Control(*fenster, "RotorAnzeige")}) {
        SCOPED_TRACE(fokus->objectName().toStdString());
        fokus->setFocus(Qt::TabFocusReason);
        QTest::keyClick(fokus, Qt::Key_F5);
        ASSERT_TRUE(fenster->KeyPreview());
        EXPECT_EQ(QApplication::focusWidget(), fokus);
        Tippen(*fenster, QStringLiteral("AB"));
        // In running mode F5 does nothing: the letters keyed stay.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_EQ(Text(*fenster, "Eingabe"), QStringLiteral("AB"));
        QTest::mouseClick(Control(*fenster, "Ende"), Qt::LeftButton);
    }
    // A wrong setting is reported as after a click.
    Einfuegen(*fenster, "Walzenlage", QStringLiteral("33"));
    const Meldungsbox box =
        MitMeldung([&] { QTest::keyClick(Control(*fenster, "Walzenlage"), Qt::Key_F5); });
    EXPECT_EQ(box.titel, QStringLiteral("Fehler"));
    EXPECT_FALSE(fenster->KeyPreview());
}

// Tab stays in the display, Ctrl+Tab leads forward out of it and Ctrl+Shift+Tab back, as
// X11 and the offscreen platform send them.
TEST_F(Zugang, StrgTabVerlaesstDieAnzeige) {
    QWidget* anzeige = Control(*fenster, "RotorAnzeige");
    QWidget* reflektorB = Control(*fenster, "ReflektorWahl")->findChildren<QRadioButton*>()[0];
    struct Fall {
        Qt::Key taste;
        Qt::KeyboardModifiers mods;
        QWidget* ziel;
    };
    const Fall faelle[] = {
        {Qt::Key_Tab, Qt::NoModifier, anzeige},
        {Qt::Key_Tab, Qt::ControlModifier, Control(*fenster, "Walzenlage")},
        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, reflektorB},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, reflektorB},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.taste << " " << fall.mods);
        anzeige->setFocus(Qt::TabFocusReason);
        QTest::keyClick(anzeige, fall.taste, fall.mods);
        EXPECT_EQ(QApplication::focusWidget(), fall.ziel);
    }
}

} // namespace
