// The window "Dizuvo – Signalweg": opened from the main window, following the machine, its
// picture checked against the trace line, saved as PNG and SVG.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#ifdef DIZUVO_SVG
#include <QSvgRenderer>
#endif
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ansage.h"
#include "einrichtung.h"
#include "fenster_hilfe.h"
#include "signalweg.h"
#include "tastung.h"
#include "zustand.h"

namespace {

using S = Signalweg;

// Which of the trace line's ten numbers each stage's contact shows, on the way in and back:
// the core's table, with the picture's names of its parts and ways.
struct Kontaktfall {
    S::Stufe stufe;
    S::Richtung richtung;
    std::size_t spur;
};
const std::vector<Kontaktfall> Kontakte = [] {
    std::vector<Kontaktfall> k;
    for (const dizuvo::Spurstelle& s : dizuvo::Spurstellen) {
        k.push_back({static_cast<S::Stufe>(s.Wo),
                     s.Wohin == dizuvo::Richtung::Hin ? S::Hin : S::Rueck, s.Index});
    }
    return k;
}();

// The ten numbers of the trace line, the last line of the display.
QList<int> Spur(TEM& fenster) {
    const QString anzeige = Control<QPlainTextEdit>(fenster, "RotorAnzeige")->toPlainText();
    QList<int> zahlen;
    for (const QString& teil : anzeige.section(QLatin1Char('\n'), -1)
                                   .remove(QStringLiteral("-->"))
                                   .split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        zahlen << teil.toInt();
    }
    return zahlen;
}

bool Nah(QColor a, QColor b) {
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 24;
}

// Which contacts show the path in `bild`: for each stage and direction, the indexes whose
// point has that direction's colour.
QList<QList<int>> Gefaerbt(const Signalweg& weg, const QImage& bild) {
    QList<QList<int>> treffer;
    const qreal dpr = bild.devicePixelRatio();
    for (const Kontaktfall& k : Kontakte) {
        QList<int> hier;
        for (int i = 0; i < 26; ++i) {
            const QPoint p = (weg.Kontakt(k.stufe, i, k.richtung) * dpr).toPoint();
            if (Nah(bild.pixelColor(p), S::Farbe(k.richtung))) {
                hier << i;
            }
        }
        treffer << hier;
    }
    return treffer;
}

QList<QList<int>> Erwartet(const QList<int>& spur) {
    QList<QList<int>> erwartet;
    for (const Kontaktfall& k : Kontakte) {
        erwartet << QList<int>{spur[k.spur]};
    }
    return erwartet;
}

// What the picture says the next key moves on, from the core's own stepping: a copy of the
// machine keys one letter and the window letters that changed are those that moved.
QString Schrittsatz(const dizuvo::Zustand& kern) {
    dizuvo::Zustand probe = kern;
    dizuvo::Codieren(probe, 'A');
    QStringList walzen;
    const std::pair<std::int32_t, std::int32_t> stellungen[] = {{kern.Stellung3, probe.Stellung3},
                                                                {kern.Stellung2, probe.Stellung2},
                                                                {kern.Stellung1, probe.Stellung1}};
    for (int i = 0; i < 3; ++i) {
        if (stellungen[i].first != stellungen[i].second) {
            walzen << QStringLiteral("Walze %1").arg(3 - i);
        }
    }
    const QString letzte = walzen.takeLast();
    return walzen.isEmpty() ? QStringLiteral("Mit der nächsten Taste dreht %1 weiter.").arg(letzte)
                            : QStringLiteral("Mit der nächsten Taste drehen %1 und %2 weiter.")
                                  .arg(walzen.join(QStringLiteral(", ")), letzte);
}

class SignalwegTest : public ::testing::Test {
protected:
    void SetUp() override { fenster = OffenesFenster(); }

    Signalweg* Oeffnen() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        auto* weg = fenster->findChild<Signalweg*>();
        EXPECT_NE(weg, nullptr);
        if (weg) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(weg));
        }
        QApplication::setActiveWindow(fenster.get());
        return weg;
    }

    std::unique_ptr<TEM> fenster;
};

// F2 opens the window from any control in either mode, types nothing, and a second time
// brings the same window forward; the display's context menu offers it too.
TEST_F(SignalwegTest, OeffnenMitF2UndAusDemKontextmenue) {
    Signalweg* weg = Oeffnen();
    ASSERT_NE(weg, nullptr);
    EXPECT_EQ(weg->windowTitle(), QStringLiteral("Dizuvo – Signalweg"));
    EXPECT_TRUE(weg->isWindow());
    weg->close();
    ASSERT_FALSE(StartKlicken(*fenster).gezeigt);
    for (const char* fokus : {"Walzenlage", "Eingabe", "Button7", "RotorAnzeige"}) {
        SCOPED_TRACE(fokus);
        Control(*fenster, fokus)->setFocus();
        QTest::keyClick(Control(*fenster, fokus), Qt::Key_F2);
        EXPECT_TRUE(weg->isVisible());
        EXPECT_EQ(fenster->findChildren<Signalweg*>().size(), 1);
        EXPECT_EQ(Text(*fenster, "Eingabe"), QString());
        EXPECT_EQ(Text(*fenster, "Walzenlage"), QStringLiteral("321"));
        weg->close();
    }
    QMenu* menue = KontextmenueOeffnen(Control(*fenster, "RotorAnzeige"));
    ASSERT_NE(menue, nullptr);
    QAction* eintrag = nullptr;
    for (QAction* a : menue->actions()) {
        if (a->text() == QStringLiteral("Signalweg zeigen")) {
            eintrag = a;
        }
    }
    ASSERT_NE(eintrag, nullptr);
    menue->close();
    eintrag->trigger();
    EXPECT_TRUE(weg->isVisible());
    EXPECT_EQ(fenster->findChildren<Signalweg*>().size(), 1);
    // Closed, it changes nothing: the machine keys on.
    weg->close();
    Tippen(*fenster, QStringLiteral("AB"));
    EXPECT_EQ(Text(*fenster, "Eingabe"), QStringLiteral("AB"));
}

