/*
 * Answers a screen reader's questions and commands for one Einstellfeld by passing them to the
 * widget itself. No text, caret or selection is kept here, so each answer reflects the field at
 * the time of the call. The pieces around an offset come from EinzeilenText, which calls back into
 * the range form of text() and characterCount(). Changes to the field's value meet in
 * replaceText(), where the read-only check stands.
 */
#include "einstellfeldzugang.h"

#include "einstellfeld.h"

EinstellfeldZugang::EinstellfeldZugang(Einstellfeld* feld)
    : QAccessibleWidget(feld, QAccessible::EditableText) {}

QAccessibleInterface* EinstellfeldZugang::Fabrik(const QString& klasse, QObject* objekt) {
    if (klasse == QLatin1String("Einstellfeld")) {
        if (auto* feld = qobject_cast<Einstellfeld*>(objekt)) {
            return new EinstellfeldZugang(feld);
        }
    }
    // A null result lets the toolkit go on to its other factories.
    return nullptr;
}

QString EinstellfeldZugang::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return Feld()->text();
    }
    return QAccessibleWidget::text(t);
}

void EinstellfeldZugang::setText(QAccessible::Text t, const QString& text) {
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    replaceText(0, characterCount(), text);
}

QAccessible::State EinstellfeldZugang::state() const {
    QAccessible::State zustand = QAccessibleWidget::state();
    if (Feld()->isReadOnly()) {
        zustand.readOnly = true;
    } else {
        zustand.editable = true;
    }
    zustand.selectableText = true;
    return zustand;
}

void* EinstellfeldZugang::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) {
        // With several base classes each interface lies at its own address inside the object. The
        // caller turns the void pointer straight back into that interface, so a plain `this` would
        // point at the wrong part.
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (t == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

void EinstellfeldZugang::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && Feld()->hasSelectedText()) {
        *startOffset = Feld()->selectionStart();
        *endOffset = Feld()->selectionEnd();
    }
}

int EinstellfeldZugang::selectionCount() const {
    return Feld()->hasSelectedText() ? 1 : 0;
}

// The field holds a single selection, so adding one replaces what was selected.
void EinstellfeldZugang::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void EinstellfeldZugang::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        Feld()->deselect();
    }
}

void EinstellfeldZugang::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        // The widget wants a start and a length, not an end: offsets 2 and 5 become start 2,
        // length 3.
        Feld()->setSelection(startOffset, endOffset - startOffset);
    }
}

int EinstellfeldZugang::cursorPosition() const {
    return Feld()->cursorPosition();
}

void EinstellfeldZugang::setCursorPosition(int position) {
    Feld()->setCursorPosition(position);
}

QString EinstellfeldZugang::text(int startOffset, int endOffset) const {
    // mid() takes a negative length as "up to the end": without this check, offsets 3 and 2 would
    // give all text from 3 on.
    if (startOffset > endOffset) {
        return QString();
    }
    return Feld()->text().mid(startOffset, endOffset - startOffset);
}

int EinstellfeldZugang::characterCount() const {
    return int(Feld()->text().size());
}

QRect EinstellfeldZugang::characterRect(int offset) const {
    const QRect rechteck = Feld()->ZeichenRechteck(offset);
    if (rechteck.isEmpty()) {
        return QRect();
    }
    // The field reckons in its own coordinates, accessibility in those of the screen.
    return rechteck.translated(Feld()->mapToGlobal(QPoint(0, 0)));
}

int EinstellfeldZugang::offsetAtPoint(const QPoint& point) const {
    const QPoint stelle = Feld()->mapFromGlobal(point);
    for (int i = 0; i < characterCount(); ++i) {
        if (Feld()->ZeichenRechteck(i).contains(stelle)) {
            return i;
        }
    }
    return -1;
}

void EinstellfeldZugang::scrollToSubstring(int startIndex, int endIndex) {
    Feld()->setCursorPosition(endIndex);
    // The second call decides where the caret stays: at the start of the piece.
    Feld()->setCursorPosition(startIndex);
}

void EinstellfeldZugang::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void EinstellfeldZugang::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void EinstellfeldZugang::replaceText(int startOffset, int endOffset, const QString& text) {
    // Read-only stops the user's typing but not insert() called from code, so it must be checked
    // here.
    if (Feld()->isReadOnly()) {
        return;
    }
    // insert() replaces what is selected: in "ABCD", offsets 1 and 3 with "X" give "AXD". Equal
    // offsets only place the caret, and an empty text only deletes.
    Feld()->setSelection(startOffset, endOffset - startOffset);
    Feld()->insert(text);
}

Einstellfeld* EinstellfeldZugang::Feld() const {
    return static_cast<Einstellfeld*>(widget());
}
