// Where the picture and the key search open on a real X server of 1280x1024, with a window
// manager that frames them or without: wholly on the screen, beside the main window, not
// narrower than they can be read at.
#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "fenster_hilfe.h"

namespace {

// A window is on the screen once it is exposed; a window manager frames it soon after.
void Warten(QWidget* w) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QElapsedTimer uhr;
    uhr.start();
    while (w->frameGeometry() == w->geometry() && uhr.elapsed() < 2000) {
        QTest::qWait(50);
    }
    // The place worked out again with the real frame, and the window manager's answer.
    QTest::qWait(500);
}

QString Rechteck(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

TEST(Platz, PictureAndSearchOpenBesideTheMainWindowWhollyOnTheScreen) {
    struct Fall {
        Qt::Key taste;
        Qt::KeyboardModifiers mods;
        const char* name;
        int schmalst;
        int hoehe; // as it is made: the screen has room for it
    };
    const Fall faelle[] = {
        {Qt::Key_F2, Qt::NoModifier, "Signalweg", 420, 640},
        {Qt::Key_F, Qt::ControlModifier, "Suchdialog", 620, 620},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto fenster = std::make_unique<TEM>();
        fenster->show();
        Warten(fenster.get());
        // Without a window manager nobody hands the window the focus: the toolkit takes it.
        fenster->activateWindow();
        QApplication::setActiveWindow(fenster.get());
        const QRect frei = fenster->screen()->availableGeometry();
        ASSERT_EQ(frei.size(), QSize(1280, 1024));
        // The main window opens in the middle, leaving less room on either side than either
        // window needs.
        ASSERT_LT(frei.right() - fenster->frameGeometry().right(), f.schmalst);
        QTest::keyClick(fenster.get(), f.taste, f.mods);
        auto* neben = fenster->findChild<QWidget*>(QLatin1String(f.name));
        ASSERT_NE(neben, nullptr);
        Warten(neben);
        const QRect haupt = fenster->frameGeometry();
        const QRect rahmen = neben->frameGeometry();
        const std::string lage =
            qPrintable(Rechteck(haupt) + QStringLiteral(" / ") + Rechteck(rahmen));
        EXPECT_TRUE(frei.contains(haupt)) << lage;
        EXPECT_TRUE(frei.contains(rahmen)) << lage;
        EXPECT_FALSE(rahmen.intersects(haupt)) << lage;
        EXPECT_GE(neben->width(), f.schmalst) << lage;
        EXPECT_EQ(neben->height(), f.hoehe) << lage;
        neben->close();
    }
}

} // namespace