// The picture shows the path of the trace line at exactly the contacts the trace names, after
// a typed letter, a clicked one and a paste (the last letter's path); after Start no path.
TEST_F(SignalwegTest, BildZeigtDenWegDerSpurzeile) {
    Signalweg* weg = Oeffnen();
    ASSERT_NE(weg, nullptr);
    Einfuegen(*fenster, "Stecker", QStringLiteral("AGHZ"));
    ASSERT_FALSE(StartKlicken(*fenster).gezeigt);
    const QList<QList<int>> leer(std::size(Kontakte));
    EXPECT_EQ(Gefaerbt(*weg, weg->grab().toImage()), leer);

    struct Fall {
        const char* name;
        std::function<void()> tasten;
    };
    const Fall faelle[] = {
        {"getippt", [&] { Tippen(*fenster, QStringLiteral("a")); }},
        {"geklickt", [&] { QTest::mouseClick(Control(*fenster, "Button7"), Qt::LeftButton); }},
        {"eingefuegt",
         [&] {
             QApplication::clipboard()->setText(QStringLiteral("Hallo Welt"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fall.tasten();
        const QList<int> spur = Spur(*fenster);
        ASSERT_EQ(spur.size(), 10);
        EXPECT_EQ(Gefaerbt(*weg, weg->grab().toImage()), Erwartet(spur));
    }
    // A new Start shows the new machine without a path.
    QTest::mouseClick(Control(*fenster, "Ende"), Qt::LeftButton);
    ASSERT_FALSE(StartKlicken(*fenster).gezeigt);
    EXPECT_EQ(Gefaerbt(*weg, weg->grab().toImage()), leer);
}

// What the screen shows of the picture, the window's pixels as last painted, beside a new
// paint of the whole picture. At a screen scale the offscreen screen gives only as many of
// the window's pixels from its top left corner as the window has points.
std::pair<QImage, QImage> SchirmUndNeu(QWidget* weg) {
    const QImage schirm =
        weg->screen()->grabWindow(weg->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage neu = weg->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return {schirm, neu.copy(QRect(QPoint(), schirm.size()))};
}

// Counts the picture's paints.
class Malzaehler : public QObject {
public:
    explicit Malzaehler(QWidget* weg) { weg->installEventFilter(this); }
    int anzahl = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        anzahl += event->type() == QEvent::Paint;
        return false;
    }
};

// Letter by letter the picture is painted once and only where the path changed: what the
// screen then shows is what a paint of the whole picture shows, with nothing left of the
// paths before. A paste paints it once, for the last letter.
TEST_F(SignalwegTest, JederBuchstabeMaltEinmalDasGanzeBild) {
    Signalweg* weg = Oeffnen();
    ASSERT_NE(weg, nullptr);
    Einfuegen(*fenster, "Stecker", QStringLiteral("AGHZ"));
    ASSERT_FALSE(StartKlicken(*fenster).gezeigt);
    QApplication::processEvents();
    Malzaehler zaehler(weg);
    const QString text = QStringLiteral("QWERTZUIOPASDFGHJKLYXCVBNMMNBVCXY");
    for (const QChar buchstabe : text) {
        SCOPED_TRACE(QString(buchstabe).toStdString());
        zaehler.anzahl = 0;
        Tippen(*fenster, QString(buchstabe));
        QApplication::processEvents();
        EXPECT_EQ(zaehler.anzahl, 1);
        const auto [schirm, neu] = SchirmUndNeu(weg);
        ASSERT_EQ(schirm, neu);
        EXPECT_EQ(Gefaerbt(*weg, weg->grab().toImage()), Erwartet(Spur(*fenster)));
    }
    zaehler.anzahl = 0;
    QApplication::clipboard()->setText(QString(5000, QLatin1Char('e')));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(zaehler.anzahl, 1);
    const auto [schirm, neu] = SchirmUndNeu(weg);
    EXPECT_EQ(schirm, neu);
    EXPECT_EQ(Gefaerbt(*weg, weg->grab().toImage()), Erwartet(Spur(*fenster)));
}

// In setting mode the picture keeps the last machine and path, greyed: the path's colours
// are no longer there at full strength.
TEST_F(SignalwegTest, ImEinstellmodusGrau) {
    Signalweg* weg = Oeffnen();
    ASSERT_FALSE(StartKlicken(*fenster).gezeigt);
    Tippen(*fenster, QStringLiteral("Q"));
    const QList<int> spur = Spur(*fenster);
    QTest::mouseClick(Control(*fenster, "Ende"), Qt::LeftButton);
    const QImage grau = weg->grab().toImage();
    const QList<QList<int>> leer(std::size(Kontakte));
    EXPECT_EQ(Gefaerbt(*weg, grau), leer);
    const QPoint taste = weg->Kontakt(S::Tastatur, spur[0], S::Hin).toPoint();
    EXPECT_NE(grau.pixelColor(taste), QColor(Qt::white));
    EXPECT_TRUE(weg->accessibleDescription().startsWith(QStringLiteral("Maschine gestoppt.")));
}

// A screen reader hears the path stage by stage, after every letter.
TEST_F(SignalwegTest, BeschreibungSagtDenWeg) {
    Signalweg* weg = Oeffnen();
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(weg);
    EXPECT_EQ(zugang->text(QAccessible::Description),
              QStringLiteral("Noch keine Maschine eingerichtet."));
    ASSERT_FALSE(StartKlicken(*fenster).gezeigt);
    EXPECT_EQ(zugang->text(QAccessible::Description),
              QStringLiteral("Noch kein Buchstabe getastet. Mit der nächsten Taste dreht Walze 3 "
                             "weiter."));
    for (const QString& buchstabe : {QStringLiteral("A"), QStringLiteral("B")}) {
        Tippen(*fenster, buchstabe);
        const QList<int> s = Spur(*fenster);
        const auto b = [&](int i) { return QString(QChar('A' + s[i])); };
        EXPECT_EQ(zugang->text(QAccessible::Description),
                  QStringLiteral("Taste %1, Steckerbrett %2, Walze I %3, Walze II %4, "
                                 "Walze III %5, Reflektor B %6, zurück Walze III %7, Walze II "
                                 "%8, Walze I %9, ")
                          .arg(b(0), b(1), b(2), b(3), b(4), b(5), b(6), b(7), b(8)) +
                      QStringLiteral("Steckerbrett %1, Lampe %1. Mit der nächsten Taste dreht "
                                     "Walze 3 weiter.")
                          .arg(b(9)));
        EXPECT_EQ(b(9), Text(*fenster, "Ausgabe").right(1));
    }
}

// What a save through the German file dialog showed and left.
struct Gespeichert {
    bool dialog = false;
    QString fehler;
    QString ordner; // where the dialog opened
};

// Runs `ausloeser`, answers the file dialog with `datei` and confirms overwriting; a message
// box is read and closed.
Gespeichert Speichern(const QString& datei, const std::function<void()>& ausloeser) {
    Gespeichert ergebnis;
    QFileDialog* beantwortet = nullptr;
    QTimer wache;
    wache.setInterval(5);
    QObject::connect(&wache, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog && dialog != beantwortet) {
            // Accepted from the event loop, so that this timer sees the question that
            // overwriting asks. A dialog still open once accept() is done kept the name:
            // give up rather than wait. (On Windows the dialog's own calls into the system
            // may run this timer before the question shows, so a later tick that still
            // finds the dialog proves nothing.)
            beantwortet = dialog;
            ergebnis.dialog = true;
            ergebnis.ordner = dialog->directory().absolutePath();
            dialog->selectFile(datei);
            QMetaObject::invokeMethod(
                dialog,
                [&ergebnis, dialog] {
                    QMetaObject::invokeMethod(dialog, "accept");
                    if (dialog->isVisible()) {
                        ergebnis.fehler = QStringLiteral("Der Dialog nahm den Namen nicht an.");
                        dialog->reject();
                    }
                },
                Qt::QueuedConnection);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (QAbstractButton* ja = box->button(QMessageBox::Yes)) {
                ja->click();
            } else {
                ergebnis.fehler = box->text();
                box->buttons().constFirst()->click();
            }
        }
    });
    wache.start();
    ausloeser();
    wache.stop();
    return ergebnis;
}

// PNG and SVG, through the context menu and Ctrl+S, show the picture on the screen: the
// same contacts of the path in the path's colours.
TEST_F(SignalwegTest, SpeichernAlsPngUndSvg) {
    Signalweg* weg = Oeffnen();
    ASSERT_FALSE(StartKlicken(*fenster).gezeigt);
    Tippen(*fenster, QStringLiteral("A"));
    const QList<int> spur = Spur(*fenster);
    // Not in the shared temporary folder: the file dialog looks into the files beside the
    // chosen one, and a named pipe there would keep it waiting.
    QTemporaryDir ordner(QDir::current().filePath(QStringLiteral("signalweg-XXXXXX")));
    const auto menue = [&] {
        QMenu* m = KontextmenueOeffnen(weg);
        ASSERT_NE(m, nullptr);
        QAction* speichern = m->actions().constFirst();
        EXPECT_EQ(speichern->text(), QStringLiteral("Bild speichern …"));
        m->close();
        speichern->trigger();
    };
    const auto strgS = [&] {
        QApplication::setActiveWindow(weg);
        QTest::keyClick(weg, Qt::Key_S, Qt::ControlModifier);
    };
    struct Fall {
        const char* name;
        std::function<void()> ausloeser;
    };
    const Fall faelle[] = {
        {"bild.png", menue},
#ifdef DIZUVO_SVG
        {"bild.svg", strgS},
#endif
        {"bild.png", strgS},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString datei = ordner.filePath(QLatin1String(fall.name));
        const Gespeichert g = Speichern(datei, fall.ausloeser);
        EXPECT_TRUE(g.dialog);
        EXPECT_EQ(g.fehler, QString());
        QImage bild;
#ifdef DIZUVO_SVG
        if (datei.endsWith(QLatin1String(".svg"))) {
            QSvgRenderer svg(datei);
            ASSERT_TRUE(svg.isValid());
            EXPECT_EQ(svg.viewBox(), weg->rect());
            bild = QImage(weg->size(), QImage::Format_RGB32);
            QPainter maler(&bild);
            svg.render(&maler);
        } else
#endif
        {
            bild.load(datei);
            EXPECT_EQ(bild.size(), weg->size() * weg->devicePixelRatio());
            bild.setDevicePixelRatio(weg->devicePixelRatio());
        }
        EXPECT_EQ(Gefaerbt(*weg, bild), Erwartet(spur));
    }
    // Nothing but the chosen files is left in the folder.
#ifdef DIZUVO_SVG
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList({"bild.png", "bild.svg"}));
#else
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList({"bild.png"}));
#endif
}

