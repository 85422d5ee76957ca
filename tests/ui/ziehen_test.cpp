// Text dragged out of the display with the real pointer of an X server, as a user drags it:
// the drag ends with the button's release, and the window answers keys, clicks and its
// message boxes afterwards.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

#include "fenster_hilfe.h"

namespace {

// Qt's warnings while a test runs; a drag started while another runs leaves one.
QStringList Warnungen;

void Mitschreiben(QtMsgType typ, const QMessageLogContext&, const QString& text) {
    if (typ != QtDebugMsg) {
        Warnungen << text;
    }
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

QString Punkt(const QPoint& p) {
    return QStringLiteral("%1 %2").arg(p.x()).arg(p.y());
}

QPoint Mitte(QWidget* w) {
    return w->mapToGlobal(w->rect().center());
}

// Where the character at `stelle` of the display's text stands on the screen.
QPoint ImText(QPlainTextEdit* feld, int stelle) {
    QTextCursor c(feld->document());
    c.setPosition(stelle);
    const QRect r = feld->cursorRect(c);
    return feld->viewport()->mapToGlobal(QPoint(r.right() + 3, r.center().y()));
}

class Ziehen : public ::testing::Test {
protected:
    void SetUp() override {
        Warnungen.clear();
        qInstallMessageHandler(Mitschreiben);
        // A window that never gets out of a drag or a message box would keep the test
        // waiting beneath it: after this long, the test program ends with the failure.
        wachhund.setSingleShot(true);
        QObject::connect(&wachhund, &QTimer::timeout, [] {
            std::fprintf(stderr, "The window still hangs after 90 s.\n");
            std::_Exit(1);
        });
        wachhund.start(90000);
        // A message box that shows is answered with Return, pressed on the X server once the
        // box is there, however long a loaded machine takes to show it. This runs in the box's
        // own event loop, beneath which the test waits.
        QObject::connect(&kastenwache, &QTimer::timeout, [this] {
            QWidget* box = QApplication::activeModalWidget();
            if (box && box->isVisible() && box != beantwortet) {
                beantwortet = box;
                ++kaesten;
                QProcess::startDetached(QStringLiteral("xdotool"),
                                        {QStringLiteral("sleep"), QStringLiteral("0.2"),
                                         QStringLiteral("key"), QStringLiteral("Return")});
            }
        });
        kastenwache.start(50);
        fenster = std::make_unique<TEM>();
        fenster->move(40, 40);
        fenster->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
        fenster->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
        anzeige = Control<QPlainTextEdit>(*fenster, "RotorAnzeige");
    }

    void TearDown() override {
        kastenwache.stop();
        wachhund.stop();
        qInstallMessageHandler(nullptr);
    }

    // Runs xdotool once for each string of commands, in turn, while the window goes on
    // answering the X server. A drag holds the next run back until it ends, so the whole drag
    // goes in one string.
    void Zeiger(const QStringList& befehle) {
        for (const QString& befehl : befehle) {
            QProcess xdotool;
            xdotool.setProcessChannelMode(QProcess::ForwardedChannels);
            xdotool.start(QStringLiteral("xdotool"), befehl.split(QLatin1Char(' ')));
            ASSERT_TRUE(xdotool.waitForStarted()) << "xdotool is missing";
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 60000));
            EXPECT_EQ(xdotool.exitCode(), 0) << befehl.toStdString();
        }
        // What the server sent last is handled.
        QTest::qWait(300);
    }

    // Without a window manager no window gets the keyboard back when a message box closes;
    // this gives it to the window as a window manager would.
    QString Fokus() { return QStringLiteral("windowfocus --sync %1").arg(fenster->winId()); }

    // Whether `bedingung` comes true while the window goes on with what it was sent.
    static bool Bald(const std::function<bool()>& bedingung) {
        return QTest::qWaitFor(bedingung, 20000);
    }

    QString Klick(const char* control) {
        return QStringLiteral("mousemove ") + Punkt(Mitte(Control(*fenster, control))) +
               QStringLiteral(" click 1 sleep 0.3");
    }

