// Whole messages pasted, dropped and copied out through the window.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "einrichtung.h"
#include "fenster_hilfe.h"
#include "tastung.h"
#include "textzeile.h"
#include "zustand.h"

namespace {

// Everything a keying leaves in the window.
struct Stand {
    // The order matters: StandVon fills the four texts by position, from Eingabe, Ausgabe, Grund
    // and RotorAnzeige.
    QString eingabe, ausgabe, grund, anzeige;

    bool operator==(const Stand&) const = default;
};

// googletest finds this overload by argument type when an EXPECT_EQ on two states fails. Texts
// over 40 characters are cut to their first and last 15, so two states can print alike and still
// differ in the middle; the comparison itself uses the full strings.
void PrintTo(const Stand& s, std::ostream* os) {
    const auto kurz = [](const QString& t) {
        return t.size() <= 40 ? t.toStdString()
                              : t.left(15).toStdString() + "..." + t.right(15).toStdString();
    };
    *os << "{" << s.eingabe.size() << " " << kurz(s.eingabe) << ", " << kurz(s.ausgabe) << ", "
        << s.grund.toStdString() << ", ..." << kurz(s.anzeige.right(38)) << "}";
}

// The display is read with toPlainText because QPlainTextEdit has no "text" property, and Text
// would return an empty string for it. The result holds copies, so it can be compared after the
// window has moved on.
Stand StandVon(TEM& f) {
    return {Text(f, "Eingabe"), Text(f, "Ausgabe"), Text(f, "Grund"),
            Control<QPlainTextEdit>(f, "RotorAnzeige")->toPlainText()};
}

// A message as people write it: words, digits, punctuation, umlauts, 'ß' and line breaks.
QString Nachricht(qsizetype buchstaben) {
    static const QString woerter[] = {
        QStringLiteral("Treffen"),  QStringLiteral("um"),     QStringLiteral("14:30"),
        QStringLiteral("Uhr,"),     QStringLiteral("Straße"), QStringLiteral("Nr."),
        QStringLiteral("7b"),       QStringLiteral("über"),   QStringLiteral("GRÜN"),
        QStringLiteral("(sofort)"), QStringLiteral("x-y"),    QStringLiteral("Ende.\n"),
    };
    QString text;
    qsizetype anzahl = 0;
    // Only ASCII letters count towards the limit; 'ß' and the umlauts are passed through like
    // punctuation. Once the limit is reached, the current word loses its remaining letters but
    // keeps its other characters. With 10, "Treffen" brings 7, "um" 9, "14:30" none, and "Uhr,"
    // stops after the U, giving "Treffen um 14:30 U, ".
    for (std::size_t i = 0; anzahl < buchstaben; ++i) {
        const QString& wort = woerter[i % std::size(woerter)];
        for (const QChar c : wort) {
            const bool buchstabe = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
            if (!buchstabe || anzahl < buchstaben) {
                text += c;
                anzahl += buchstabe;
            }
        }
        text += u' ';
    }
    return text;
}

// Uses the same ASCII test as Nachricht, so the result for Nachricht(300) has 300 letters. Order
// and case stay as they are. The two tests must change together.
QString NurBuchstaben(const QString& text) {
    QString buchstaben;
    for (const QChar c : text) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
            buchstaben += c;
        }
    }
    return buchstaben;
}

// Runs the context menu of a field and triggers the entry with `text`; false when there is
// no such entry or it is disabled.
bool Menuepunkt(QWidget* feld, const QString& text) {
    const QPoint stelle(10, feld->height() / 2);
    QContextMenuEvent anfrage(QContextMenuEvent::Mouse, stelle, feld->mapToGlobal(stelle));
    QApplication::sendEvent(feld, &anfrage);
    // The menu is looked for among the children of the field, so the field's handler must have
    // left it open there by the time sendEvent returns.
    QMenu* menu = feld->findChild<QMenu*>();
    if (!menu) {
        return false;
    }
    bool ausgeloest = false;
    for (QAction* a : menu->actions()) {
        if (a->text() == text && a->isEnabled()) {
            a->trigger();
            ausgeloest = true;
        }
    }
    menu->close();
    // Deleted at once, so that the next call on the same field cannot find this old menu instead
    // of the new one.
    delete menu;
    return ausgeloest;
}

