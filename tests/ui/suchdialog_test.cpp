// The key search in the window, through the user's inputs: the ciphertext pasted, what is
// known ticked, the search started, and the found key taken over into the settings.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>

#include "angaben.h"
#include "einrichtung.h"
#include "fenster_hilfe.h"
#include "tastung.h"
#include "zustand.h"

namespace {

// German running text of our own, not from the statistics' source.
const QString Nachricht = QStringLiteral(
    "Am fruehen Morgen verliess das Schiff den Hafen und nahm Kurs auf die offene See. "
    "Der Wind kam aus Westen, die Wellen gingen hoch, und der Kapitaen liess die Segel "
    "reffen. Gegen Mittag sichtete die Wache ein fremdes Boot am Horizont.");

// Two messages of one day, German of our own too.
const QString Morgens = QStringLiteral(
    "Heute Abend trifft der Zug aus dem Norden mit zwei Stunden Verspaetung ein. Die Ladung "
    "bleibt bis morgen frueh im Lager am Bahnhof.");
const QString Abends = QStringLiteral(
    "Das Wetter wird morgen besser, der Regen hoert am Vormittag auf. Die Bauern beginnen "
    "dann mit der Ernte auf den Feldern am Fluss.");

QString NurBuchstaben(const QString& text) {
    QString buchstaben;
    for (const QChar c : text) {
        if (c.isLetter()) {
            buchstaben += c.toUpper();
        }
    }
    return buchstaben;
}

// The message enciphered by the core with the given settings.
QString Verschluesseln(const dizuvo::Angaben& angaben, const QString& klartext) {
    dizuvo::Zustand z;
    EXPECT_FALSE(dizuvo::Aufbauen(z, angaben));
    QString geheim;
    for (const QChar c : NurBuchstaben(klartext)) {
        geheim += QLatin1Char(dizuvo::Codieren(z, c.toLatin1()).Ausgabe);
    }
    return geheim;
}

// A key as a random key sheet gives it: three of the five rotors, either reflector, any
// rings and start position, ten plug pairs.
dizuvo::Angaben Zufallsschluessel(unsigned saat) {
    std::mt19937 zufall(saat);
    std::string walzen = "12345";
    std::shuffle(walzen.begin(), walzen.end(), zufall);
    std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::shuffle(alphabet.begin(), alphabet.end(), zufall);
    const auto buchstaben = [&zufall] {
        std::string drei;
        for (int i = 0; i < 3; ++i) {
            drei += char('A' + zufall() % 26);
        }
        return drei;
    };
    dizuvo::Angaben a;
    a.Walzenlage = walzen.substr(0, 3);
    a.Ringe = buchstaben();
    a.Grund = buchstaben();
    a.Stecker = alphabet.substr(0, 20);
    a.Reflektor = zufall() % 2 ? "C" : "B";
    return a;
}

class Schluesselsuche : public ::testing::Test {
protected:
    void SetUp() override { fenster = OffenesFenster(); }

    void TearDown() override {
        if (QWidget* d = Dialog()) {
            d->close();
        }
        QApplication::clipboard()->clear();
    }