    bool Laeuft() { return Control(*fenster, "Ende")->isEnabled(); }

    QTimer wachhund;
    QTimer kastenwache;
    QPointer<QWidget> beantwortet;
    int kaesten = 0;
    std::unique_ptr<TEM> fenster;
    QPlainTextEdit* anzeige = nullptr;
};

// A word of the display dragged onto the Start picture, and Start clicked while a failed
// set-up's message box is about to open: the box closes with Return.
TEST_F(Ziehen, MessageBoxAfterADragOntoStartCloses) {
    Zeiger({Klick("Start"), Klick("Ende")});
    ASSERT_FALSE(Laeuft());
    const QPoint wort =
        ImText(anzeige, int(anzeige->toPlainText().indexOf(QLatin1String("Rotor"))));
    const QString start = Punkt(Mitte(Control(*fenster, "Start")));
    Zeiger({Klick("Ringe"), QStringLiteral("key End BackSpace BackSpace BackSpace sleep 0.3"),
            QStringLiteral("mousemove ") + Punkt(wort) +
                QStringLiteral(" click --repeat 2 --delay 80 1 sleep 0.8"),
            QStringLiteral("mousedown 1 sleep 0.1 mousemove ") + start +
                QStringLiteral(" sleep 0.2 mouseup 1 sleep 0.02 click 1 sleep 0.5")});
    EXPECT_TRUE(Bald([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(kaesten, 1);
    EXPECT_EQ(Text(*fenster, "Ringe"), "");
    EXPECT_FALSE(Laeuft());

    // The window takes its settings, starts, and keys a letter.
    Zeiger({Fokus(), Klick("Ringe"), QStringLiteral("type aaa"), Klick("Start"),
            QStringLiteral("type h")});
    EXPECT_TRUE(Bald([&] { return Text(*fenster, "Eingabe") == "H"; }))
        << Text(*fenster, "Eingabe").toStdString();
    EXPECT_TRUE(Laeuft());
    EXPECT_EQ(Text(*fenster, "Ausgabe").size(), 1);
    EXPECT_FALSE(Warnungen.join(QLatin1Char('\n')).contains(QLatin1String("QDragManager")))
        << Warnungen.join(QLatin1Char('\n')).toStdString();
}

// The display's top row dragged upward out of it a pixel at a time and dropped on Eingabe:
// its letters are keyed, and keys and clicks work afterwards as before.
TEST_F(Ziehen, KeysAndClicksWorkAfterADropOnEingabe) {
    Zeiger({Klick("Start")});
    ASSERT_TRUE(Laeuft());
    const QPoint zeile = ImText(anzeige, 2);
    const int darueber = anzeige->mapToGlobal(QPoint(0, 0)).y() - 5;
    QString ziehen = QStringLiteral("mousemove ") + Punkt(zeile) +
                     QStringLiteral(" click --repeat 3 --delay 80 1 sleep 0.8 mousedown 1");
    for (int y = zeile.y() - 1; y >= darueber; --y) {
        ziehen += QStringLiteral(" mousemove %1 %2 sleep 0.005").arg(zeile.x()).arg(y);
    }
    ziehen += QStringLiteral(" mousemove ") + Punkt(Mitte(Control(*fenster, "Eingabe"))) +
              QStringLiteral(" sleep 0.2 mouseup 1 sleep 0.5");
    Zeiger({ziehen, QStringLiteral("type q"), Klick("Button23"),
            QStringLiteral("key Escape sleep 0.3")});
    EXPECT_TRUE(Bald([&] { return !Laeuft(); })) << "Escape did not stop the machine";
    EXPECT_EQ(Text(*fenster, "Eingabe"), "ABCDEFGHIJKLMNOPQRSTUVWXYZQW");
    EXPECT_EQ(Text(*fenster, "Ausgabe").size(), 28);

    // A failed Start's message box closes with Return.
    Zeiger({Klick("Grund"), QStringLiteral("key End BackSpace sleep 0.2"), Klick("Start")});
    EXPECT_TRUE(Bald([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(kaesten, 1);
    EXPECT_FALSE(Laeuft());
}

} // namespace