// Drops text on a widget as another program would, offering `moeglich` with `tasten` held;
// the action the widget took, IgnoreAction when it refused the text.
Qt::DropAction Fallenlassen(QWidget* ziel, const QString& text, Qt::DropActions moeglich,
                            Qt::KeyboardModifiers tasten) {
    QMimeData daten;
    daten.setText(text);
    const QPointF stelle(ziel->width() / 2.0, ziel->height() / 2.0);
    QDragEnterEvent hinein(stelle.toPoint(), moeglich, &daten, Qt::LeftButton, tasten);
    QApplication::sendEvent(ziel, &hinein);
    // Qt hands a drop to the widget that accepted the drag enter, so the enter has to come first,
    // and a refusal here ends the attempt without a drop.
    if (!hinein.isAccepted()) {
        return Qt::IgnoreAction;
    }
    QDropEvent fallen(stelle, moeglich, &daten, Qt::LeftButton, tasten);
    QApplication::sendEvent(ziel, &fallen);
    // The window keys a drop once it has answered it.
    QCoreApplication::processEvents();
    // The event starts out with an action proposed from `moeglich` and `tasten`, and the widget
    // may replace it while it handles the drop. That is why the action is read only after the
    // event was delivered.
    return fallen.isAccepted() ? fallen.dropAction() : Qt::IgnoreAction;
}

// True when the widget took the text.
bool Ablegen(QWidget* ziel, const QString& text) {
    return Fallenlassen(ziel, text, Qt::CopyAction, Qt::NoModifier) != Qt::IgnoreAction;
}

// The fixture has the same name as the helper function that fills a field. Inside the class and
// its tests the bare name means the class, so calls to the helper need the leading `::`.
class Einfuegen : public ::testing::Test {
protected:
    // The machine is left stopped, so each test starts it when it needs to. The start position is
    // repeated in Neustart, and all four texts again in ALongPasteCanBeCancelled, so a change here
    // must be made there too.
    void SetUp() override {
        fenster = OffenesFenster();
        // Settings with every part at work: rings, plugboard, a turnover soon, reflector C.
        ::Einfuegen(*fenster, "Walzenlage", "425");
        ::Einfuegen(*fenster, "Ringe", "FKX");
        ::Einfuegen(*fenster, "Stecker", "QWERTZUIOPASDFGHJKLM");
        ::Einfuegen(*fenster, "Grund", "JWU");
        QTest::mouseClick(Control(*fenster, "ReflektorWahl")->findChildren<QRadioButton*>()[1],
                          Qt::LeftButton);
    }

    // A failed ASSERT_FALSE returns from this method and not from the test that called it, so the
    // test's remaining lines still run.
    void Starten() { ASSERT_FALSE(StartKlicken(*fenster).gezeigt); }
    void Beenden() { QTest::mouseClick(Control(*fenster, "Ende"), Qt::LeftButton); }

    // From the start position, once more.
    void Neustart() {
        // Keying moves Grund on, so it is put back between stopping and starting; the other
        // settings stay. Callers compare whole windows afterwards and so rely on stop and start
        // clearing the texts of the last run. The helper leaves "JWU" on the clipboard, so a test
        // must set its own clipboard text after this call.
        Beenden();
        ::Einfuegen(*fenster, "Grund", "JWU");
        Starten();
    }

    // Each letter keyed on its own, typed or, with `klicken`, every second one clicked.
    void EinzelnTasten(const QString& buchstaben, bool klicken = true) {
        // Typing goes to whichever widget has the focus, which a click may have moved, so the
        // first letter needs a widget to start from. For "abc" with `klicken`, a is typed, b
        // clicked and c typed.
        QWidget* taste = Control(*fenster, "Button1");
        taste->setFocus(Qt::MouseFocusReason);
        for (qsizetype i = 0; i < buchstaben.size(); ++i) {
            const char c = buchstaben.at(i).toLatin1();
            if (!klicken || i % 2 == 0) {
                QTest::keyClick(QApplication::focusWidget(), c);
            } else {
                // Turns a letter of either case into its button number: 'x' is 23 after 'a', so it
                // becomes Button24, and 'D' becomes Button4. Other characters would give a number
                // that belongs to no button or to the wrong one.
                const int n = (c >= 'a' ? c - 'a' : c - 'A') + 1;
                QTest::mouseClick(Control(*fenster, qPrintable(QStringLiteral("Button%1").arg(n))),
                                  Qt::LeftButton);
            }
        }
    }