    QWidget* Dialog() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("Suchdialog") && w->isVisible()) {
                return w;
            }
        }
        return nullptr;
    }

    int Dialoge() {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            n += w->objectName() == QLatin1String("Suchdialog") && w->isVisible();
        }
        return n;
    }

    template <class T = QWidget> T* Im(const char* name) {
        return Dialog()->findChild<T*>(QLatin1String(name));
    }

    // Ctrl+F with the focus where it is now.
    void Oeffnen() {
        QWidget* ziel = QApplication::focusWidget();
        QTest::keyClick(ziel ? ziel : fenster.get(), Qt::Key_F, Qt::ControlModifier);
        ASSERT_NE(Dialog(), nullptr);
    }

    // Puts the settings into the window's fields, as pasted there.
    void Einstellen(const dizuvo::Angaben& a) {
        const auto text = [](const std::string& s) { return QString::fromStdString(s); };
        ::Einfuegen(*fenster, "Walzenlage", text(a.Walzenlage));
        ::Einfuegen(*fenster, "Ringe", text(a.Ringe));
        ::Einfuegen(*fenster, "Stecker", text(a.Stecker));
        ::Einfuegen(*fenster, "Grund", text(a.Grund));
        const auto knoepfe = Control(*fenster, "ReflektorWahl")->findChildren<QRadioButton*>();
        QTest::mouseClick(knoepfe[a.Reflektor == "C" ? 1 : 0], Qt::LeftButton);
    }

    void Ankreuzen(std::initializer_list<const char*> namen) {
        for (const char* name : namen) {
            // On the box itself: a click beside a short text misses.
            QCheckBox* box = Im<QCheckBox>(name);
            QTest::mouseClick(box, Qt::LeftButton, {},
                              QPoint(box->height() / 2, box->height() / 2));
            EXPECT_TRUE(box->isChecked()) << name;
        }
    }

    void Suchen() {
        QTest::mouseClick(Im<QPushButton>("Suchen"), Qt::LeftButton);
        ASSERT_TRUE(Im<QPushButton>("Abbrechen")->isEnabled()) << Stand().toStdString();
    }

    void AufsEndeWarten() {
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return Im<QPushButton>("Suchen")->isEnabled(); }, 120000));
    }

    QString Stand() { return Im<QLabel>("Stand")->text(); }

    // Übernehmen, Start, and the ciphertext pasted: what the window deciphers.
    QString UebernehmenUndEntschluesseln(const QString& geheim) {
        QTest::mouseClick(Im<QPushButton>("Uebernehmen"), Qt::LeftButton);
        EXPECT_FALSE(Control(*fenster, "Ende")->isEnabled());
        QApplication::setActiveWindow(fenster.get());
        EXPECT_FALSE(StartKlicken(*fenster).gezeigt);
        QApplication::clipboard()->setText(geheim);
        QTest::keyClick(Control(*fenster, "Button1"), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Text(*fenster, "Eingabe"), geheim);
        return Text(*fenster, "Ausgabe");
    }

    std::unique_ptr<TEM> fenster;
};

// Someone with the day's key but not the message's start position ticks four boxes.
TEST_F(Schluesselsuche, TheDaysKeyFindsTheStartPositionAndDeciphersInTheWindow) {
    dizuvo::Angaben tag{"245", "BUL", "AVBSCGDLFUHZINKMOWRX", "QRT", "B"};
    const QString geheim = Verschluesseln(tag, Nachricht);
    tag.Grund = "AAA";
    Einstellen(tag);
    // The ciphertext comes from the clipboard, as groups.
    QApplication::clipboard()->setText(geheim.left(5) + QLatin1Char(' ') + geheim.mid(5));
    Oeffnen();
    EXPECT_EQ(Im<QPlainTextEdit>("Geheimtext")->toPlainText().remove(QLatin1Char(' ')), geheim);
    EXPECT_EQ(Im<QLabel>("Anzahl")->text(), QStringLiteral("%1 Buchstaben").arg(geheim.size()));
    Ankreuzen({"WalzenlageBekannt", "RingeBekannt", "SteckerBekannt", "ReflektorBekannt"});
    Suchen();
    AufsEndeWarten();
    const auto* tabelle = Im<QTableWidget>("Ergebnisse");
    ASSERT_GE(tabelle->rowCount(), 1);
    // Keys that differ only where this message cannot tell give the same plaintext.
    EXPECT_EQ(tabelle->item(0, 6)->text(), "ja");
    EXPECT_TRUE(tabelle->item(0, 7)->text().startsWith(NurBuchstaben(Nachricht).left(40)));
    EXPECT_EQ(Stand(), "Der beste Klartext liest sich als deutscher Text.");
    EXPECT_EQ(Im<QProgressBar>("Fortschritt")->value(), Im<QProgressBar>("Fortschritt")->maximum());
    // The chosen candidate's whole plaintext, in groups of five.
    const QString klar = NurBuchstaben(Nachricht);
    QStringList gruppen;
    for (qsizetype i = 0; i < klar.size(); i += 5) {
        gruppen << klar.mid(i, 5);
    }
    EXPECT_EQ(Im<QPlainTextEdit>("Klartext")->toPlainText().replace(QLatin1Char('\n'), u' '),
              gruppen.join(QLatin1Char(' ')));
    EXPECT_EQ(UebernehmenUndEntschluesseln(geheim), NurBuchstaben(Nachricht));
}

