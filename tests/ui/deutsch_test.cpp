// The texts that the toolkit itself shows in the window are German.
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "fenster_hilfe.h"

namespace {

// The English texts the toolkit makes its context menus from.
constexpr const char* Undo = "&Undo";
constexpr const char* Redo = "&Redo";
constexpr const char* Cut = "Cu&t";
constexpr const char* Copy = "&Copy";
constexpr const char* Paste = "&Paste";
constexpr const char* Delete = "Delete";
constexpr const char* SelectAll = "Select All";
const QList<const char*> Quellen = {Undo, Redo, Cut, Copy, Paste, Delete, SelectAll};

// The entries of the control's context menu, opened as a right click does, then closed.
QStringList KontextMenue(QWidget* control) {
    QStringList texte;
    QMenu* menue = KontextmenueOeffnen(control);
    if (!menue) {
        return texte;
    }
    for (QAction* a : menue->actions()) {
        // The window's own entries are German as written; only the toolkit's are looked up.
        if (!a->isSeparator() && a->isVisible() && !control->actions().contains(a)) {
            texte << a->text();
        }
    }
    menue->close();
    return texte;
}

struct Menuefall {
    const char* control;
    bool laufend;
    QList<const char*> englisch;
};

void PrintTo(const Menuefall& f, std::ostream* os) {
    *os << f.control << (f.laufend ? " running" : " setting");
}

class Kontextmenue : public ::testing::TestWithParam<Menuefall> {};

TEST_P(Kontextmenue, ShowsOnlyGermanEntries) {
    const Menuefall& fall = GetParam();
    auto fenster = OffenesFenster();
    if (fall.laufend) {
        ASSERT_FALSE(StartKlicken(*fenster).gezeigt);
    }
    QWidget* control = Control(*fenster, fall.control);
    const char* kontext =
        qobject_cast<QPlainTextEdit*>(control) ? "QWidgetTextControl" : "QLineEdit";
    QList<const char*> gefunden;
    for (const QString& eintrag : KontextMenue(control)) {
        const QString text = eintrag.section(QLatin1Char('\t'), 0, 0);
        const QString kuerzel = eintrag.section(QLatin1Char('\t'), 1);
        // Find the English text the entry came from: its translation is the entry.
        const char* quelle = nullptr;
        for (const char* q : Quellen) {
            if (QCoreApplication::translate(kontext, q) == text) {
                quelle = q;
            }
        }
        ASSERT_NE(quelle, nullptr) << eintrag.toStdString();
        EXPECT_NE(text, QLatin1String(quelle));
        gefunden << quelle;
        if (!kuerzel.isEmpty()) {
            const QString englisch = QKeySequence::fromString(kuerzel, QKeySequence::NativeText)
                                         .toString(QKeySequence::PortableText);
            EXPECT_FALSE(englisch.isEmpty()) << kuerzel.toStdString();
            EXPECT_NE(kuerzel, englisch);
        }
    }
    EXPECT_EQ(gefunden, fall.englisch);
}

const QList<const char*> Bearbeiten = {Undo, Redo, Cut, Copy, Paste, Delete, SelectAll};
const QList<const char*> NurLesen = {Copy, SelectAll};

INSTANTIATE_TEST_SUITE_P(
    Felder, Kontextmenue,
    ::testing::Values(Menuefall{"Walzenlage", false, Bearbeiten},
                      Menuefall{"Ringe", false, Bearbeiten}, Menuefall{"Grund", false, Bearbeiten},
                      Menuefall{"Stecker", false, Bearbeiten},
                      Menuefall{"RotorAnzeige", false, NurLesen},
                      Menuefall{"Walzenlage", true, NurLesen}, Menuefall{"Ringe", true, NurLesen},
                      Menuefall{"Grund", true, NurLesen}, Menuefall{"Stecker", true, NurLesen},
                      Menuefall{"RotorAnzeige", true, NurLesen}));

TEST(Deutsch, MessageBoxButtonsAreGerman) {
    auto fenster = OffenesFenster();
    const QString ok = QCoreApplication::translate("QPlatformTheme", "OK");
    // A wrong setting, then an error raised in the handler.
    for (const char* walzenlage : {"32", "361"}) {
        Einfuegen(*fenster, "Walzenlage", QString::fromLatin1(walzenlage));
        const Meldungsbox box = StartKlicken(*fenster);
        ASSERT_TRUE(box.gezeigt) << walzenlage;
        EXPECT_EQ(box.knoepfe, QStringList{ok}) << walzenlage;
    }
}

} // namespace
