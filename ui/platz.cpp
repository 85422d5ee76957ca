#include "platz.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <array>

namespace {

qint64 Flaeche(const QRect& r) {
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

// `r` moved, not resized, into `frei`; `r` fits.
QRect Hinein(QRect r, const QRect& frei) {
    r.moveLeft(qBound(frei.left(), r.left(), frei.right() + 1 - r.width()));
    r.moveTop(qBound(frei.top(), r.top(), frei.bottom() + 1 - r.height()));
    return r;
}

} // namespace

void Daneben(QWidget* fenster, const QWidget* haupt) {
    QScreen* schirm = haupt->screen() ? haupt->screen() : QGuiApplication::primaryScreen();
    if (!schirm) {
        return;
    }
    const QRect frei = schirm->availableGeometry();
    const QRect belegt = haupt->frameGeometry();
    // Before the window is first shown its frame is not known: taken as the main window's.
    const QSize rahmen = fenster->isVisible() ? fenster->frameGeometry().size() - fenster->size()
                                              : belegt.size() - haupt->size();
    const QSize innen = fenster->size().boundedTo(frei.size() - rahmen);
    if (innen != fenster->size()) {
        fenster->resize(innen.expandedTo(fenster->minimumSize()));
    }
    const QSize aussen = fenster->size() + rahmen;
    const QSize kleinst = fenster->minimumSizeHint().expandedTo(fenster->minimumSize()) + rahmen;
    // Beside the main window, narrowed down to its smallest size where the room there asks
    // for it; below or above it, made lower as far.
    const int rechts = frei.right() - belegt.right();
    const int links = belegt.left() - frei.left();
    const int unten = frei.bottom() - belegt.bottom();
    const int oben = belegt.top() - frei.top();
    const auto breit = [&](int platz) {
        return QSize(qBound(kleinst.width(), platz, aussen.width()), aussen.height());
    };
    const auto hoch = [&](int platz) {
        return QSize(aussen.width(), qBound(kleinst.height(), platz, aussen.height()));
    };
    const std::array<QRect, 4> orte = {
        QRect(QPoint(belegt.right() + 1, belegt.top()), breit(rechts)),
        QRect(QPoint(belegt.left() - breit(links).width(), belegt.top()), breit(links)),
        QRect(QPoint(belegt.left(), belegt.bottom() + 1), hoch(unten)),
        QRect(QPoint(belegt.left(), belegt.top() - hoch(oben).height()), hoch(oben)),
    };
    // The first place that is on the screen as it is, else the one that, moved onto the
    // screen, covers the least of the main window.
    QRect bester;
    qint64 wenigste = -1;
    for (const QRect& ort : orte) {
        const QRect drin = Hinein(ort, frei);
        if (drin == ort || drin.intersected(belegt).isEmpty()) {
            bester = drin;
            break;
        }
        const qint64 verdeckt = Flaeche(drin & belegt);
        if (wenigste < 0 || verdeckt < wenigste) {
            wenigste = verdeckt;
            bester = drin;
        }
    }
    fenster->resize(bester.size() - rahmen);
    fenster->move(bester.topLeft());
}