// Letters that no key turns into German, searched with the day's key: whatever comes out is a
// wrong key, which the dialog must not call German, short as the message is; nor a day's of
// two such messages, each with the start position that reads best, where the search may also
// find none at all.
TEST_F(Schluesselsuche, RandomLettersAreNeverCalledGerman) {
    Einstellen({"245", "BUL", "AVBSCGDLFUHZINKMOWRX", "AAA", "B"});
    std::mt19937 zufall(3);
    const auto zufallstext = [&zufall] {
        QString geheim;
        for (int i = 0; i < 20; ++i) {
            geheim += QLatin1Char(char('A' + zufall() % 26));
        }
        return geheim;
    };
    const QString einer = zufallstext();
    QApplication::clipboard()->setText(einer);
    Oeffnen();
    Ankreuzen({"WalzenlageBekannt", "RingeBekannt", "SteckerBekannt", "ReflektorBekannt"});
    struct Fall {
        const char* name;
        QString geheim;
        int mindestens;    // candidates listed at least
        QStringList stand; // how the line under the bar may start
    };
    const Fall faelle[] = {
        {"EinSpruch", einer, 1, {"Unsicher:", "Kein gefundener Klartext"}},
        {"ZweiSprueche",
         zufallstext() + QStringLiteral("\n\n") + zufallstext(),
         0,
         {"Unsicher:", "Kein gefundener Schlüssel", "Es wurde kein Schlüssel gefunden."}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Im<QPlainTextEdit>("Geheimtext")->setPlainText(fall.geheim);
        Suchen();
        AufsEndeWarten();
        const auto* tabelle = Im<QTableWidget>("Ergebnisse");
        ASSERT_GE(tabelle->rowCount(), fall.mindestens);
        for (int zeile = 0; zeile < tabelle->rowCount(); ++zeile) {
            EXPECT_NE(tabelle->item(zeile, 6)->text(), "ja") << zeile;
        }
        EXPECT_TRUE(
            std::any_of(fall.stand.begin(), fall.stand.end(),
                        [this](const QString& anfang) { return Stand().startsWith(anfang); }))
            << Stand().toStdString();
    }
}

// Two messages of one day, one a paragraph: the day's key is known but for each message's start
// position, which the search finds for both. The second message, chosen by keyboard, is taken
// over with its own start position.
TEST_F(Schluesselsuche, TheMessagesOfADayAreSearchedTogetherAndOneIsTakenOver) {
    dizuvo::Angaben tag{"352", "MEX", "AQBWCEDRFTGZHUIOJPKL", "KFD", "C"};
    const QString morgens = Verschluesseln(tag, Morgens);
    tag.Grund = "WUS";
    const QString abends = Verschluesseln(tag, Abends);
    tag.Grund = "AAA";
    Einstellen(tag);
    QApplication::clipboard()->setText(morgens);
    Oeffnen();
    // Ticked for the one message first: of a day, no start position is known.
    Ankreuzen({"WalzenlageBekannt", "RingeBekannt", "SteckerBekannt", "ReflektorBekannt",
               "GrundBekannt"});
    EXPECT_FALSE(Im<QLabel>("Tageshinweis")->isVisible());
    // Pasted as groups, the paragraphs apart by a line of spaces and an empty one.
    Im<QPlainTextEdit>("Geheimtext")
        ->setPlainText(morgens.left(5) + QLatin1Char(' ') + morgens.mid(5) +
                       QStringLiteral("\n  \n\n") + abends);
    EXPECT_EQ(
        Im<QLabel>("Anzahl")->text(),
        QStringLiteral("2 Sprüche: %1 und %2 Buchstaben").arg(morgens.size()).arg(abends.size()));
    EXPECT_TRUE(Im<QLabel>("Tageshinweis")->isVisible());
    EXPECT_TRUE(Im<QLabel>("Tageshinweis")
                    ->text()
                    .contains(QStringLiteral(
                        "der Haken bei der Grundstellung nur für einen Spruch allein")));
    EXPECT_FALSE(Im<QCheckBox>("GrundBekannt")->isEnabled());
    Suchen();
    AufsEndeWarten();

    auto* tabelle = Im<QTableWidget>("Ergebnisse");
    ASSERT_GE(tabelle->rowCount(), 1);
    EXPECT_EQ(tabelle->item(0, 3)->text(), "KFD, WUS");
    EXPECT_EQ(tabelle->item(0, 6)->text(), "ja");
    EXPECT_EQ(Stand(), "Die Klartexte des besten Schlüssels lesen sich als deutscher Text.");
    // Each message's whole plaintext in groups of five under its start position.
    const auto gruppen = [](const QString& text) {
        QStringList fuenf;
        for (qsizetype i = 0; i < text.size(); i += 5) {
            fuenf << text.mid(i, 5);
        }
        return fuenf.join(QLatin1Char(' '));
    };
    const QString klar[] = {NurBuchstaben(Morgens), NurBuchstaben(Abends)};
    const QStringList absaetze =
        Im<QPlainTextEdit>("Klartext")->toPlainText().split(QStringLiteral("\n\n"));
    ASSERT_EQ(absaetze.size(), 2);
    const char* namen[] = {"Spruch 1, Grundstellung KFD", "Spruch 2, Grundstellung WUS"};
    for (int spruch = 0; spruch < 2; ++spruch) {
        SCOPED_TRACE(spruch + 1);
        QStringList zeilen = absaetze[spruch].split(QLatin1Char('\n'));
        EXPECT_EQ(zeilen.takeFirst().toStdString(), std::string(namen[spruch]) + ":");
        EXPECT_EQ(zeilen.join(QLatin1Char(' ')), gruppen(klar[spruch]));
    }
    // The messages to take over, reached from the candidates by Tab; the first until the
    // arrow chooses the second.
    auto* wahl = Im<QComboBox>("SpruchWahl");
    ASSERT_TRUE(wahl->isVisible());
    ASSERT_EQ(wahl->count(), 2);
    for (int spruch = 0; spruch < 2; ++spruch) {
        EXPECT_EQ(wahl->itemText(spruch).toStdString(), namen[spruch]);
    }
    EXPECT_EQ(wahl->currentIndex(), 0);
    tabelle->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tabelle, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), wahl);
    QTest::keyClick(wahl, Qt::Key_Down);
    EXPECT_EQ(wahl->currentIndex(), 1);

    QTest::mouseClick(Im<QPushButton>("Uebernehmen"), Qt::LeftButton);
    EXPECT_EQ(Text(*fenster, "Walzenlage"), "352");
    EXPECT_EQ(Text(*fenster, "Ringe"), "MEX");
    EXPECT_EQ(Text(*fenster, "Stecker"), "AQBWCEDRFTGZHUIOJPKL");
    EXPECT_EQ(Text(*fenster, "Grund"), "WUS");
    EXPECT_EQ(UebernehmenUndEntschluesseln(abends), klar[1]);
}

