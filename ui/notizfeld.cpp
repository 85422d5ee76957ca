#include "notizfeld.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

Notizfeld::Notizfeld(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUndoRedoEnabled(false);
}

bool Notizfeld::focusNextPrevChild(bool) {
    return false;
}

void Notizfeld::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    if (!actions().isEmpty()) {
        menu->addSeparator();
        menu->addActions(actions());
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void Notizfeld::keyPressEvent(QKeyEvent* event) {
    QPlainTextEdit::keyPressEvent(event);
    // Passed on to the window, these would move the focus or stop the machine.
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        break;
    default:
        break;
    }
}

void Notizfeld::mouseMoveEvent(QMouseEvent* event) {
    const bool gehalten = QGuiApplication::mouseButtons() & Qt::LeftButton;
    QPlainTextEdit::mouseMoveEvent(event);
    // The move may have dragged the selection out of the field, and the drag's own event loop
    // took the button's release: the field would never hear of it, keep its scrolling timer,
    // and start one drag after another from the timer's made-up moves, so that a message box
    // opened meanwhile could never be closed. Tell the field of the release.
    if (gehalten && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        Losgelassen(*event);
    }
}

void Notizfeld::Losgelassen(const QMouseEvent& bewegung) {
    // A release where a drag could have started is taken as a click into the selection, which
    // clears it; after a drag the selection stays as it was.
    const QTextCursor auswahl = textCursor();
    QMouseEvent los(QEvent::MouseButtonRelease, bewegung.position(), bewegung.scenePosition(),
                    bewegung.globalPosition(), Qt::LeftButton, QGuiApplication::mouseButtons(),
                    bewegung.modifiers());
    mouseReleaseEvent(&los);
    setTextCursor(auswahl);
}