    std::unique_ptr<TEM> fenster;
};

// One way of handing a text to the window. The name shows in the trace of a failure.
struct Weg {
    const char* name;
    std::function<void(TEM&, const QString&)> einfuegen;
};

// Two other tests take Wege[0] for a plain Ctrl+V, so that entry must stay first. The clipboard
// ways replace the clipboard's content, while the three drops carry the text themselves and leave
// the clipboard alone.
const Weg Wege[] = {
    {"StrgVImStecker",
     [](TEM& f, const QString& text) {
         QApplication::clipboard()->setText(text);
         Control(f, "Stecker")->setFocus(Qt::MouseFocusReason);
         QTest::keyClick(Control(f, "Stecker"), Qt::Key_V, Qt::ControlModifier);
     }},
    {"UmschaltEinfgAufTaste",
     [](TEM& f, const QString& text) {
         QApplication::clipboard()->setText(text);
         Control(f, "Button5")->setFocus(Qt::MouseFocusReason);
         QTest::keyClick(Control(f, "Button5"), Qt::Key_Insert, Qt::ShiftModifier);
     }},
    {"StrgVInAusgabe",
     [](TEM& f, const QString& text) {
         QApplication::clipboard()->setText(text);
         Control(f, "Ausgabe")->setFocus(Qt::MouseFocusReason);
         QTest::keyClick(Control(f, "Ausgabe"), Qt::Key_V, Qt::ControlModifier);
     }},
    {"MenueVonEingabe",
     [](TEM& f, const QString& text) {
         QApplication::clipboard()->setText(text);
         EXPECT_TRUE(Menuepunkt(Control(f, "Eingabe"), QStringLiteral("Einfügen und tasten")));
     }},
    {"AufDasFenster", [](TEM& f, const QString& text) { EXPECT_TRUE(Ablegen(&f, text)); }},
    {"AufEineTaste",
     [](TEM& f, const QString& text) { EXPECT_TRUE(Ablegen(Control(f, "Button2"), text)); }},
    {"AufGrund",
     [](TEM& f, const QString& text) { EXPECT_TRUE(Ablegen(Control(f, "Grund"), text)); }},
};

// Pasting a message leaves the window as keying its letters one by one does.
TEST_F(Einfuegen, KeysTheLettersAsOneByOne) {
    const QString text = Nachricht(300);
    const QString buchstaben = NurBuchstaben(text);
    ASSERT_EQ(buchstaben.size(), 300);
    Starten();
    // A letter keyed before the paste stays in front of it.
    EinzelnTasten(QStringLiteral("x") + buchstaben);
    // The reference is 301 letters long, the x and the 300 of the message, half typed and half
    // clicked. Every way is then measured against this one state from a fresh start.
    const Stand einzeln = StandVon(*fenster);
    for (const Weg& weg : Wege) {
        SCOPED_TRACE(weg.name);
        Neustart();
        EinzelnTasten(QStringLiteral("x"));
        weg.einfuegen(*fenster, text);
        EXPECT_EQ(StandVon(*fenster), einzeln);
    }
}

// Three letters in Grund have 26 * 26 * 26 = 17576 values, so 100000 letters must bring start
// positions round again. Here all letters are typed, none clicked.
TEST_F(Einfuegen, HundredThousandLettersAsOneByOne) {
    const QString text = Nachricht(100000);
    Starten();
    EinzelnTasten(NurBuchstaben(text), false);
    const Stand einzeln = StandVon(*fenster);
    Neustart();
    Wege[0].einfuegen(*fenster, text);
    EXPECT_EQ(StandVon(*fenster), einzeln);
}

