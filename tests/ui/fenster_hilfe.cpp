/*
 * Drives the window as a person would, with keys, clicks, pastes and context menu requests, and
 * reads the fields back. Actions that may open a modal box run inside MitMeldung, whose timer
 * answers the box while the action is still blocked. Key input depends on activation and focus, so
 * OffenesFenster waits until the window is active and StartKlicken activates it again. Einfuegen
 * goes through the clipboard and leaves its text there.
 */
#include "fenster_hilfe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

Meldungsbox MitMeldung(const std::function<void()>& aktion) {
    Meldungsbox gesehen;
    QTimer wache;
    wache.setInterval(5);
    // If several boxes follow one another, each is closed in turn; title, text and icon are then
    // those of the last, while the button list collects them all.
    QObject::connect(&wache, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            return;
        }
        gesehen.gezeigt = true;
        gesehen.titel = box->windowTitle();
        gesehen.text = box->text();
        gesehen.symbol = box->icon();
        for (QAbstractButton* b : box->buttons()) {
            gesehen.knoepfe << b->text();
        }
        box->buttons().constFirst()->click();
    });
    wache.start();
    aktion();
    wache.stop();
    return gesehen;
}

std::unique_ptr<TEM> OffenesFenster() {
    auto fenster = std::make_unique<TEM>();
    fenster->show();
    QApplication::setActiveWindow(fenster.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    return fenster;
}

void Zeichen(QWidget* ziel, QChar c) {
    // keyClick takes a plain char, so a character such as 'ä' (0xE4) is sent as the event's text
    // under Key_unknown.
    if (c.unicode() < 0x80) {
        QTest::keyClick(ziel, c.toLatin1());
    } else {
        QTest::sendKeyEvent(QTest::Click, ziel, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void Tippen(QWidget& fenster, const QString& text) {
    for (const QChar c : text) {
        QWidget* ziel = QApplication::focusWidget();
        Zeichen(ziel ? ziel : &fenster, c);
    }
}

Meldungsbox StartKlicken(QWidget& fenster) {
    const Meldungsbox box =
        MitMeldung([&] { QTest::mouseClick(Control(fenster, "Start"), Qt::LeftButton); });
    // The offscreen platform does not give the activation back when the box closes.
    QApplication::setActiveWindow(&fenster);
    return box;
}

void Einfuegen(QWidget& fenster, const char* feld, const QString& text) {
    auto* edit = Control<QLineEdit>(fenster, feld);
    QApplication::clipboard()->setText(text);
    // Selecting everything makes the paste replace the old text; an empty `text` therefore clears
    // the field.
    edit->selectAll();
    edit->paste();
}

QString Text(QWidget& fenster, const char* name) {
    return Control(fenster, name)->property("text").toString();
}

QMenu* KontextmenueOeffnen(QWidget* control) {
    // A multi-line field takes mouse events on its viewport.
    auto* flaeche = qobject_cast<QPlainTextEdit*>(control);
    QWidget* ziel = flaeche ? flaeche->viewport() : control;
    const QPoint stelle = ziel->rect().center();
    QContextMenuEvent klick(QContextMenuEvent::Mouse, stelle, ziel->mapToGlobal(stelle));
    QApplication::sendEvent(ziel, &klick);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}