// A file that cannot be written gives a German message and leaves nothing under the name,
// and the folder holds no half-written rest.
TEST_F(SignalwegTest, SpeichernScheitertSauber) {
    Signalweg* weg = Oeffnen();
    // Not in the shared temporary folder: the file dialog looks into the files beside the
    // chosen one, and a named pipe there would keep it waiting.
    QTemporaryDir ordner(QDir::current().filePath(QStringLiteral("signalweg-XXXXXX")));
    // A folder that is not there, for PNG and for SVG.
    const QString faelle[] = {ordner.filePath(QStringLiteral("fehlt/bild.png")),
                              ordner.filePath(QStringLiteral("fehlt/bild.svg"))};
    for (const QString& datei : faelle) {
        SCOPED_TRACE(datei.toStdString());
        const Gespeichert g = Speichern(datei, [&] {
            QApplication::setActiveWindow(weg);
            QTest::keyClick(weg, Qt::Key_S, Qt::ControlModifier);
        });
        EXPECT_TRUE(g.fehler.startsWith(QStringLiteral("Das Bild konnte nicht unter")))
            << g.fehler.toStdString();
        EXPECT_FALSE(QFileInfo(datei).isFile());
    }
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList());
}

// Settings as the window's fields hold them after a paste, drawn so that Start takes them,
// with the oddities the set-up accepts: a rotor in two slots, rings that are no letter (a
// sign, a digit, a blank, a lower-case umlaut), lower case pasted where the field makes it a
// capital, and none to ten plug pairs.
struct Zufallseinstellung {
    QString walzenlage, ringe, stecker, grund;
    int reflektor = 0;
};