TEST_F(Einfuegen, NothingInTheDisplayOrInSettingMode) {
    Starten();
    EinzelnTasten(QStringLiteral("ab"));
    QApplication::clipboard()->setText(QStringLiteral("hallo"));
    Control(*fenster, "RotorAnzeige")->setFocus(Qt::MouseFocusReason);
    // Taken while the machine runs with "ab" keyed, so that letters added by a paste into the
    // display would show as a difference.
    const Stand laufend = StandVon(*fenster);
    QTest::keyClick(Control(*fenster, "RotorAnzeige"), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(Control(*fenster, "RotorAnzeige"), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(StandVon(*fenster), laufend);

    Beenden();
    const Stand einstellen = StandVon(*fenster);
    // Stand does not include Walzenlage, so its text is checked separately after the loop.
    for (const char* ziel : {"Button1", "Eingabe", "Walzenlage"}) {
        SCOPED_TRACE(ziel);
        Control(*fenster, ziel)->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(Control(*fenster, ziel), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(StandVon(*fenster), einstellen);
    }
    // The settings field kept what it had: the filter dropped Ctrl+V.
    EXPECT_EQ(Text(*fenster, "Walzenlage"), "425");
    EXPECT_FALSE(Menuepunkt(Control(*fenster, "Eingabe"), QStringLiteral("Einfügen und tasten")));
    EXPECT_FALSE(Ablegen(fenster.get(), QStringLiteral("hallo")));
    EXPECT_EQ(StandVon(*fenster), einstellen);
    // The settings fields keep taking drops of their own.
    ::Einfuegen(*fenster, "Stecker", QString());
    // SetUp filled Stecker with 20 letters, which is its maximum length, so it has to be emptied
    // before a drop finds room.
    EXPECT_TRUE(Ablegen(Control(*fenster, "Stecker"), QStringLiteral("AB")));
    EXPECT_EQ(Text(*fenster, "Stecker"), "AB");
}

// Whoever drags text onto the window keeps it: a source that offers to move it is told of a
// copy, and one that only lets it be moved is refused.
TEST_F(Einfuegen, DropsAreCopies) {
    // `ziel` is where the text is dropped and `erwartet` the field it must arrive in. While the
    // machine runs that is Eingabe, whatever the target.
    struct Fall {
        const char* ziel;
        bool laufend;
        QString erwartet;
    };
    // The machine runs in the first cases, and is stopped for the last ones.
    const Fall faelle[] = {
        {"EM", true, QStringLiteral("Eingabe")},      {"Button2", true, QStringLiteral("Eingabe")},
        {"Eingabe", true, QStringLiteral("Eingabe")}, {"Stecker", false, QStringLiteral("Stecker")},
        {"Ringe", false, QStringLiteral("Ringe")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.ziel);
        // "EM" picks the window itself, which Control could not return because it searches the
        // children. The string_view makes this a comparison of characters instead of pointers.
        QWidget* ziel =
            fall.ziel == std::string_view("EM") ? fenster.get() : Control(*fenster, fall.ziel);
        // A stopped case empties its field first, since SetUp has filled it up. A running case is
        // stopped again at the end of the pass, so that the next one can start or edit.
        if (fall.laufend) {
            Starten();
        } else {
            ::Einfuegen(*fenster, fall.ziel, QString());
        }
        const QString vorher = Text(*fenster, qPrintable(fall.erwartet));
        // With Shift held, a source that may move its text proposes the move.
        EXPECT_EQ(Fallenlassen(ziel, QStringLiteral("AB"), Qt::CopyAction | Qt::MoveAction,
                               Qt::ShiftModifier),
                  Qt::CopyAction);
        EXPECT_EQ(Text(*fenster, qPrintable(fall.erwartet)), vorher + QStringLiteral("AB"));
        // With a move as the only offer the drop must be refused, and the text must still end in
        // the AB of the first drop.
        EXPECT_EQ(Fallenlassen(ziel, QStringLiteral("CD"), Qt::MoveAction, Qt::NoModifier),
                  Qt::IgnoreAction);
        EXPECT_EQ(Text(*fenster, qPrintable(fall.erwartet)), vorher + QStringLiteral("AB"));
        if (fall.laufend) {
            Beenden();
        }
    }
}

TEST_F(Einfuegen, ClipboardsWithoutLettersDoNothing) {
    struct Fall {
        const char* name;
        std::function<void()> ablage;
    };
    QImage bild(8, 8, QImage::Format_RGB32);
    bild.fill(Qt::red);
    // The last case holds digits, punctuation and letters outside A to Z, which must be passed
    // over just as NurBuchstaben does.
    const Fall faelle[] = {
        {"Leer", [] { QApplication::clipboard()->clear(); }},
        {"LeererText", [] { QApplication::clipboard()->setText(QString()); }},
        {"Bild", [&] { QApplication::clipboard()->setImage(bild); }},
        {"OhneBuchstaben",
         [] { QApplication::clipboard()->setText(QStringLiteral("12 34\n äöü ß É -.,!")); }},
    };
    Starten();
    EinzelnTasten(QStringLiteral("ab"));
    const Stand vorher = StandVon(*fenster);
    Control(*fenster, "Button1")->setFocus(Qt::MouseFocusReason);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fall.ablage();
        // Without the wrapper an unexpected message box would block the test; this way it is
        // closed and reported. The result of Menuepunkt is ignored, since a disabled entry is as
        // good here as one that does nothing.
        const Meldungsbox box = MitMeldung([&] {
            QTest::keyClick(Control(*fenster, "Button1"), Qt::Key_V, Qt::ControlModifier);
            Menuepunkt(Control(*fenster, "Eingabe"), QStringLiteral("Einfügen und tasten"));
        });
        EXPECT_FALSE(box.gezeigt);
        EXPECT_EQ(StandVon(*fenster), vorher);
    }
}

TEST_F(Einfuegen, CopiesInGroupsOfFive) {
    struct Fall {
        QString text;
        QString gruppen;
    };
    const QString fuenfzig = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYABCDEFGHIJKLMNOPQRSTUVWXY");
    const QString zeile =
        QStringLiteral("ABCDE FGHIJ KLMNO PQRST UVWXY ABCDE FGHIJ KLMNO PQRST UVWXY");
    // Ten groups of five fill a line, so 50 letters fit exactly and the 51st opens a new line
    // without a trailing blank before it. The last case has 50 + 50 + 7 letters and gives two full
    // lines and "ABCDE FG".
    const Fall faelle[] = {
        {QStringLiteral("ABC"), QStringLiteral("ABC")},
        {QStringLiteral("ABCDE"), QStringLiteral("ABCDE")},
        {QStringLiteral("ABCDEF"), QStringLiteral("ABCDE F")},
        {QStringLiteral("ABCDEFGHIJ"), QStringLiteral("ABCDE FGHIJ")},
        {fuenfzig, zeile},
        {fuenfzig + QStringLiteral("Z"), zeile + QStringLiteral("\nZ")},
        {fuenfzig + fuenfzig + QStringLiteral("ABCDEFG"),
         zeile + u'\n' + zeile + QStringLiteral("\nABCDE FG")},
    };
    // Neustart begins by clicking Ende, so the machine must already be running when the loop first
    // calls it.
    Starten();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.text.toStdString());
        Neustart();
        EinzelnTasten(fall.text);
        for (const char* feld : {"Eingabe", "Ausgabe"}) {
            SCOPED_TRACE(feld);
            // A marker text, so that groups left from the previous pass cannot be mistaken for a
            // fresh copy.
            QApplication::clipboard()->setText(QStringLiteral("vorher"));
            ASSERT_TRUE(
                Menuepunkt(Control(*fenster, feld), QStringLiteral("In Fünfergruppen kopieren")));
            const QString ablage = QApplication::clipboard()->text();
            // The table knows only what was keyed, so Ausgabe is checked by taking the separators
            // out again, and the exact grouping is compared for Eingabe alone.
            EXPECT_EQ(QString(ablage).remove(u' ').remove(u'\n'), Text(*fenster, feld));
            if (QLatin1String(feld) == QLatin1String("Eingabe")) {
                EXPECT_EQ(ablage, fall.gruppen);
            }
        }
    }
    // An empty field leaves the clipboard alone; Ctrl+C still copies the plain selection.
    Neustart();
    QApplication::clipboard()->setText(QStringLiteral("vorher"));
    // The entry must be enabled even on an empty field, yet leave the marker in place.
    ASSERT_TRUE(
        Menuepunkt(Control(*fenster, "Ausgabe"), QStringLiteral("In Fünfergruppen kopieren")));
    EXPECT_EQ(QApplication::clipboard()->text(), "vorher");
    EinzelnTasten(fuenfzig);
    auto* ausgabe = Control<Textzeile>(*fenster, "Ausgabe");
    ausgabe->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(ausgabe, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(ausgabe, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), Text(*fenster, "Ausgabe"));
}