// A ring that is no letter, which Start takes and keys as Z, is searched as the machine keys
// it, and its box says so; a ring in lower case that is no capital ('ä') too.
TEST_F(Schluesselsuche, ARingThatIsNoLetterIsSearchedAsTheMachineKeysIt) {
    const dizuvo::Angaben tag{"245", "A-\xe4", "AVBSCGDLFUHZINKMOWRX", "QRT", "B"};
    // The message as the window's Start keys it with these settings.
    dizuvo::Zustand z;
    ASSERT_EQ(dizuvo::Einrichten(z, {tag.Walzenlage, tag.Ringe, tag.Stecker, tag.Grund, 0}),
              dizuvo::Einrichtung::Erfolg);
    QString geheim;
    for (const QChar c : NurBuchstaben(Nachricht)) {
        geheim += QLatin1Char(dizuvo::Codieren(z, c.toLatin1()).Ausgabe);
    }
    Einstellen({tag.Walzenlage, "AAA", tag.Stecker, "AAA", tag.Reflektor});
    ::Einfuegen(*fenster, "Ringe", QStringLiteral("A-ä"));
    QApplication::clipboard()->setText(geheim);
    Oeffnen();
    EXPECT_EQ(Im<QCheckBox>("RingeBekannt")->text().toStdString(),
              "Ringstellung: A-ä, getastet wie AZZ");
    Ankreuzen({"WalzenlageBekannt", "RingeBekannt", "SteckerBekannt", "ReflektorBekannt"});
    Suchen();
    AufsEndeWarten();
    const auto* tabelle = Im<QTableWidget>("Ergebnisse");
    ASSERT_GE(tabelle->rowCount(), 1);
    EXPECT_EQ(tabelle->item(0, 2)->text(), "AZZ");
    EXPECT_EQ(tabelle->item(0, 3)->text(), "QRT");
    EXPECT_EQ(UebernehmenUndEntschluesseln(geheim), NurBuchstaben(Nachricht));
}

