#include "eingabezeilezugang.h"

#include <QFontMetricsF>
#include <QLineEdit>

EingabezeileZugang::EingabezeileZugang(QLineEdit* zeile)
    : QAccessibleWidget(zeile, QAccessible::EditableText) {}

QAccessibleInterface* EingabezeileZugang::Fabrik(const QString&, QObject* objekt) {
    // Any class derived from QLineEdit: a factory is asked for the object's own class first.
    auto* zeile = qobject_cast<QLineEdit*>(objekt);
    if (zeile && zeile->echoMode() == QLineEdit::Normal) {
        return new EingabezeileZugang(zeile);
    }
    return nullptr;
}

QString EingabezeileZugang::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return Zeile()->text();
    }
    const QString text = QAccessibleWidget::text(t);
    // As with Qt's interface, the hint in an empty field describes a field without a
    // description.
    if (t == QAccessible::Description && text.isEmpty()) {
        return Zeile()->placeholderText();
    }
    return text;
}

void EingabezeileZugang::setText(QAccessible::Text t, const QString& text) {
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    replaceText(0, characterCount(), text);
}

QAccessible::State EingabezeileZugang::state() const {
    QAccessible::State zustand = QAccessibleWidget::state();
    if (Zeile()->isReadOnly()) {
        zustand.readOnly = true;
    } else {
        zustand.editable = true;
    }
    zustand.selectableText = true;
    return zustand;
}

void* EingabezeileZugang::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (t == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

void EingabezeileZugang::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && Zeile()->hasSelectedText()) {
        *startOffset = Zeile()->selectionStart();
        *endOffset = Zeile()->selectionEnd();
    }
}

int EingabezeileZugang::selectionCount() const {
    return Zeile()->hasSelectedText() ? 1 : 0;
}

void EingabezeileZugang::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void EingabezeileZugang::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        Zeile()->deselect();
    }
}

void EingabezeileZugang::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        Zeile()->setSelection(startOffset, endOffset - startOffset);
    }
}

int EingabezeileZugang::cursorPosition() const {
    return Zeile()->cursorPosition();
}

void EingabezeileZugang::setCursorPosition(int position) {
    Zeile()->setCursorPosition(position);
}

QString EingabezeileZugang::text(int startOffset, int endOffset) const {
    if (startOffset > endOffset) {
        return QString();
    }
    return Zeile()->text().mid(startOffset, endOffset - startOffset);
}

int EingabezeileZugang::characterCount() const {
    return int(Zeile()->text().size());
}

QRect EingabezeileZugang::characterRect(int offset) const {
    const QRect rechteck = ZeichenRechteck(offset);
    if (rechteck.isEmpty()) {
        return QRect();
    }
    return rechteck.translated(Zeile()->mapToGlobal(QPoint(0, 0)));
}

int EingabezeileZugang::offsetAtPoint(const QPoint& point) const {
    const QPoint stelle = Zeile()->mapFromGlobal(point);
    for (int i = 0; i < characterCount(); ++i) {
        if (ZeichenRechteck(i).contains(stelle)) {
            return i;
        }
    }
    return -1;
}

void EingabezeileZugang::scrollToSubstring(int startIndex, int endIndex) {
    Zeile()->setCursorPosition(endIndex);
    Zeile()->setCursorPosition(startIndex);
}

void EingabezeileZugang::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void EingabezeileZugang::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void EingabezeileZugang::replaceText(int startOffset, int endOffset, const QString& text) {
    if (Zeile()->isReadOnly()) {
        return;
    }
    Zeile()->setSelection(startOffset, endOffset - startOffset);
    Zeile()->insert(text);
}

QLineEdit* EingabezeileZugang::Zeile() const {
    return static_cast<QLineEdit*>(widget());
}

QRect EingabezeileZugang::ZeichenRechteck(int i) const {
    const QString text = Zeile()->text();
    if (i < 0 || i >= text.size()) {
        return QRect();
    }
    // Measured from the caret, which the field places itself, scrolled or not; the rectangle
    // around it reaches 5 pixels to its left.
    const QFontMetricsF masse(Zeile()->font());
    const QRect um = Zeile()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const qreal caretX = um.x() + 5 - masse.horizontalAdvance(text.left(Zeile()->cursorPosition()));
    const auto links = [&](int position) {
        return caretX + masse.horizontalAdvance(text.left(position));
    };
    return QRectF(QPointF(links(i), um.y()), QPointF(links(i + 1), um.bottom())).toAlignedRect();
}
