#include "notizfeld.h"

Notizfeld::Notizfeld(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUndoRedoEnabled(false);
}

void Notizfeld::Leeren() { clear(); }

void Notizfeld::ZeileAnhaengen(const QString& zeile) { appendPlainText(zeile); }

bool Notizfeld::focusNextPrevChild(bool) { return false; }