// A random key, found with the rotor order, plugboard and reflector known; taken over while
// the machine runs, which stops it first.
TEST_F(Schluesselsuche, ARandomKeyTakenOverDeciphersTheMessage) {
    const dizuvo::Angaben schluessel = Zufallsschluessel(7);
    const QString geheim = Verschluesseln(schluessel, Nachricht);
    dizuvo::Angaben bekannt = schluessel;
    bekannt.Ringe = "AAA";
    bekannt.Grund = "AAA";
    Einstellen(bekannt);
    ASSERT_FALSE(StartKlicken(*fenster).gezeigt);
    Control(*fenster, "Walzenlage")->setFocus(Qt::MouseFocusReason);
    Tippen(*fenster, QStringLiteral("xyz"));
    Oeffnen();
    EXPECT_EQ(Text(*fenster, "Eingabe"), "XYZ") << "Ctrl+F keyed a letter";
    Im<QPlainTextEdit>("Geheimtext")->setFocus();
    QTest::keyClicks(Im<QPlainTextEdit>("Geheimtext"), geheim.toLower());
    Ankreuzen({"WalzenlageBekannt", "SteckerBekannt", "ReflektorBekannt"});
    Suchen();
    AufsEndeWarten();
    ASSERT_GE(Im<QTableWidget>("Ergebnisse")->rowCount(), 1);
    // With the rings searched, the left rotor's ring and start turned on together give the
    // same text at every one of the other 25 places: said under the result.
    EXPECT_TRUE(Im<QLabel>("Hinweis")->isVisible());
    EXPECT_TRUE(Im<QLabel>("Hinweis")->text().contains(
        QStringLiteral("Walze 1 mit Ring und Grundstellung um 25 von 25 Stellen weiter")))
        << Im<QLabel>("Hinweis")->text().toStdString();
    ASSERT_TRUE(Control(*fenster, "Ende")->isEnabled());
    EXPECT_EQ(UebernehmenUndEntschluesseln(geheim), NurBuchstaben(Nachricht));
}

// Abbrechen ends a long search soon and keeps the best it has found so far.
TEST_F(Schluesselsuche, CancelKeepsTheBestFoundSoFar) {
    QApplication::clipboard()->setText(Verschluesseln(Zufallsschluessel(11), Nachricht));
    Oeffnen();
    Suchen();
    auto* fortschritt = Im<QProgressBar>("Fortschritt");
    // Once the search has a best candidate, it says so.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Stand().contains(QLatin1String("beste Bewertung bisher")); }, 120000));
    QTest::mouseClick(Im<QPushButton>("Abbrechen"), Qt::LeftButton);
    AufsEndeWarten();
    EXPECT_LT(fortschritt->value(), fortschritt->maximum());
    EXPECT_TRUE(Stand().startsWith(QLatin1String("Abgebrochen."))) << Stand().toStdString();
    EXPECT_GE(Im<QTableWidget>("Ergebnisse")->rowCount(), 1);
    EXPECT_TRUE(Im<QPushButton>("Uebernehmen")->isEnabled());
}

