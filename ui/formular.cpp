#include "formular.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWindow>

#include "anwendung.h"
#include "zeichensatz.h"

Formular::Formular(QWidget* parent) : QWidget(parent) {}

QObject* Formular::FindComponent(const QString& name) const {
    return findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
}

void Formular::TastenVerfolgen(QWidget* control, TastenHandler handler) {
    control->installEventFilter(this);
    if (handler) {
        m_handler.insert(control, std::move(handler));
    }
}

bool Formular::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle()) {
        // A window manager that frames windows has mostly done so, and told the toolkit, by
        // the time the window is shown on the screen.
        if (event->type() == QEvent::Expose) {
            windowHandle()->removeEventFilter(this);
            if (frameGeometry() != geometry()) {
                Zentrieren();
            }
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress && !m_weiterreichen) {
        return TasteVerteilen(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}

bool Formular::Abbrechen(QWidget* control, const QKeyEvent* event) {
    const auto mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // A multi-line field keeps Escape for itself.
    if (event->key() != Qt::Key_Escape || mods != Qt::NoModifier ||
        qobject_cast<QPlainTextEdit*>(control) || !m_cancel || !m_cancel->isEnabled()) {
        return false;
    }
    m_cancel->click();
    return true;
}

bool Formular::TasteVerteilen(QWidget* control, QKeyEvent* event) {
    if (Abbrechen(control, event)) {
        return true;
    }
    const char getippt = Zeichensatz::TastenZeichen(*event);
    if (getippt == 0) {
        // A shortcut's letter reaches neither a handler nor the control's text.
        return Zeichensatz::Kuerzel(*event);
    }
    char key = getippt;
    bool abgebrochen = true;
    Anwendung::Behandeln([&] {
        // The window's own handler sees what is typed into a control only with key preview.
        if ((m_keyPreview || control == this) && m_onKeyPress) {
            m_onKeyPress(this, key);
        }
        const auto eigener = m_handler.constFind(control);
        if (key != 0 && eigener != m_handler.cend()) {
            (*eigener)(control, key);
        }
        abgebrochen = false;
    });
    if (abgebrochen || key == 0) {
        return true;
    }
    if (key != getippt) {
        QKeyEvent ersatz(QEvent::KeyPress, event->key(), event->modifiers(),
                         QString(Zeichensatz::AusCp1252(key)), event->isAutoRepeat(),
                         event->count());
        m_weiterreichen = true;
        QCoreApplication::sendEvent(control, &ersatz);
        m_weiterreichen = false;
        return true;
    }
    return false;
}

void Formular::keyPressEvent(QKeyEvent* event) {
    // Keys reach the window itself only when no control holds the focus; keys that a
    // control passed on were routed already.
    QWidget* fokus = focusWidget();
    const bool selbst = !fokus || fokus == this;
    if (!selbst || m_weiterreichen || !TasteVerteilen(this, event)) {
        QWidget::keyPressEvent(event);
    }
}

void Formular::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_gezeigt) {
        return;
    }
    m_gezeigt = true;
    if (m_zentriert) {
        Zentrieren();
        // Under X11 the frame is known only once the window manager has framed the window:
        // then the window is centred once more.
        if (frameGeometry() == geometry()) {
            windowHandle()->installEventFilter(this);
        }
    }
    // The first activation puts the focus into the first control in tab order, with its
    // text selected as if reached by Tab.
    if (!focusWidget() && focusNextPrevChild(true)) {
        if (auto* feld = qobject_cast<QLineEdit*>(focusWidget())) {
            feld->selectAll();
        }
    }
}

bool Formular::focusNextPrevChild(bool next) {
    // A control that is disabled while it holds the focus asks to pass it on along the tab
    // order; the window keeps it itself instead, until the user moves it to a control. It
    // would otherwise land on a radio item, where an arrow key changes the choice unseen.
    QWidget* fokus = focusWidget();
    if (fokus && fokus != this && !fokus->isEnabled()) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void Formular::Zentrieren() {
    QRect rahmen = frameGeometry();
    rahmen.moveCenter(screen()->availableGeometry().center());
    move(rahmen.topLeft());
}