// A paste that takes long shows its progress; a cancel keeps the letters keyed so far, each
// one whole, and the window as keying just those would leave it.
TEST_F(Einfuegen, ALongPasteCanBeCancelled) {
    const QString text = QString(40'000'000, u'x');
    QString gesehen;
    QTimer wache;
    wache.setInterval(5);
    // The paste does not return until it has finished or been cancelled, so the dialog can only be
    // reached from a timer that fires while the paste lets events run. The check on `gesehen`
    // limits this to one click, and "?" records a dialog without a button.
    QObject::connect(&wache, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QProgressDialog*>(w);
            if (dialog && dialog->isVisible() && gesehen.isEmpty()) {
                const auto knopf = dialog->findChild<QPushButton*>();
                gesehen = knopf ? knopf->text() : QStringLiteral("?");
                if (knopf) {
                    knopf->click();
                }
            }
        }
    });
    Starten();
    wache.start();
    Wege[0].einfuegen(*fenster, text);
    wache.stop();
    EXPECT_EQ(gesehen, QStringLiteral("Abbrechen"));
    const qsizetype getastet = Text(*fenster, "Eingabe").size();
    // More than none and fewer than all proves that the cancel came in the middle of the work.
    EXPECT_GT(getastet, 0);
    EXPECT_LT(getastet, text.size());
    EXPECT_EQ(QApplication::clipboard()->text().size(), text.size());

    dizuvo::Zustand z;
    // A second machine with the texts from SetUp codes the same number of letters one at a time
    // and supplies the expected output.
    ASSERT_EQ(dizuvo::Einrichten(z, {"425", "FKX", "QWERTZUIOPASDFGHJKLM", "JWU", 1}),
              dizuvo::Einrichtung::Erfolg);
    QString ausgabe;
    dizuvo::Tastung t{};
    for (qsizetype i = 0; i < getastet; ++i) {
        t = dizuvo::Codieren(z, 'X');
        ausgabe += QChar(t.Ausgabe);
    }
    const QString anzeige = Control<QPlainTextEdit>(*fenster, "RotorAnzeige")->toPlainText();
    EXPECT_EQ(Text(*fenster, "Eingabe"), QString(getastet, u'X'));
    EXPECT_EQ(Text(*fenster, "Ausgabe"), ausgabe);
    EXPECT_EQ(Text(*fenster, "Grund"), QString::fromLatin1(t.Fenster.data(), 3));
    // The leading line break makes the whole last line of the display match the trace of the last
    // letter, not merely its end.
    EXPECT_TRUE(anzeige.endsWith(u'\n' + QString::fromStdString(dizuvo::Spurzeile(t.Weg))));
}