// Closing the dialog stops its search soon; the window goes on, and opens a new one.
TEST_F(Schluesselsuche, ClosingWhileSearchingStopsTheSearch) {
    // From the ciphertext alone, with no key found, the search runs some minutes on two cores.
    QApplication::clipboard()->setText(Verschluesseln(Zufallsschluessel(13), Nachricht));
    Oeffnen();
    Suchen();
    QPointer<QWidget> dialog = Dialog();
    QTest::qWait(200);
    // The dialog's deletion waits for its search's thread, and qWaitFor returns true even
    // when that wait held it up past its time: only the clock shows a search that went on.
    QElapsedTimer uhr;
    uhr.start();
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close),
                      Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 5000));
    EXPECT_LT(uhr.elapsed(), 3000) << "the search went on after the dialog closed";
    // The offscreen platform does not give the activation back when the dialog closes.
    QApplication::setActiveWindow(fenster.get());
    Oeffnen();
    EXPECT_EQ(Dialoge(), 1);
}

// Ctrl+F and both text lines' context menus open the one dialog.
TEST_F(Schluesselsuche, OneDialogFromCtrlFAndTheContextMenus) {
    Oeffnen();
    QPointer<QWidget> erster = Dialog();
    for (const char* feld : {"Eingabe", "Ausgabe"}) {
        SCOPED_TRACE(feld);
        QMenu* menu = KontextmenueOeffnen(Control(*fenster, feld));
        ASSERT_NE(menu, nullptr);
        QAction* suchen = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->text() == QStringLiteral("Schlüssel suchen …")) {
                suchen = a;
            }
        }
        ASSERT_NE(suchen, nullptr);
        suchen->trigger();
        menu->close();
        EXPECT_EQ(Dialog(), erster.data());
        EXPECT_EQ(Dialoge(), 1);
    }
    QApplication::setActiveWindow(fenster.get());
    Oeffnen();
    EXPECT_EQ(Dialoge(), 1);
}

// With the rings searched, a day's key is one of 26 that differ in the left rotor's ring and
// every message's start turned on with it: said under the result, and the chosen message
// taken over deciphers in the window whichever of them was found.
TEST_F(Schluesselsuche, ADaysRingsSearchedAreSaidToBeOneOfMany) {
    dizuvo::Angaben tag = Zufallsschluessel(17);
    const QString morgens = Verschluesseln(tag, Morgens.left(60));
    tag.Grund = "NOX";
    const QString abends = Verschluesseln(tag, Abends.left(60));
    tag.Ringe = "AAA";
    tag.Grund = "AAA";
    Einstellen(tag);
    QApplication::clipboard()->setText(morgens + QStringLiteral("\n\n") + abends);
    Oeffnen();
    Ankreuzen({"WalzenlageBekannt", "SteckerBekannt", "ReflektorBekannt"});
    Suchen();
    AufsEndeWarten();
    ASSERT_GE(Im<QTableWidget>("Ergebnisse")->rowCount(), 1);
    EXPECT_TRUE(Im<QLabel>("Hinweis")->text().startsWith(QStringLiteral(
        "Dieselben Klartexte ergeben auch andere Einstellungen: Walze 1 mit Ring und den "
        "Grundstellungen aller Sprüche um 25 von 25 Stellen weiter")))
        << Im<QLabel>("Hinweis")->text().toStdString();
    Im<QComboBox>("SpruchWahl")->setCurrentIndex(1);
    EXPECT_EQ(UebernehmenUndEntschluesseln(abends), NurBuchstaben(Abends.left(60)));
}