void PrintTo(const Zufallseinstellung& e, std::ostream* os) {
    *os << "{" << e.walzenlage.toStdString() << ", \"" << e.ringe.toStdString() << "\", "
        << e.stecker.toStdString() << ", " << e.grund.toStdString() << ", "
        << (e.reflektor == 0 ? 'B' : 'C') << "}";
}

Zufallseinstellung Ziehen(std::mt19937& zufall) {
    const auto eins = [&zufall](const QString& aus) {
        return aus.at(qsizetype(zufall() % std::uint32_t(aus.size())));
    };
    const QString gross = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const QString buchstaben = gross + gross.toLower();
    const QString keinBuchstabe = QStringLiteral("-?1 .äßé€Ä");
    Zufallseinstellung e;
    for (int i = 0; i < 3; ++i) {
        e.walzenlage += eins(QStringLiteral("12345"));
        e.ringe += eins(zufall() % 3 == 0 ? keinBuchstabe : buchstaben);
        e.grund += eins(buchstaben);
    }
    QString alphabet = gross;
    std::shuffle(alphabet.begin(), alphabet.end(), zufall);
    e.stecker = alphabet.left(qsizetype(zufall() % 11) * 2);
    e.reflektor = int(zufall() % 2);
    return e;
}

// What a letter's path says to a screen reader, from the core's trace and the rotor order.
QString Wegbeschreibung(const dizuvo::Spur& w, const QString& walzenlage, int reflektor) {
    constexpr const char* roemisch[] = {"", "I", "II", "III", "IV", "V"};
    const auto b = [&](int i) { return QString(QLatin1Char(char('A' + w[std::size_t(i)]))); };
    const auto walze = [&](int slot, int i) {
        return QStringLiteral("Walze %1 %2")
            .arg(QLatin1String(roemisch[walzenlage.at(slot).digitValue()]), b(i));
    };
    return QStringLiteral("Taste %1, Steckerbrett %2, %3, %4, %5, Reflektor %6 %7, zurück %8, "
                          "%9, ")
               .arg(b(0), b(1), walze(2, 2), walze(1, 3), walze(0, 4),
                    QString(QLatin1Char(reflektor == 0 ? 'B' : 'C')), b(5), walze(0, 6),
                    walze(1, 7)) +
           QStringLiteral("%1, Steckerbrett %2, Lampe %2.").arg(walze(2, 8), b(9));
}