// What a million keyed letters keep in memory, beyond the two texts' own 2 bytes a letter,
// as glibc's heap statistics tell.
#ifdef __GLIBC__
TEST_F(Einfuegen, AMillionLettersCostAboutTheirTexts) {
    const qsizetype anzahl = 1'000'000;
    const QString text(anzahl, u'q');
    QApplication::clipboard()->setText(text);
    Starten();
    Control(*fenster, "Button1")->setFocus(Qt::MouseFocusReason);
    malloc_trim(0);
    const auto belegt = [] {
        // glibc serves large blocks by mmap and counts them in hblkhd, apart from the heap blocks
        // in uordblks, so long texts would be missed without the second term.
        const struct mallinfo2 m = mallinfo2();
        return qsizetype(m.uordblks + m.hblkhd);
    };
    // Measured after the clipboard was filled and the machine started, so neither counts as a cost
    // of the keying.
    const qsizetype vorher = belegt();
    QTest::keyClick(Control(*fenster, "Button1"), Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(Text(*fenster, "Ausgabe").size(), anzahl);
    // Two texts of 1000000 letters at 2 bytes each make 4000000 bytes. The limit is twice that,
    // which leaves 4 bytes a letter for everything else.
    const qsizetype texte = 2 * anzahl * qsizetype(sizeof(QChar));
    EXPECT_LE(belegt() - vorher, 2 * texte);
}
#endif

} // namespace