// What cannot be searched of a day is said with the message at fault, and no search starts.
TEST_F(Schluesselsuche, ADaysBadMessageIsNamed) {
    const QString morgens = Verschluesseln(Zufallsschluessel(5), Morgens);
    const QString abends = Verschluesseln(Zufallsschluessel(5), Abends);
    struct Fall {
        const char* name;
        QString text;
        QString krippe;
        int walzen; // the first ones allowed
        QString meldung;
    };
    const QString zuKurz =
        QStringLiteral("Spruch 2: Der Geheimtext ist zu kurz für die Suche: 12 Buchstaben, nötig "
                       "sind mindestens 40, mit Krippe oder bekannten Steckern 10.");
    const Fall faelle[] = {
        {"ZweiterZuKurz", morgens + QStringLiteral("\n\n") + abends.left(12), QString(), 5, zuKurz},
        // A paragraph without letters is no message, and counts as none.
        {"AbsatzOhneBuchstaben",
         morgens + QStringLiteral("\n\n1230 = 75 =\n\n") + abends.left(12) +
             QStringLiteral("\n\n") + abends,
         QString(), 5, zuKurz},
        // The crib is the first message's.
        {"KrippeLaengerAlsDerErste", abends.left(30) + QStringLiteral("\n\n") + morgens, Abends, 5,
         QStringLiteral("Spruch 1: Die Krippe ist länger als der Geheimtext.")},
        {"ZweiWalzen", morgens + QStringLiteral("\n\n") + abends, QString(), 2,
         QStringLiteral("Die erlaubten Walzen ergeben keine Walzenlage.")},
    };
    Oeffnen();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Im<QPlainTextEdit>("Geheimtext")->setPlainText(fall.text);
        Im<QLineEdit>("Krippe")->setText(fall.krippe);
        for (int walze = 1; walze <= 5; ++walze) {
            Im<QCheckBox>(QStringLiteral("Walze%1").arg(walze).toLatin1().constData())
                ->setChecked(walze <= fall.walzen);
        }
        QTest::mouseClick(Im<QPushButton>("Suchen"), Qt::LeftButton);
        EXPECT_EQ(Stand().toStdString(), fall.meldung.toStdString());
        EXPECT_FALSE(Im<QPushButton>("Abbrechen")->isEnabled());
        EXPECT_EQ(Im<QProgressBar>("Fortschritt")->value(), 0);
        EXPECT_EQ(Im<QTableWidget>("Ergebnisse")->rowCount(), 0);
    }
    // One message again: the start position may be known once more.
    Im<QPlainTextEdit>("Geheimtext")->setPlainText(morgens);
    EXPECT_TRUE(Im<QCheckBox>("GrundBekannt")->isEnabled());
    EXPECT_FALSE(Im<QLabel>("Tageshinweis")->isVisible());
}

// What cannot be searched is said in the dialog, and no search starts.
TEST_F(Schluesselsuche, BadInputIsRefusedWithAMessage) {
    const QString geheim = Verschluesseln(Zufallsschluessel(3), Nachricht);
    struct Fall {
        const char* name;
        QString text;
        QString krippe;
        int stelle;
        QString meldung;
    };
    const Fall faelle[] = {
        {"KeineBuchstaben", QStringLiteral("12345 67890 !?"), QString(), 0,
         QStringLiteral("Der Geheimtext enthält keine Buchstaben.")},
        {"ZuKurz", geheim.left(12), QString(), 0,
         QStringLiteral("Der Geheimtext ist zu kurz für die Suche: 12 Buchstaben, nötig sind "
                        "mindestens 40, mit Krippe oder bekannten Steckern 10.")},
        {"KrippeZuLang", geheim.left(50), Nachricht, 0,
         QStringLiteral("Die Krippe ist länger als der Geheimtext.")},
        {"KrippeOhneBuchstaben", geheim, QStringLiteral("123"), 0,
         QStringLiteral("Die Krippe enthält keine Buchstaben.")},
        // The machine never enciphers a letter to itself.
        {"KrippeAufSichSelbst", geheim, geheim.left(12), 1,
         QStringLiteral("Die Krippe passt nicht an diese Stelle: dort stünde ein Buchstabe für "
                        "sich selbst, und die Maschine verschlüsselt keinen Buchstaben zu sich "
                        "selbst.")},
        {"KrippeUeberDasEnde", geheim.left(60), QStringLiteral("ABCDEFGHIJKL"), 55,
         QStringLiteral("Die Krippe reicht über das Ende des Geheimtexts: 12 Buchstaben ab "
                        "Stelle 55, der Geheimtext hat 60.")},
    };
    Oeffnen();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Im<QPlainTextEdit>("Geheimtext")->setPlainText(fall.text);
        Im<QLineEdit>("Krippe")->setText(fall.krippe);
        Im<QSpinBox>("Stelle")->setValue(fall.stelle);
        QTest::mouseClick(Im<QPushButton>("Suchen"), Qt::LeftButton);
        EXPECT_EQ(Stand(), fall.meldung);
        EXPECT_FALSE(Im<QPushButton>("Abbrechen")->isEnabled());
        EXPECT_EQ(Im<QProgressBar>("Fortschritt")->value(), 0);
        EXPECT_EQ(Im<QTableWidget>("Ergebnisse")->rowCount(), 0);
    }
}

} // namespace