#ifdef DIZUVO_SVG
// The texts of a saved SVG picture: the columns' headings among them.
QStringList SvgTexte(const QString& datei) {
    QFile f(datei);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader svg(&f);
    QStringList texte;
    while (!svg.atEnd()) {
        if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == u"text") {
            texte << svg.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    return texte;
}
#endif

// Random settings that Start takes, with the picture opened and closed in between, keyed by
// typed and clicked letters and by pastes: the window keys every letter as the core does with
// the settings as the fields hold them; Start says nothing but that the machine runs, and the
// open picture follows in colour, with the window's rotors in its description.
TEST_F(SignalwegTest, ZufallseinstellungenTastenWieDerKern) {
    const unsigned saat = 20240611;
    SCOPED_TRACE("saat " + std::to_string(saat));
    std::mt19937 zufall(saat);
    auto* ansage = fenster->findChild<Ansage*>();
    ASSERT_NE(ansage, nullptr);
    QStringList gesagt;
    QObject::connect(ansage, &Ansage::Gesagt, [&](const QString& text) { gesagt << text; });
    Signalweg* weg = nullptr;
    const auto offen = [&] { return weg && weg->isVisible(); };
    const auto bildUmschalten = [&] {
        if (offen()) {
            weg->close();
        } else {
            weg = Oeffnen();
        }
    };
#ifdef DIZUVO_SVG
    bool svgGeprueft = false;
    QTemporaryDir ordner(QDir::current().filePath(QStringLiteral("signalweg-XXXXXX")));
    // The headings as saved: each ring as the field holds it.
    const auto koepfePruefen = [&](const QString& ringe) {
        svgGeprueft = true;
        const QString datei = ordner.filePath(QStringLiteral("ringe.svg"));
        const Gespeichert g = Speichern(datei, [&] {
            QApplication::setActiveWindow(weg);
            QTest::keyClick(weg, Qt::Key_S, Qt::ControlModifier);
        });
        QApplication::setActiveWindow(fenster.get());
        ASSERT_EQ(g.fehler, QString());
        QStringList koepfe;
        for (const QString& t : SvgTexte(datei)) {
            if (t.startsWith(QLatin1String("Ring "))) {
                koepfe << t;
            }
        }
        const QString erwartet =
            QStringLiteral("Ring %1|Ring %2|Ring %3").arg(ringe.at(0), ringe.at(1), ringe.at(2));
        ASSERT_EQ(koepfe.join(QLatin1Char('|')).toStdString(), erwartet.toStdString());
    };
#endif

    for (int runde = 0; runde < 50; ++runde) {
        const Zufallseinstellung e = Ziehen(zufall);
        SCOPED_TRACE(::testing::PrintToString(e) + " in Runde " + std::to_string(runde));
        if (Control(*fenster, "Ende")->isEnabled()) {
            QTest::mouseClick(Control(*fenster, "Ende"), Qt::LeftButton);
            if (offen()) {
                ASSERT_TRUE(
                    weg->accessibleDescription().startsWith(QStringLiteral("Maschine gestoppt. ")));
            }
        }
        if (zufall() % 2) {
            bildUmschalten();
        }
        Einfuegen(*fenster, "Walzenlage", e.walzenlage);
        Einfuegen(*fenster, "Ringe", e.ringe);
        Einfuegen(*fenster, "Stecker", e.stecker);
        Einfuegen(*fenster, "Grund", e.grund);
        const auto knoepfe = Control(*fenster, "ReflektorWahl")->findChildren<QRadioButton*>();
        QTest::mouseClick(knoepfe[e.reflektor], Qt::LeftButton);

        // The core set up with the settings exactly as the fields hold them; a pasted ring
        // or start position letter in lower case is held as a capital.
        const QString ringe = Text(*fenster, "Ringe");
        ASSERT_EQ(ringe.toUpper(), e.ringe.toUpper());
        const std::string felder[] = {
            Text(*fenster, "Walzenlage").toStdString(), ringe.toLatin1().toStdString(),
            Text(*fenster, "Stecker").toStdString(), Text(*fenster, "Grund").toStdString()};
        dizuvo::Zustand kern;
        ASSERT_EQ(
            dizuvo::Einrichten(kern, {felder[0], felder[1], felder[2], felder[3], e.reflektor}),
            dizuvo::Einrichtung::Erfolg);

        gesagt.clear();
        const Meldungsbox box = StartKlicken(*fenster);
        ASSERT_FALSE(box.gezeigt) << box.text.toStdString();
        ASSERT_EQ(gesagt.value(gesagt.size() - 1), QStringLiteral("Maschine läuft"));
        ASSERT_TRUE(Control(*fenster, "Ende")->isEnabled());

        QString eingabe, ausgabe;
        std::optional<dizuvo::Tastung> letzte;
        const auto kernTastet = [&](const QString& text) {
            for (const QChar c : text) {
                const char gross = char(c.toLatin1() & ~0x20);
                if (c.unicode() < 0x80 && gross >= 'A' && gross <= 'Z') {
                    eingabe += QLatin1Char(gross);
                    letzte = dizuvo::Codieren(kern, gross);
                    ausgabe += QLatin1Char(letzte->Ausgabe);
                }
            }
        };
        // The window against the core, and the open picture against both.
        const auto pruefen = [&] {
            ASSERT_EQ(Text(*fenster, "Eingabe").toStdString(), eingabe.toStdString());
            ASSERT_EQ(Text(*fenster, "Ausgabe").toStdString(), ausgabe.toStdString());
            const std::string fenstergrund =
                letzte ? std::string(letzte->Fenster.data(), 3) : felder[3];
            ASSERT_EQ(Text(*fenster, "Grund").toStdString(), fenstergrund);
            if (!offen()) {
                return;
            }
            const std::string beschreibung = weg->accessibleDescription().toStdString();
            if (!letzte) {
                ASSERT_EQ(beschreibung,
                          ("Noch kein Buchstabe getastet. " + Schrittsatz(kern)).toStdString());
                return;
            }
            ASSERT_EQ(beschreibung, (Wegbeschreibung(letzte->Weg, e.walzenlage, e.reflektor) +
                                     u' ' + Schrittsatz(kern))
                                        .toStdString());
            ASSERT_EQ(Gefaerbt(*weg, weg->grab().toImage()), Erwartet(Spur(*fenster)));
#ifdef DIZUVO_SVG
            const bool keinBuchstabe = std::any_of(ringe.begin(), ringe.end(), [](QChar c) {
                return c < QLatin1Char('A') || c > QLatin1Char('Z');
            });
            if (!svgGeprueft && keinBuchstabe) {
                koepfePruefen(ringe);
            }
#endif
        };
        ASSERT_NO_FATAL_FAILURE(pruefen());
        for (int schritt = 0; schritt < 4; ++schritt) {
            // Away from a clicked key, where a blank would press it again.
            Control(*fenster, "Eingabe")->setFocus();
            QString text;
            for (std::uint32_t n = 1 + zufall() % 8; n > 0; --n) {
                text += QChar(
                    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz ,7äß"[zufall() % 57]);
            }
            switch (zufall() % 4) {
            case 0: {
                const int taste = int(1 + zufall() % 26);
                QTest::mouseClick(
                    Control(*fenster, qPrintable(QStringLiteral("Button%1").arg(taste))),
                    Qt::LeftButton);
                kernTastet(QString(QLatin1Char(char('A' + taste - 1))));
                break;
            }
            case 1:
                bildUmschalten();
                break;
            case 2:
                QApplication::clipboard()->setText(text);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
                kernTastet(text);
                break;
            default:
                Tippen(*fenster, text);
                kernTastet(text);
                break;
            }
            ASSERT_NO_FATAL_FAILURE(pruefen());
        }
    }
#ifdef DIZUVO_SVG
    EXPECT_TRUE(svgGeprueft) << "no ring that is no letter met the open picture";
#endif
}

// A picture of the window as a file of `endung` saved through its own save command, read
// back; SVG rendered at the window's size and scale.
QImage GespeichertesBild(Signalweg* weg, const QTemporaryDir& ordner, const QString& endung) {
    const QString datei = ordner.filePath(QStringLiteral("bild.") + endung);
    const Gespeichert g = Speichern(datei, [&] {
        QApplication::setActiveWindow(weg);
        QTest::keyClick(weg, Qt::Key_S, Qt::ControlModifier);
    });
    EXPECT_EQ(g.fehler, QString());
    const qreal dpr = weg->devicePixelRatio();
    QImage bild;
#ifdef DIZUVO_SVG
    if (endung == QLatin1String("svg")) {
        QSvgRenderer svg(datei);
        bild = QImage(weg->size() * dpr, QImage::Format_RGB32);
        bild.fill(Qt::white);
        QPainter maler(&bild);
        svg.render(&maler);
    } else
#endif
    {
        bild.load(datei);
    }
    bild.setDevicePixelRatio(dpr);
    return bild.convertToFormat(QImage::Format_RGB32);
}

// The letters the path passes stay legible on the screen, in PNG and in SVG: inside the box
// of each such letter, from the reflector to the plugboard, no pixel has a wire's colour, and
// the letter is drawn there. Letters keyed at several places of the message, so that the
// wires run up and down through many rows.
TEST_F(SignalwegTest, BuchstabenDesWegsOhneDraht) {
    Signalweg* weg = Oeffnen();
    ASSERT_NE(weg, nullptr);
    Einfuegen(*fenster, "Stecker", QStringLiteral("AGHZSX"));
    ASSERT_FALSE(StartKlicken(*fenster).gezeigt);
    QTemporaryDir ordner(QDir::current().filePath(QStringLiteral("signalweg-XXXXXX")));
    const S::Stufe stufen[] = {S::Reflektor, S::Walze1, S::Walze2, S::Walze3, S::Steckerbrett};
    for (const QString& tasten : {QStringLiteral("S"), QStringLiteral("FX"),
                                  QStringLiteral("QWERTZ"), QStringLiteral("M")}) {
        Tippen(*fenster, tasten);
        const QList<int> spur = Spur(*fenster);
        ASSERT_EQ(spur.size(), 10);
        const std::pair<const char*, QImage> bilder[] = {
            {"Bildschirm", weg->grab().toImage().convertToFormat(QImage::Format_RGB32)},
            {"PNG", GespeichertesBild(weg, ordner, QStringLiteral("png"))},
#ifdef DIZUVO_SVG
            {"SVG", GespeichertesBild(weg, ordner, QStringLiteral("svg"))},
#endif
        };
        for (const auto& [art, bild] : bilder) {
            SCOPED_TRACE(std::string(art) + " nach " + tasten.toStdString());
            ASSERT_EQ(bild.size(), weg->size() * weg->devicePixelRatio());
            const qreal dpr = bild.devicePixelRatio();
            for (const Kontaktfall& k : Kontakte) {
                if (k.stufe == S::Tastatur) {
                    continue;
                }
                const int index = spur[k.spur];
                ASSERT_TRUE(std::find(std::begin(stufen), std::end(stufen), k.stufe) !=
                            std::end(stufen));
                const QRectF feld = weg->Schild(k.stufe, index);
                const QRect pixel = QRectF(feld.topLeft() * dpr, feld.size() * dpr)
                                        .toAlignedRect()
                                        .adjusted(1, 1, -1, -1);
                int draht = 0;
                int dunkel = 0;
                for (int y = pixel.top(); y <= pixel.bottom(); ++y) {
                    for (int x = pixel.left(); x <= pixel.right(); ++x) {
                        const QColor c = bild.pixelColor(x, y);
                        draht += Nah(c, S::Farbe(S::Hin)) || Nah(c, S::Farbe(S::Rueck));
                        dunkel += qGray(c.rgb()) < 100;
                    }
                }
                EXPECT_EQ(draht, 0) << "Stufe " << k.stufe << " Buchstabe " << char('A' + index);
                EXPECT_GT(dunkel, 0) << "Stufe " << k.stufe << " Buchstabe " << char('A' + index);
            }
        }
    }
}

// Before each key the picture says which rotors that key moves on, in the window letters'
// line ("Fenster E → F") and to screen readers, as the core steps: over the middle rotor's
// double step (rotor II at E), through the right rotor's notch (III at V), and with the left
// rotor carried along. The headings name each rotor's notch.
TEST_F(SignalwegTest, SchritteVorJederTasteWieDerKern) {
    Signalweg* weg = Oeffnen();
    ASSERT_NE(weg, nullptr);
    Einfuegen(*fenster, "Walzenlage", QStringLiteral("123"));
    Einfuegen(*fenster, "Ringe", QStringLiteral("AAA"));
    Einfuegen(*fenster, "Grund", QStringLiteral("ADT"));
    ASSERT_FALSE(StartKlicken(*fenster).gezeigt);
    dizuvo::Zustand kern;
    ASSERT_EQ(dizuvo::Einrichten(kern, {"123", "AAA", "", "ADT", 0}), dizuvo::Einrichtung::Erfolg);
#ifdef DIZUVO_SVG
    QTemporaryDir ordner(QDir::current().filePath(QStringLiteral("signalweg-XXXXXX")));
#endif
    bool doppelschritt = false;
    for (int taste = 0; taste < 6; ++taste) {
        SCOPED_TRACE("vor Taste " + std::to_string(taste + 1) + " bei " +
                     Text(*fenster, "Grund").toStdString());
        const QString satz = Schrittsatz(kern);
        EXPECT_TRUE(weg->accessibleDescription().endsWith(satz))
            << weg->accessibleDescription().toStdString() << " / " << satz.toStdString();
        doppelschritt |= satz.contains(QStringLiteral("Walze 1"));
#ifdef DIZUVO_SVG
        dizuvo::Zustand probe = kern;
        dizuvo::Codieren(probe, 'A');
        QStringList erwartet;
        const std::pair<std::int32_t, std::int32_t> stellungen[] = {
            {kern.Stellung1, probe.Stellung1},
            {kern.Stellung2, probe.Stellung2},
            {kern.Stellung3, probe.Stellung3}};
        for (const auto& [jetzt, danach] : stellungen) {
            erwartet << (jetzt == danach ? QStringLiteral("Fenster %1").arg(QChar('A' + jetzt))
                                         : QStringLiteral("Fenster %1 → %2")
                                               .arg(QChar('A' + jetzt), QChar('A' + danach)));
        }
        const QString datei = ordner.filePath(QStringLiteral("schritt.svg"));
        ASSERT_EQ(Speichern(datei,
                            [&] {
                                QApplication::setActiveWindow(weg);
                                QTest::keyClick(weg, Qt::Key_S, Qt::ControlModifier);
                            })
                      .fehler,
                  QString());
        QApplication::setActiveWindow(fenster.get());
        QStringList fenstertexte;
        QStringList kerben;
        for (const QString& t : SvgTexte(datei)) {
            if (t.startsWith(QLatin1String("Fenster "))) {
                fenstertexte << t;
            } else if (t.contains(QLatin1String("Kerbe"))) {
                kerben << t;
            }
        }
        EXPECT_EQ(fenstertexte, erwartet);
        EXPECT_EQ(kerben, QStringList({"I, Kerbe Q", "II, Kerbe E", "III, Kerbe V"}));
#endif
        Tippen(*fenster, QStringLiteral("A"));
        dizuvo::Codieren(kern, 'A');
        const std::string stellung = {char('A' + kern.Stellung1), char('A' + kern.Stellung2),
                                      char('A' + kern.Stellung3)};
        ASSERT_EQ(Text(*fenster, "Grund").toStdString(), stellung);
    }
    EXPECT_TRUE(doppelschritt);
}

// Saved under a name, the picture is written in the format its ending asks for, among those
// the toolkit writes; another ending is refused with the endings there are, and nothing is
// written. The next save starts in the folder of the last picture saved.
TEST_F(SignalwegTest, SpeichernImFormatDerEndung) {
    Signalweg* weg = Oeffnen();
    ASSERT_FALSE(StartKlicken(*fenster).gezeigt);
    Tippen(*fenster, QStringLiteral("A"));
    QTemporaryDir ordner(QDir::current().filePath(QStringLiteral("signalweg-XXXXXX")));
    struct Fall {
        const char* name;
        QByteArray anfang; // the file's first bytes; empty where it is refused
    };
    const Fall faelle[] = {
        {"s.jpg", QByteArray("\xff\xd8\xff", 3)},
        {"s.JPEG", QByteArray("\xff\xd8\xff", 3)},
        {"s.png", QByteArray("\x89PNG", 4)},
        {"s.bmp", QByteArray("BM")},
        {"s.gif", QByteArray()},
        {"s.xyz", QByteArray()},
    };
    bool erster = true;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString datei = ordner.filePath(QLatin1String(fall.name));
        const Gespeichert g = Speichern(datei, [&] {
            QApplication::setActiveWindow(weg);
            QTest::keyClick(weg, Qt::Key_S, Qt::ControlModifier);
        });
        ASSERT_TRUE(g.dialog);
        if (!erster) {
            EXPECT_EQ(g.ordner, QDir(ordner.path()).absolutePath());
        }
        if (fall.anfang.isEmpty()) {
            const QString endung = QFileInfo(datei).suffix().toLower();
            EXPECT_TRUE(g.fehler.contains(QStringLiteral("„.%1“").arg(endung)))
                << g.fehler.toStdString();
            EXPECT_TRUE(g.fehler.contains(QStringLiteral(".jpg")) &&
                        g.fehler.contains(QStringLiteral(".png")))
                << g.fehler.toStdString();
            EXPECT_FALSE(QFileInfo::exists(datei));
            continue;
        }
        erster = false;
        EXPECT_EQ(g.fehler, QString());
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.read(fall.anfang.size()), fall.anfang);
        EXPECT_EQ(QImage(datei).size(), weg->size() * weg->devicePixelRatio());
    }
}

