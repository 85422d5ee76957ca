/*
 * Answers accessibility queries about a Textzeile by forwarding them to the widget, keeping no
 * copy of text, cursor or selection. Qt obtains the object through the factory and reaches the
 * text functions through interface_cast(). Character geometry comes from private functions of the
 * widget, which names this class a friend.
 */
#include "textzeilezugang.h"

#include "textzeile.h"

TextzeileZugang::TextzeileZugang(Textzeile* zeile)
    : QAccessibleWidget(zeile, QAccessible::EditableText) {}

// Qt asks for each class name up the inheritance chain, so a derived widget arrives here under its
// base's name too. Null leaves the object to other factories.
QAccessibleInterface* TextzeileZugang::Fabrik(const QString& klasse, QObject* objekt) {
    if (klasse == QLatin1String("Textzeile")) {
        if (auto* zeile = qobject_cast<Textzeile*>(objekt)) {
            return new TextzeileZugang(zeile);
        }
    }
    return nullptr;
}

QString TextzeileZugang::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return Zeile()->text();
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State TextzeileZugang::state() const {
    QAccessible::State zustand = QAccessibleWidget::state();
    zustand.readOnly = true;
    zustand.selectableText = true;
    return zustand;
}

void* TextzeileZugang::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) {
        // The cast must happen before the conversion to void*, since the caller reads the pointer
        // as this base, whose address may differ from `this`.
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

void TextzeileZugang::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0) {
        *startOffset = int(Zeile()->selectionStart());
        *endOffset = *startOffset + int(Zeile()->selectionLength());
    }
}

int TextzeileZugang::selectionCount() const {
    return Zeile()->hasSelectedText() ? 1 : 0;
}

void TextzeileZugang::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void TextzeileZugang::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        // Relies on setCursorPosition() clearing the selection even when the position is
        // unchanged.
        Zeile()->setCursorPosition(Zeile()->cursorPosition());
    }
}

void TextzeileZugang::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        Zeile()->setSelection(startOffset, endOffset - startOffset);
    }
}

int TextzeileZugang::cursorPosition() const {
    return int(Zeile()->cursorPosition());
}

void TextzeileZugang::setCursorPosition(int position) {
    Zeile()->setCursorPosition(position);
}

QString TextzeileZugang::text(int startOffset, int endOffset) const {
    // Offsets 5 and 4 would otherwise give length -1, which mid() takes as "up to the end".
    if (startOffset > endOffset) {
        return QString();
    }
    return Zeile()->text().mid(startOffset, endOffset - startOffset);
}

int TextzeileZugang::characterCount() const {
    return int(Zeile()->text().size());
}

QRect TextzeileZugang::characterRect(int offset) const {
    const QRect rechteck = Zeile()->ZeichenRechteck(offset).toAlignedRect();
    if (rechteck.isEmpty()) {
        return QRect();
    }
    return rechteck.translated(Zeile()->mapToGlobal(QPoint(0, 0)));
}

int TextzeileZugang::offsetAtPoint(const QPoint& point) const {
    return int(Zeile()->PositionBei(Zeile()->mapFromGlobal(point).x()));
}

void TextzeileZugang::scrollToSubstring(int startIndex, int endIndex) {
    // The start comes last, so the cursor finishes there.
    Zeile()->setCursorPosition(endIndex);
    Zeile()->setCursorPosition(startIndex);
}

Textzeile* TextzeileZugang::Zeile() const {
    // The constructor accepts only a Textzeile, so no checked cast is needed.
    return static_cast<Textzeile*>(widget());
}
