#include "platz.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>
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

void Setzen(QWidget* fenster, QWidget* haupt, int schmalst) {
    QScreen* schirm = haupt->screen() ? haupt->screen() : QGuiApplication::primaryScreen();
    if (!schirm) {
        return;
    }
    const QRect frei = schirm->availableGeometry();
    QRect belegt = haupt->frameGeometry();
    // Until the window manager has framed the window its frame is not known: taken as the
    // main window's.
    const bool gerahmt = fenster->frameGeometry() != fenster->geometry();
    const QSize rahmen =
        gerahmt ? fenster->frameGeometry().size() - fenster->size() : belegt.size() - haupt->size();
    const QSize innen = fenster->size().boundedTo(frei.size() - rahmen);
    if (innen != fenster->size()) {
        fenster->resize(innen.expandedTo(fenster->minimumSize()));
    }
    const QSize aussen = fenster->size() + rahmen;
    // The dialog's own smallest size hint squeezes its contents unreadably; the caller's
    // floor keeps it usable.
    const QSize kleinst = (fenster->minimumSizeHint().expandedTo(fenster->minimumSize()) + rahmen)
                              .expandedTo(QSize(schmalst + rahmen.width(), 0))
                              .boundedTo(aussen);
    // A pixel of room between the main window and the screen's edge or the window beside it:
    // a window manager may draw the main window's frame a pixel larger than it told at first.
    constexpr int Luft = 1;
    const int rechts = frei.right() - belegt.right() - Luft;
    const int links = belegt.left() - frei.left() - Luft;
    const int unten = frei.bottom() - belegt.bottom();
    const int oben = belegt.top() - frei.top();
    // Beside the main window, at its width or as much of it as there is room for.
    const auto seitlich = [&](int platz, bool rechtsDavon) {
        const int breite = qMin(platz, aussen.width());
        const int x = rechtsDavon ? belegt.right() + 1 + Luft : belegt.left() - Luft - breite;
        return QRect(QPoint(x, belegt.top()), QSize(breite, aussen.height()));
    };
    const auto hoch = [&](int platz) {
        return QSize(aussen.width(), qBound(kleinst.height(), platz, aussen.height()));
    };
    QRect bester;
    // The side with the more room first; a side narrower than the floor is no place.
    const bool rechtsZuerst = rechts >= links;
    for (const bool r : {rechtsZuerst, !rechtsZuerst}) {
        const int platz = r ? rechts : links;
        if (bester.isNull() && platz >= kleinst.width()) {
            bester = Hinein(seitlich(platz, r), frei);
        }
    }
    // Where neither side has room but the screen has for both, the main window moves over.
    if (bester.isNull() && rechts + links >= kleinst.width()) {
        const int breite = qMin(rechts + links, aussen.width());
        const int weg = rechtsZuerst ? rechts - breite : breite - links;
        belegt.translate(weg, 0);
        // To where its frame is taken to be, not on from pos(): a move asked for before may
        // already stand in pos() but not yet in the frame, and the two would add up.
        haupt->move(belegt.topLeft());
        bester = Hinein(seitlich(breite, rechtsZuerst), frei);
    }
    if (bester.isNull()) {
        // Below or above, made lower where the room asks for it; else the place that, moved
        // onto the screen, covers the least of the main window.
        const std::array<QRect, 2> orte = {
            QRect(QPoint(belegt.left(), belegt.bottom() + 1), hoch(unten)),
            QRect(QPoint(belegt.left(), belegt.top() - hoch(oben).height()), hoch(oben)),
        };
        qint64 wenigste = -1;
        for (const QRect& ort : orte) {
            const QRect drin = Hinein(ort, frei);
            const qint64 verdeckt = Flaeche(drin & belegt);
            if (wenigste < 0 || verdeckt < wenigste) {
                wenigste = verdeckt;
                bester = drin;
            }
        }
    }
    fenster->resize(bester.size() - rahmen);
    fenster->move(bester.topLeft());
}

// Places the window once more when it is first on the screen: a window manager that frames
// windows has then mostly done so, and told the toolkit.
class Nachsetzen : public QObject {
public:
    Nachsetzen(QWidget* fenster, QWidget* haupt, int schmalst)
        : QObject(fenster), m_fenster(fenster), m_haupt(haupt), m_schmalst(schmalst),
          m_rahmen(haupt->frameGeometry().size() - haupt->size()) {
        fenster->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && m_fenster && m_haupt) {
            watched->removeEventFilter(this);
            const QSize rahmen = m_fenster->frameGeometry().size() - m_fenster->size();
            if (rahmen != m_rahmen) {
                Setzen(m_fenster, m_haupt, m_schmalst);
            }
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> m_fenster;
    QPointer<QWidget> m_haupt;
    int m_schmalst;
    QSize m_rahmen;
};

} // namespace

void Daneben(QWidget* fenster, QWidget* haupt, int schmalst) {
    Setzen(fenster, haupt, schmalst);
    fenster->winId();
    new Nachsetzen(fenster, haupt, schmalst);
}