// Escape closes the picture's window, as it closes the key search; F2 opens it again.
TEST_F(SignalwegTest, EscapeSchliesst) {
    Signalweg* weg = Oeffnen();
    ASSERT_NE(weg, nullptr);
    QApplication::setActiveWindow(weg);
    QTest::keyClick(weg, Qt::Key_Escape);
    EXPECT_FALSE(weg->isVisible());
    QApplication::setActiveWindow(fenster.get());
    Control(*fenster, "Eingabe")->setFocus();
    EXPECT_EQ(Oeffnen(), weg);
    EXPECT_TRUE(weg->isVisible());
}

} // namespace

// The legend under the contacts stays whole at every width down to the window's smallest: it
// goes on a further line rather than past the right edge or the bottom, and shows both wires'
// samples there.
TEST_F(SignalwegTest, LegendeBleibtGanz) {
    Signalweg* weg = Oeffnen();
    ASSERT_NE(weg, nullptr);
    ASSERT_FALSE(StartKlicken(*fenster).gezeigt);
    for (const QSize groesse : {QSize(420, 320), QSize(625, 640), QSize(900, 640)}) {
        SCOPED_TRACE(groesse.width());
        weg->resize(groesse);
        ASSERT_EQ(weg->size(), groesse);
        const QImage bild = weg->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal dpr = bild.devicePixelRatio();
        // Below the contacts' columns: the row under the last letter's box and lower.
        const QRectF letzter = weg->Schild(Signalweg::Reflektor, 25);
        const int oben = int((letzter.bottom() + letzter.height()) * dpr);
        int rand = 0;
        int unten = 0;
        int hin = 0;
        int rueck = 0;
        for (int y = oben; y < bild.height(); ++y) {
            for (int x = 0; x < bild.width(); ++x) {
                const QColor c = bild.pixelColor(x, y);
                const bool tinte = qGray(c.rgb()) < 160;
                rand += tinte && x >= bild.width() - 3 * dpr;
                unten += tinte && y >= bild.height() - dpr;
                hin += Nah(c, Signalweg::Farbe(Signalweg::Hin));
                rueck += Nah(c, Signalweg::Farbe(Signalweg::Rueck));
            }
        }
        EXPECT_EQ(rand, 0);
        EXPECT_EQ(unten, 0);
        EXPECT_GT(hin, 0);
        EXPECT_GT(rueck, 0);
    }
}
