/*
 * Flips a visibility flag on timer events that the owning field receives and hands to Takt;
 * repainting is left to the field.
 */
#include "blinker.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTimerEvent>

void Blinker::Neu(QObject* feld, bool blinken) {
    m_sichtbar = true;
    // One phase is half the flash time: 1000 ms gives 500 shown, 500 hidden.
    const int halb = QGuiApplication::styleHints()->cursorFlashTime() / 2;
    if (blinken && halb > 0) {
        m_takt.start(halb, feld);
    } else {
        m_takt.stop();
    }
}

void Blinker::Aus() {
    m_takt.stop();
    m_sichtbar = false;
}

bool Blinker::Takt(const QTimerEvent* event) {
    if (event->timerId() != m_takt.timerId()) {
        return false;
    }
    m_sichtbar = !m_sichtbar;
    return true;
}
