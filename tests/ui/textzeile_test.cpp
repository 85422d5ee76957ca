/*
 * The tests here drive a Textzeile widget with simulated keys, clicks and accessibility calls and
 * judge it by its text, its selection and its pixels. Two kinds of reference are used: a second
 * Textzeile that is given only the text that should be in view, and a read-only QLineEdit of the
 * same size and font. The fixture puts the widgets into one active window, and each test sets
 * text, sends input and compares. Pictures come either from a fresh paint or from the window as
 * last painted, and which one is used decides what a test can prove. Focus matters throughout,
 * since it brings the caret and its loss clears the selection. The main function at the end builds
 * the QApplication and loads the German Qt texts that the menu tests expect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <vector>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>

#include "anwendung.h"
#include "ohne_bildschirm.h"
#include "textzeile.h"

// Long texts are shown by their length and their ends only.
void PrintTo(const QString& text, std::ostream* os) {
    *os << text.size() << " Zeichen \"";
    // Up to 40 letters are printed whole; for 40000 the message reads 40000 Zeichen
    // "AHOVCJQXELSZGNU..." with the last 15 letters after the dots. googletest finds this function
    // through the namespace of QString, the global one, so it has to stay outside the unnamed
    // namespace below.
    if (text.size() <= 40) {
        *os << text.toStdString();
    } else {
        *os << text.left(15).toStdString() << "..." << text.right(15).toStdString();
    }
    *os << '"';
}

namespace {

// Letters in an order that does not repeat within the width of a field, so that two fields
// look alike only when they show the same letters in the same place.
QString Buchstaben(qsizetype anzahl) {
    QString text;
    text.reserve(anzahl);
    for (qsizetype i = 0; i < anzahl; ++i) {
        // Steps of 7 visit all 26 letters before one repeats, as 7 and 26 share no factor, and i /
        // 26 shifts each further block by one. So i = 0, 1, 2 give A, H, O, while i = 26 gives
        // (182 + 1) % 26 = 1, a B. The letter depends on i alone, so a shorter text is the
        // beginning of a longer one.
        text += QChar(char16_t(u'A' + (i * 7 + i / 26) % 26));
    }
    return text;
}

// One font for the fields and the QLineEdit they are compared with, as a different letter width
// would shift each picture. The size is in pixels, so it does not follow the screen's resolution
// as a point size would.
QFont Schrift() {
    QFont schrift(QStringLiteral("Courier New"));
    schrift.setPixelSize(13);
    schrift.setBold(true);
    return schrift;
}

// Renders the widget anew, whatever the window shows at the moment. A missing or incomplete
// repaint therefore goes unnoticed here; tests that look for one use AufDemSchirm.
QImage Bild(QWidget* widget) {
    return widget->grab().toImage();
}

// The field's context menu, opened as by a right click at its right end.
QMenu* Menue(Textzeile* zeile) {
    const QPoint stelle(zeile->width() - 2, zeile->height() / 2);
    QContextMenuEvent anfrage(QContextMenuEvent::Mouse, stelle, zeile->mapToGlobal(stelle));
    QApplication::sendEvent(zeile, &anfrage);
    // The event is handled before sendEvent returns, so the menu is already there if the field
    // opened one; otherwise the result is null. An earlier menu that is still a child of the field
    // could be found instead, so a test that opens several must wait until the last one is gone.
    return zeile->findChild<QMenu*>();
}

// Keys the field lets through arrive here.
class Fenster : public QWidget {
public:
    // Grows with each key press that reaches the window, so a test clears it before the key it
    // wants to watch.
    QList<QKeyCombination> Angekommen;

protected:
    void keyPressEvent(QKeyEvent* event) override { Angekommen.append(event->keyCombination()); }
};

// The default modifier keeps the key lists short: in {{Qt::Key_Home}} the inner braces are one key
// and the outer ones the list.
struct Taste {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
};

const Taste ShiftLinks{Qt::Key_Left, Qt::ShiftModifier};
const Taste ShiftRechts{Qt::Key_Right, Qt::ShiftModifier};

// Each test gets a new fixture and so new widgets. The pointers own nothing: in SetUp the layout
// makes the widgets children of the window, which deletes them with itself.
class TextzeileTest : public testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&fenster);
        // The order in which the widgets join the window is also their tab order: Tab leads from
        // vor to zeile, and Shift+Tab from vergleich back to zeile. The focus tests rely on this.
        for (QWidget* w : std::initializer_list<QWidget*>{vor, zeile, vergleich, nach}) {
            layout->addWidget(w);
        }
        for (Textzeile* z : {zeile, vergleich}) {
            z->setFont(Schrift());
            z->setFixedWidth(300);
        }
        fenster.show();
        fenster.activateWindow();
        // A widget has the keyboard focus only in an active window, so without this wait the
        // checks of hasFocus and of the caret would depend on timing. If it fails, the test body
        // does not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
        // The tests start with the focus outside the fields, so that no caret is drawn and a
        // change of focus to zeile is a real one.
        vor->setFocus();
    }

    // The keys go straight to the given widget, whether or not it has the focus. Two fields can
    // thus be worked in turn without either losing its selection, but a test that depends on the
    // focus must set it itself.
    void Tippen(QWidget* ziel, const std::vector<Taste>& tasten) {
        for (const Taste& t : tasten) {
            QTest::keyClick(ziel, t.Key, t.Modifiers);
        }
    }

    // A read-only QLineEdit of the field's size, to compare with.
    QLineEdit* Vorbild() {
        auto* vorbild = new QLineEdit;
        vorbild->setReadOnly(true);
        // QLineEdit cuts its text at 32767 letters by default, which is less than the 40000 of the
        // long text.
        vorbild->setMaxLength(std::numeric_limits<int>::max());
        vorbild->setFont(Schrift());
        vorbild->setFixedWidth(zeile->width());
        fenster.layout()->addWidget(vorbild);
        // The layout gives the new widget its size only when events are processed. Pictures of
        // different sizes are never equal, so the comparison has to wait for it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return vorbild->size() == zeile->size(); }));
        return vorbild;
    }

    // Both points lie just inside the field at half its height. At a width of 300 they are at x =
    // 1 and x = 298, where a click meets the first letter in view or the end of the text.
    QPoint Links() const { return QPoint(1, zeile->height() / 2); }
    QPoint Rechts() const { return QPoint(zeile->width() - 2, zeile->height() / 2); }

    Fenster fenster;
    QPushButton* vor = new QPushButton(QStringLiteral("vor"));
    Textzeile* zeile = new Textzeile;
    Textzeile* vergleich = new Textzeile;
    QPushButton* nach = new QPushButton(QStringLiteral("nach"));
    const QString lang = Buchstaben(40000);
};

TEST_F(TextzeileTest, SetTextBehaeltDenGanzenText) {
    // Empty, a single letter, and more than a QLineEdit takes by default. The text is read through
    // the Qt property as well, which must give the same as the getter.
    for (const qsizetype laenge : {0, 1, 40000}) {
        SCOPED_TRACE(laenge);
        const QString text = Buchstaben(laenge);
        zeile->setText(text);
        EXPECT_EQ(zeile->text().size(), laenge);
        EXPECT_EQ(zeile->text(), text);
        EXPECT_EQ(zeile->property("text").toString(), text);
    }
}

TEST_F(TextzeileTest, AnhaengenBehaeltDenGanzenText) {
    zeile->setText(Buchstaben(39000));
    // The last 1000 letters are added one at a time by reading the whole text and setting it
    // again, so a letter lost in any round would show in the final comparison.
    for (qsizetype i = 39000; i < 40000; ++i) {
        zeile->setText(zeile->text() + lang.at(i));
    }
    EXPECT_EQ(zeile->text(), lang);
}

// After setText the field shows the end of its text whatever it showed before: it looks
// exactly like a field given only the last 200 letters, which are more than it can show.
TEST_F(TextzeileTest, SetTextZeigtDasEnde) {
    const QString kurz = QStringLiteral("ABC");
    struct Fall {
        const char* Name;
        std::function<void()> Vorher;
        QString Text;
    };
    // Vorher brings the field into a state that could mislead it about where to scroll: cursor at
    // the start, a selection, or a text that was much longer or shorter. The last case builds its
    // 300 letters by itself, one setText for each.
    const std::vector<Fall> faelle = {
        {"Neu", [] {}, lang},
        {"NachPos1", [&] { Tippen(zeile, {{Qt::Key_Home}}); }, lang},
        {"NachAuswahl", [&] { zeile->selectAll(); }, lang},
        {"NachKlickLinks", [&] { QTest::mouseClick(zeile, Qt::LeftButton, {}, Links()); }, lang},
        {"KuerzerAlsVorher", [&] { zeile->setText(lang); }, kurz},
        {"LeerNachLang", [&] { zeile->setText(lang); }, QString()},
        {"LangNachKurz", [&] { zeile->setText(kurz); }, lang},
        {"Angehaengt",
         [&] {
             zeile->setText(QString());
             for (qsizetype i = 0; i < 300; ++i) {
                 zeile->setText(zeile->text() + lang.at(i));
             }
         },
         lang.left(300)},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        zeile->setText(lang.left(500));
        Tippen(zeile, {{Qt::Key_Home}});
        fall.Vorher();
        // Skipped when Vorher has already produced the text, as in Angehaengt. Setting it once
        // more would hide a wrong position left by the letter by letter growth.
        if (zeile->text() != fall.Text) {
            zeile->setText(fall.Text);
        }
        vergleich->setText(fall.Text.right(200));
        // Checked before the focus moves away, since losing the focus clears the selection anyway.
        // The move is needed too: after a click the field would draw a caret that vergleich does
        // not have.
        EXPECT_FALSE(zeile->hasSelectedText());
        vor->setFocus();
        EXPECT_EQ(Bild(zeile), Bild(vergleich));
    }
}

TEST_F(TextzeileTest, LetzterBuchstabeIstZuSehen) {
    QString anders = lang;
    // The long text ends in D, so the copy ends in A; had it ended in A, the copy would get B. The
    // two texts differ in nothing else, so the pictures can differ only if that last letter is in
    // view.
    anders.back() = anders.back() == u'A' ? u'B' : u'A';
    zeile->setText(lang);
    vergleich->setText(anders);
    EXPECT_NE(Bild(zeile), Bild(vergleich));
}

// A wider or narrower field still ends with the end of the text.
TEST_F(TextzeileTest, NeueBreiteZeigtDasEnde) {
    for (const int breite : {450, 200}) {
        SCOPED_TRACE(breite);
        zeile->setFixedWidth(300);
        zeile->setText(lang);
        // Paints once at the old width, so that the field has settled on a scroll position for 300
        // pixels before the width changes to 450 or 200.
        zeile->repaint();
        zeile->setFixedWidth(breite);
        vergleich->setFixedWidth(breite);
        vergleich->setText(lang.right(200));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return zeile->width() == breite && vergleich->width() == breite; }));
        EXPECT_EQ(Bild(zeile), Bild(vergleich));
    }
}

// Letter by letter to the left, the field scrolls as QLineEdit does: the first letter in view
// is the one a click at the left edge finds.
TEST_F(TextzeileTest, RollenNachLinksWieQLineEdit) {
    QLineEdit* vorbild = Vorbild();
    const QString text = lang.left(100);
    // Returns the text from the first letter in view to the end, which makes the scroll position
    // comparable: the click sets the cursor at the left edge and Shift+End selects from there. The
    // repaint after each step is needed because QLineEdit scrolls only while painting. The
    // parameter is generic because the two fields have different classes.
    const auto erstesNach = [&](auto* feld, int schritte) {
        feld->setText(text);
        feld->repaint();
        for (int i = 0; i < schritte; ++i) {
            Tippen(feld, {ShiftLinks});
            feld->repaint();
        }
        QTest::mouseClick(feld, Qt::LeftButton, {}, Links());
        Tippen(feld, {{Qt::Key_End, Qt::ShiftModifier}});
        return feld->selectedText();
    };
    // Up to 60 steps lead past the left edge, as fewer than 60 letters fit into the field, so both
    // the steps within the view and those that scroll are compared.
    for (int schritte = 1; schritte <= 60; ++schritte) {
        SCOPED_TRACE(schritte);
        ASSERT_EQ(erstesNach(zeile, schritte), erstesNach(vorbild, schritte));
    }
}

TEST_F(TextzeileTest, NurTabUndBacktabMarkierenAlles) {
    struct Fall {
        const char* Name;
        std::function<void()> Fokus;
        bool AllesMarkiert;
    };
    // The same field gets the focus in five ways, and only the two by keyboard traversal may
    // select the text. For Backtab the focus has to start behind the field, on vergleich.
    const std::vector<Fall> faelle = {
        {"Tab", [&] { Tippen(vor, {{Qt::Key_Tab}}); }, true},
        {"Backtab",
         [&] {
             vergleich->setFocus();
             Tippen(vergleich, {{Qt::Key_Tab, Qt::ShiftModifier}});
         },
         true},
        {"Maus", [&] { QTest::mouseClick(zeile, Qt::LeftButton, {}, Links()); }, false},
        {"Kuerzel", [&] { zeile->setFocus(Qt::ShortcutFocusReason); }, false},
        {"Andere", [&] { zeile->setFocus(Qt::OtherFocusReason); }, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        // Takes the focus away first; otherwise the field would still have it from the previous
        // case and no focus event would arrive.
        vor->setFocus();
        zeile->setText(lang);
        fall.Fokus();
        ASSERT_TRUE(zeile->hasFocus());
        EXPECT_EQ(zeile->hasSelectedText(), fall.AllesMarkiert);
        EXPECT_EQ(zeile->selectedText(), fall.AllesMarkiert ? lang : QString());
    }
}

TEST_F(TextzeileTest, FokusVerlustHebtDieAuswahlAuf) {
    zeile->setText(lang);
    Tippen(vor, {{Qt::Key_Tab}});
    ASSERT_TRUE(zeile->hasSelectedText());
    Tippen(zeile, {{Qt::Key_Tab}});
    EXPECT_FALSE(zeile->hasFocus());
    EXPECT_FALSE(zeile->hasSelectedText());
}

// A click at the left edge puts the cursor before the first letter in view, so the two ends
// of the text selected from there make up the whole text and the tail is what is shown.
TEST_F(TextzeileTest, KlickUndShiftEndeMarkiertBisZumEnde) {
    zeile->setText(lang);
    QTest::mouseClick(zeile, Qt::LeftButton, {}, Links());
    EXPECT_FALSE(zeile->hasSelectedText());
    Tippen(zeile, {{Qt::Key_End, Qt::ShiftModifier}});
    const QString ende = zeile->selectedText();
    EXPECT_TRUE(lang.endsWith(ende));
    // Only a rough range for how many letters fit into 300 pixels, wide enough for a substitute
    // font. It rules out that the click landed at the end of the text or far outside the visible
    // part.
    EXPECT_GT(ende.size(), 10);
    EXPECT_LT(ende.size(), 60);

    QTest::mouseClick(zeile, Qt::LeftButton, {}, Links());
    Tippen(zeile, {{Qt::Key_Home, Qt::ShiftModifier}});
    EXPECT_EQ(zeile->selectedText() + ende, lang);
}

TEST_F(TextzeileTest, TastenBewegenDenCursor) {
    struct Fall {
        const char* Name;
        std::vector<Taste> Tasten;
        QString Auswahl;
    };
    // After setText the cursor is behind the H, so Shift+Left twice selects GH and leaves the
    // cursor before the G. A plain arrow then only collapses the selection to its edge: after
    // Left, Shift+Left selects F, and it would be E if the cursor had also moved a step. After
    // Right it selects H, where a step from the cursor would give G.
    const std::vector<Fall> faelle = {
        {"ShiftLinks", {ShiftLinks, ShiftLinks}, QStringLiteral("GH")},
        {"LinksKlapptNachVorn",
         {ShiftLinks, ShiftLinks, {Qt::Key_Left}, ShiftLinks},
         QStringLiteral("F")},
        {"RechtsKlapptNachHinten",
         {ShiftLinks, ShiftLinks, {Qt::Key_Right}, ShiftLinks},
         QStringLiteral("H")},
        {"Pos1DannShiftRechts",
         {{Qt::Key_Home}, ShiftRechts, ShiftRechts, ShiftRechts},
         QStringLiteral("ABC")},
        {"ShiftPos1", {{Qt::Key_Home, Qt::ShiftModifier}}, QStringLiteral("ABCDEFGH")},
        {"StrgShiftPos1",
         {{Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier}},
         QStringLiteral("ABCDEFGH")},
        {"AllesDannLinks",
         {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Left}, {Qt::Key_End, Qt::ShiftModifier}},
         QStringLiteral("ABCDEFGH")},
        {"NichtVorDenAnfang", {{Qt::Key_Home}, {Qt::Key_Left}, ShiftLinks}, QString()},
        {"NichtHinterDasEnde", {{Qt::Key_End}, {Qt::Key_Right}, ShiftRechts}, QString()},
        {"EndeHebtAuf", {ShiftLinks, {Qt::Key_End}}, QString()},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        zeile->setText(QStringLiteral("ABCDEFGH"));
        Tippen(zeile, fall.Tasten);
        EXPECT_EQ(zeile->selectedText(), fall.Auswahl);
    }
}

TEST_F(TextzeileTest, MausMarkiert) {
    struct Fall {
        const char* Name;
        QString Text;
        std::function<void()> Maus;
        QString Auswahl;
    };
    const QString kurz = QStringLiteral("ABCDEFGH");
    // The short text ends well before the right edge, so a click there means the end of the text.
    // A double click is expected to select all of the text, as it contains no gap between words.
    const std::vector<Fall> faelle = {
        {"ShiftKlick", kurz,
         [&] {
             QTest::mouseClick(zeile, Qt::LeftButton, {}, Links());
             QTest::mouseClick(zeile, Qt::LeftButton, Qt::ShiftModifier, Rechts());
         },
         kurz},
        {"Ziehen", kurz,
         [&] {
             // Drags backwards from the end to the start, so the cursor ends up in front of the
             // anchor, the reverse of the Shift click above.
             QTest::mousePress(zeile, Qt::LeftButton, {}, Rechts());
             QTest::mouseMove(zeile, Links());
             QTest::mouseRelease(zeile, Qt::LeftButton, {}, Links());
         },
         kurz},
        {"Doppelklick", lang, [&] { QTest::mouseDClick(zeile, Qt::LeftButton, {}, Rechts()); },
         lang},
        {"KlickHebtAuf", lang,
         [&] {
             zeile->selectAll();
             QTest::mouseClick(zeile, Qt::LeftButton, {}, Links());
         },
         QString()},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        zeile->setText(fall.Text);
        fall.Maus();
        EXPECT_EQ(zeile->selectedText(), fall.Auswahl);
    }
}

// Held past an edge, a drag keeps scrolling and selecting until the button is released.
TEST_F(TextzeileTest, ZiehenUeberDenRandRollt) {
    struct Fall {
        const char* Name;
        bool VomAnfang;
    };
    for (const Fall fall : {Fall{"NachLinks", false}, Fall{"NachRechts", true}}) {
        SCOPED_TRACE(fall.Name);
        zeile->setText(lang);
        if (fall.VomAnfang) {
            Tippen(zeile, {{Qt::Key_Home}});
        }
        const QPoint start = fall.VomAnfang ? Links() : Rechts();
        // 150 pixels outside the field: at a width of 300 that is x = -150 on the left and x = 450
        // on the right.
        const QPoint draussen(fall.VomAnfang ? zeile->width() + 150 : -150, start.y());
        QTest::mousePress(zeile, Qt::LeftButton, {}, start);
        QTest::mouseMove(zeile, draussen);
        // There is only this one mouse move, and more than 100 letters are more than the field
        // shows. The selection can reach that size only if the field goes on scrolling by itself
        // while the button is held.
        EXPECT_TRUE(QTest::qWaitFor([&] { return zeile->selectedText().size() > 100; }));
        QTest::mouseRelease(zeile, Qt::LeftButton, {}, draussen);
        const QString auswahl = zeile->selectedText();
        // The anchor is the end of the text or its start, depending on the direction, so the
        // selection must be a tail or a head of the text without a gap.
        EXPECT_TRUE(fall.VomAnfang ? lang.startsWith(auswahl) : lang.endsWith(auswahl));
        // Time enough for a scroll timer that was still running to change the selection after the
        // release.
        QTest::qWait(200);
        EXPECT_EQ(zeile->selectedText(), auswahl);
    }
}

TEST_F(TextzeileTest, KopierenLegtDieAuswahlInDieZwischenablage) {
    struct Fall {
        const char* Name;
        std::vector<Taste> Tasten;
        QString Ablage;
    };
    const QString vorher = QStringLiteral("vorher");
    const std::vector<Fall> faelle = {
        {"StrgC", {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier}}, lang},
        {"StrgEinfg",
         {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ControlModifier}},
         lang},
        {"Teil", {ShiftLinks, ShiftLinks, {Qt::Key_C, Qt::ControlModifier}}, lang.right(2)},
        {"OhneAuswahl", {{Qt::Key_C, Qt::ControlModifier}}, vorher},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        // Refilled for each case, so that a copy that did not happen can be told from one that
        // did. Without a selection, Ctrl+C must leave this text in place.
        QGuiApplication::clipboard()->setText(vorher);
        zeile->setText(lang);
        zeile->setFocus();
        Tippen(zeile, fall.Tasten);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), fall.Ablage);
    }
}

TEST_F(TextzeileTest, FremdeTastenGehenAnsElternfenster) {
    const std::vector<Taste> fremde = {{Qt::Key_A},      {Qt::Key_A, Qt::ShiftModifier},
                                       {Qt::Key_Escape}, {Qt::Key_Return},
                                       {Qt::Key_Up},     {Qt::Key_Backspace},
                                       {Qt::Key_Delete}, {Qt::Key_V, Qt::ControlModifier}};
    const std::vector<Taste> eigene = {{Qt::Key_Left},
                                       ShiftRechts,
                                       {Qt::Key_Home},
                                       {Qt::Key_End, Qt::ShiftModifier},
                                       {Qt::Key_A, Qt::ControlModifier},
                                       {Qt::Key_C, Qt::ControlModifier}};
    zeile->setText(lang);
    zeile->setFocus();
    // Keys that would edit, such as Backspace or Ctrl+V, count as foreign because the field only
    // displays. Keys that move, select or copy must stop at the field, even if they change
    // nothing, like Shift+Right at the end of the text.
    for (const auto& [tasten, durch] : {std::pair{fremde, true}, std::pair{eigene, false}}) {
        for (const Taste& t : tasten) {
            SCOPED_TRACE(QKeySequence(t.Key | t.Modifiers).toString().toStdString());
            fenster.Angekommen.clear();
            Tippen(zeile, {t});
            // QTest also sends presses for the modifier keys themselves, and these may reach the
            // window too. Hence the search for the one combination instead of a comparison of the
            // whole list.
            EXPECT_EQ(fenster.Angekommen.contains(QKeyCombination(t.Modifiers, t.Key)), durch);
        }
    }
}

// Keys the field handles are its own even when the window has them as shortcuts.
TEST_F(TextzeileTest, EigeneTastenGehenVorFensterkuerzel) {
    struct Fall {
        Taste T;
        bool Ausgeloest;
    };
    // Qt tries shortcuts before the key press reaches the widget, so the field has to claim its
    // keys beforehand. Ctrl+A and End must not trigger the window's action; Escape is not a key of
    // the field and must trigger it once.
    for (const Fall& fall : {Fall{{Qt::Key_A, Qt::ControlModifier}, false},
                             Fall{{Qt::Key_End}, false}, Fall{{Qt::Key_Escape}, true}}) {
        SCOPED_TRACE(QKeySequence(fall.T.Key | fall.T.Modifiers).toString().toStdString());
        QAction kuerzel;
        kuerzel.setShortcut(fall.T.Key | fall.T.Modifiers);
        fenster.addAction(&kuerzel);
        int ausgeloest = 0;
        QObject::connect(&kuerzel, &QAction::triggered, [&] { ++ausgeloest; });
        zeile->setText(lang);
        zeile->setFocus();
        Tippen(zeile, {fall.T});
        EXPECT_EQ(ausgeloest, fall.Ausgeloest ? 1 : 0);
        fenster.removeAction(&kuerzel);
    }
}

// The entries read as in QLineEdit's menu, in the language of the installed translation,
// with the field's own actions after them.
TEST_F(TextzeileTest, Kontextmenue) {
    struct Fall {
        const char* Name;
        std::vector<Taste> Tasten;
        bool KopierenMoeglich;
        bool AllesMoeglich;
    };
    // Copying needs a selection, and selecting all is offered only while something is still
    // unselected. With everything selected, the first entry is therefore enabled and the second is
    // not.
    const std::vector<Fall> faelle = {
        {"OhneAuswahl", {}, false, true},
        {"MitAuswahl", {ShiftLinks}, true, true},
        {"AllesMarkiert", {{Qt::Key_A, Qt::ControlModifier}}, true, false},
    };
    QAction eigene(QStringLiteral("Eigene Aktion"));
    int ausgeloest = 0;
    QObject::connect(&eigene, &QAction::triggered, [&] { ++ausgeloest; });
    zeile->addAction(&eigene);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        zeile->setText(lang);
        zeile->setFocus();
        Tippen(zeile, fall.Tasten);
        QMenu* menu = Menue(zeile);
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> punkte = menu->actions();
        ASSERT_EQ(punkte.size(), 5);
        // The part after the tab is the shortcut text, which is shown or not depending on a
        // setting; the comparison leaves it out.
        EXPECT_EQ(punkte[0]->text().section(u'\t', 0, 0), QStringLiteral("&Kopieren"));
        EXPECT_TRUE(punkte[1]->isSeparator());
        EXPECT_EQ(punkte[2]->text().section(u'\t', 0, 0), QStringLiteral("Alles auswählen"));
        EXPECT_TRUE(punkte[3]->isSeparator());
        EXPECT_EQ(punkte[4], &eigene);
        EXPECT_EQ(punkte[0]->isEnabled(), fall.KopierenMoeglich);
        EXPECT_EQ(punkte[2]->isEnabled(), fall.AllesMoeglich);

        const QString auswahl = zeile->selectedText();
        QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
        // Triggering a disabled action does nothing, so without a selection the clipboard keeps
        // its old text. Likewise, selecting all is disabled in the last case, but the whole text
        // is selected there already.
        punkte[0]->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  fall.KopierenMoeglich ? auswahl : QStringLiteral("vorher"));
        punkte[2]->trigger();
        EXPECT_EQ(zeile->selectedText(), lang);
        punkte[4]->trigger();

        menu->close();
        // Waits until the closed menu has been deleted, since Menue takes the first menu it finds
        // below the field and could return the old one in the next round.
        EXPECT_TRUE(QTest::qWaitFor([&] { return zeile->findChild<QMenu*>() == nullptr; }));
    }
    // One trigger for each of the three cases; more would mean that opening the menu again had
    // connected the action twice.
    EXPECT_EQ(ausgeloest, 3);
}

// The shortcuts shown in the menu are German as well.
TEST_F(TextzeileTest, KontextmenueZeigtDeutscheKuerzel) {
    QGuiApplication::styleHints()->setShowShortcutsInContextMenus(true);
    zeile->setText(lang);
    QMenu* menu = Menue(zeile);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("&Kopieren\tStrg+C"));
    menu->close();
}

// What the screen shows of a widget: the window's pixels as last painted, not a new paint.
QImage AufDemSchirm(QWidget* widget) {
    const QPoint ort = widget->mapTo(widget->window(), QPoint(0, 0));
    // One format for both pictures, so that equality depends on the colours alone and not on how
    // the grab happens to be stored.
    return widget->screen()
        ->grabWindow(widget->window()->winId(), ort.x(), ort.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// A steady caret while the test runs; the blinking is tested on its own.
class Ohneblinken {
public:
    // The flash time belongs to the whole application, and 0 means a caret that does not blink.
    // The destructor restores it even when a failed ASSERT leaves the test early; otherwise
    // CaretBlinkt, which needs the blinking, would wait in vain.
    Ohneblinken() : m_takt(QGuiApplication::styleHints()->cursorFlashTime()) {
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }
    ~Ohneblinken() { QGuiApplication::styleHints()->setCursorFlashTime(m_takt); }

private:
    int m_takt;
};

TEST_F(TextzeileTest, AnhaengenIstSetTextMitLaengeremText) {
    zeile->setText(lang.left(100));
    vergleich->setText(lang.left(100));
    // The pieces start at letters 100, 101, 102, 109 and 409. The one of 300 letters is longer
    // than the field is wide, so nothing that was in view before remains, and the single letter
    // after it checks that appending still works from there.
    for (const qsizetype stueck : {1, 1, 7, 300, 1}) {
        const QString neu = lang.mid(zeile->text().size(), stueck);
        zeile->Anhaengen(neu);
        vergleich->setText(vergleich->text() + neu);
        EXPECT_EQ(zeile->text(), vergleich->text());
        EXPECT_EQ(zeile->cursorPosition(), vergleich->cursorPosition());
        EXPECT_FALSE(zeile->hasSelectedText());
        EXPECT_EQ(Bild(zeile), Bild(vergleich));
    }
}

// Appending repaints only what changed; what the screen then shows must be what a full paint
// of the field shows, caret included, whether the text scrolls or not.
TEST_F(TextzeileTest, AnhaengenMaltDasGeaenderteNach) {
    const Ohneblinken steady;
    struct Fall {
        const char* Name;
        QString Vorher;
        std::vector<Taste> Tasten;
        bool Fokus;
    };
    // The cases cover what an append can change besides the new letters: a caret to erase and
    // redraw, a selection that disappears, a view that jumps from the start of the text to its
    // end.
    const std::vector<Fall> faelle = {
        {"LeerOhneFokus", QString(), {}, false},
        {"LeerMitFokus", QString(), {}, true},
        {"PasstGeradeNoch", lang.left(30), {}, true},
        {"RolltOhneFokus", lang.left(500), {}, false},
        {"RolltMitFokus", lang.left(500), {}, true},
        {"CursorAmAnfang", lang.left(500), {{Qt::Key_Home}}, true},
        {"MitAuswahl", lang.left(500), {ShiftLinks, ShiftLinks}, true},
        {"KurzMitAuswahl", lang.left(5), {{Qt::Key_Home}, ShiftRechts}, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        if (fall.Fokus) {
            zeile->setFocus();
        } else {
            vor->setFocus();
        }
        zeile->setText(fall.Vorher);
        Tippen(zeile, fall.Tasten);
        // Starts from a complete picture, so that what is compared afterwards comes from the
        // appends only.
        zeile->repaint();
        // Pieces of one and two letters in turn, 60 letters in all. As fewer than 60 fit, the
        // cases that start empty pass from a text that fits to one that scrolls.
        for (qsizetype i = 0; i < 40; ++i) {
            zeile->Anhaengen(lang.mid(zeile->text().size(), 1 + i % 2));
            // The order matters: first the pending paint is delivered and its result grabbed, then
            // the field is painted in full and grabbed again. A repaint before the first grab
            // would cover up whatever the partial paint had missed.
            QApplication::processEvents();
            const QImage teilweise = AufDemSchirm(zeile);
            zeile->repaint();
            ASSERT_EQ(teilweise, AufDemSchirm(zeile)) << i;
        }
    }
}

TEST_F(TextzeileTest, CaretImFokussiertenFeld) {
    const Ohneblinken steady;
    const auto caretSpalten = [&] {
        // Columns with text colour from the top to the bottom of the letters' line.
        const QImage bild = Bild(zeile);
        const QRgb farbe = zeile->palette().color(QPalette::Text).rgb();
        QList<int> spalten;
        for (int x = 0; x < bild.width(); ++x) {
            bool ganz = true;
            // Eleven rows around the middle must all have the text colour. The text consists of
            // dots for this reason: they lie low and fill no column over that height, so only the
            // caret can.
            for (int y = bild.height() / 2 - 5; y <= bild.height() / 2 + 5; ++y) {
                ganz = ganz && bild.pixel(x, y) == farbe;
            }
            if (ganz) {
                spalten << x;
            }
        }
        return spalten;
    };
    const QString text = QStringLiteral("....");
    zeile->setText(text);
    vor->setFocus();
    EXPECT_TRUE(caretSpalten().isEmpty());
    QTest::mouseClick(zeile, Qt::LeftButton, {}, Rechts());
    ASSERT_TRUE(zeile->hasFocus());
    const QList<int> amEnde = caretSpalten();
    ASSERT_EQ(amEnde.size(), 1);
    // The caret is expected behind the four dots, with 2 pixels of tolerance. If a dot were 8
    // pixels wide, that would be 4 + 32 = 36, and columns 34 to 38 would pass.
    EXPECT_NEAR(amEnde[0], 4 + zeile->fontMetrics().horizontalAdvance(text), 2);
    Tippen(zeile, {{Qt::Key_Home}});
    const QList<int> amAnfang = caretSpalten();
    ASSERT_EQ(amAnfang.size(), 1);
    EXPECT_LT(amAnfang[0], amEnde[0]);
    vor->setFocus();
    EXPECT_TRUE(caretSpalten().isEmpty());
}

// The caret comes and goes on the screen, not only in a fresh paint.
TEST_F(TextzeileTest, CaretBlinkt) {
    zeile->setText(QStringLiteral("...."));
    QTest::mouseClick(zeile, Qt::LeftButton, {}, Rechts());
    ASSERT_TRUE(zeile->hasFocus());
    QApplication::processEvents();
    // It does not matter whether the caret is visible in this first picture: the screen must first
    // differ from it and then return to it, which takes a full change in either case.
    const QImage erstes = AufDemSchirm(zeile);
    EXPECT_TRUE(QTest::qWaitFor([&] { return AufDemSchirm(zeile) != erstes; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return AufDemSchirm(zeile) == erstes; }, 3000));
}

// A screen reader learns of the field what it learns of a read-only QLineEdit.
TEST_F(TextzeileTest, ZugangWieQLineEdit) {
    QLineEdit* vorbild = Vorbild();
    const QString text = QStringLiteral("HALLOWELT");
    struct Fall {
        const char* Name;
        std::function<void(QAccessibleTextInterface*)> Aktion;
    };
    // Each action is carried out through the accessibility interface of both fields, so the
    // setters are tested along with the getters. Positions count from 0 and the end is exclusive:
    // a selection from 2 to 6 in HALLOWELT is LLOW.
    const std::vector<Fall> faelle = {
        {"Anfang", [](QAccessibleTextInterface*) {}},
        {"CursorGesetzt", [](QAccessibleTextInterface* t) { t->setCursorPosition(3); }},
        {"Auswahl", [](QAccessibleTextInterface* t) { t->setSelection(0, 2, 6); }},
        {"AuswahlHinzu", [](QAccessibleTextInterface* t) { t->addSelection(1, 4); }},
        {"AuswahlWeg",
         [](QAccessibleTextInterface* t) {
             t->setSelection(0, 2, 6);
             t->removeSelection(0);
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        zeile->setText(text);
        vorbild->setText(text);
        QAccessibleInterface* ich = QAccessible::queryAccessibleInterface(zeile);
        QAccessibleInterface* es = QAccessible::queryAccessibleInterface(vorbild);
        ASSERT_NE(ich, nullptr);
        ASSERT_NE(ich->textInterface(), nullptr);
        fall.Aktion(ich->textInterface());
        fall.Aktion(es->textInterface());
        EXPECT_EQ(ich->role(), es->role());
        EXPECT_EQ(ich->text(QAccessible::Value), es->text(QAccessible::Value));
        EXPECT_TRUE(ich->state().readOnly);
        EXPECT_EQ(ich->state().readOnly, es->state().readOnly);
        QAccessibleTextInterface* t = ich->textInterface();
        QAccessibleTextInterface* v = es->textInterface();
        EXPECT_EQ(t->characterCount(), v->characterCount());
        EXPECT_EQ(t->text(0, t->characterCount()), v->text(0, v->characterCount()));
        EXPECT_EQ(t->text(2, 5), v->text(2, 5));
        EXPECT_EQ(t->cursorPosition(), v->cursorPosition());
        EXPECT_EQ(t->selectionCount(), v->selectionCount());
        // The start values of -1 are no valid positions, so a field that writes nothing does not
        // pass for one that reports 0.
        int a = -1, b = -1, c = -1, d = -1;
        t->selection(0, &a, &b);
        v->selection(0, &c, &d);
        EXPECT_EQ(std::pair(a, b), std::pair(c, d));
        EXPECT_EQ(zeile->selectedText(), vorbild->selectedText());
        int anfang = -1, ende = -1;
        // The text has no gap, so the word around offset 3 is the whole text.
        EXPECT_EQ(t->textAtOffset(3, QAccessible::WordBoundary, &anfang, &ende), text);
        // The places of the characters on the screen lead back to them.
        const QRect vierter = t->characterRect(4);
        ASSERT_FALSE(vierter.isEmpty());
        // A quarter of the width left of the centre is clearly nearer to the front edge of the
        // letter. At the centre itself, rounding to the nearest gap between letters could give 4
        // or 5.
        EXPECT_EQ(t->offsetAtPoint(vierter.center() - QPoint(vierter.width() / 4, 0)), 4);
    }
}

// Next to a QLineEdit with the same text, size and selection the field looks the same. The
// long text has 64 * 625 letters of one width: QLineEdit keeps positions in 64ths of a pixel
// and scrolls by whole pixels, so only then does it too end the text exactly on a pixel.
TEST_F(TextzeileTest, SiehtAusWieQLineEdit) {
    QLineEdit* vorbild = Vorbild();
    EXPECT_EQ(zeile->sizeHint(), vorbild->sizeHint());
    EXPECT_EQ(zeile->minimumSizeHint(), vorbild->minimumSizeHint());
    ASSERT_EQ(zeile->size(), vorbild->size());

    struct Fall {
        const char* Name;
        QString Text;
        std::vector<Taste> Tasten;
    };
    const QString text = QStringLiteral("HALLOWELT");
    // 64 letters back from the end, further than the field shows, and two of them selected.
    std::vector<Taste> linksGerollt(64, {Qt::Key_Left});
    linksGerollt.insert(linksGerollt.end(), {ShiftRechts, ShiftRechts});
    // Neither field has the focus, so no caret is drawn in either, and both can hold a selection
    // at the same time. The long cases look at the end, at the start and at a view scrolled into
    // the middle.
    const std::vector<Fall> faelle = {
        {"Leer", QString(), {}},
        {"Text", text, {}},
        {"Auswahl",
         text,
         {{Qt::Key_Home}, {Qt::Key_Right}, {Qt::Key_Right}, ShiftRechts, ShiftRechts, ShiftRechts}},
        {"AllesMarkiert", text, {{Qt::Key_A, Qt::ControlModifier}}},
        {"LangAmEnde", lang, {}},
        {"LangAuswahlAmEnde", lang, {ShiftLinks, ShiftLinks, ShiftLinks}},
        {"LangAmAnfang", lang, {{Qt::Key_Home}, ShiftRechts, ShiftRechts}},
        {"LangNachLinksGerollt", lang, linksGerollt},
    };
    // QLineEdit scrolls only when it paints, so both paint after every step as on screen.
    const auto zeichnen = [&] {
        zeile->repaint();
        vorbild->repaint();
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        zeile->setText(fall.Text);
        vorbild->setText(fall.Text);
        zeichnen();
        for (const Taste& t : fall.Tasten) {
            Tippen(zeile, {t});
            Tippen(vorbild, {t});
            zeichnen();
        }
        // A different selection would also make the pictures differ, so this comes first and shows
        // whether the keys or the painting went wrong.
        ASSERT_EQ(zeile->selectedText(), vorbild->selectedText());
        EXPECT_EQ(Bild(zeile), Bild(vorbild));
    }
}

// Clicks land between the same letters as in QLineEdit, also in a scrolled text.
TEST_F(TextzeileTest, KlickTrifftWieQLineEdit) {
    QLineEdit* vorbild = Vorbild();
    // Each field loses its selection when the other takes the focus, so each answers at once.
    const auto bisZumEnde = [&](auto* feld, QPoint stelle) {
        QTest::mouseClick(feld, Qt::LeftButton, {}, stelle);
        Tippen(feld, {{Qt::Key_End, Qt::ShiftModifier}});
        return feld->selectedText();
    };
    for (const QString& text : {QStringLiteral("HALLOWELT"), lang}) {
        zeile->setText(text);
        vorbild->setText(text);
        // QLineEdit moves to the end of a new text only when it paints, so without this the first
        // click would meet the old scroll position.
        vorbild->repaint();
        // Each pixel column is tried, because the change from one gap to the next lies inside a
        // letter and an error of one pixel would show only there.
        for (int x = 0; x < zeile->width(); ++x) {
            SCOPED_TRACE(x);
            const QPoint stelle(x, zeile->height() / 2);
            ASSERT_EQ(bisZumEnde(zeile, stelle), bisZumEnde(vorbild, stelle));
        }
    }
}

} // namespace

// A main of its own is needed because widgets may be created only once a QApplication exists, and
// the fixture creates some for each test. The application object outlives the test run.
int main(int argc, char** argv) {
    // Qt chooses its platform plugin while QApplication is constructed, so whatever is to
    // influence that choice has to run before it.
    OhneBildschirm();
    QApplication app(argc, argv);
    // Qt's own German texts, as the program loads them.
    Anwendung::QtTexteDeutsch();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
