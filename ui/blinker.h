#pragma once

#include <QBasicTimer>

class QObject;
class QTimerEvent;

// A caret's blinking at the system's cursor flash time, for fields that draw their caret
// themselves. The field owns it, passes its timer events on and paints the caret while
// Sichtbar() holds.
class Blinker {
public:
    // The caret shows at once and, if `blinken`, blinks from now on through `feld`'s timer
    // events; a flash time of 0 keeps it steady.
    void Neu(QObject* feld, bool blinken);
    // The caret hides and stops blinking.
    void Aus();
    // Whether `event` was the blinker's own; the caret has then changed.
    bool Takt(const QTimerEvent* event);

    bool Sichtbar() const { return m_sichtbar; }

private:
    QBasicTimer m_takt;
    bool m_sichtbar = false;
};
