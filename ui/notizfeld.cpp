#include "notizfeld.h"

#include <QKeyEvent>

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
