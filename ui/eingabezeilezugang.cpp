#include "eingabezeilezugang.h"

#include <QFontMetricsF>
#include <QLineEdit>

EingabezeileZugang::EingabezeileZugang(QLineEdit* zeile) : EinzeilenZugang(zeile) {}

QAccessibleInterface* EingabezeileZugang::Fabrik(const QString&, QObject* objekt) {
    // Any class derived from QLineEdit: a factory is asked for the object's own class first.
    auto* zeile = qobject_cast<QLineEdit*>(objekt);
    if (zeile && zeile->echoMode() == QLineEdit::Normal) {
        return new EingabezeileZugang(zeile);
    }
    return nullptr;
}

QString EingabezeileZugang::text(QAccessible::Text t) const {
    const QString text = EinzeilenZugang::text(t);
    // As with Qt's interface, the hint in an empty field describes a field without a
    // description.
    if (t == QAccessible::Description && text.isEmpty()) {
        return Zeile()->placeholderText();
    }
    return text;
}

void EingabezeileZugang::setText(QAccessible::Text t, const QString& text) {
    if (t != QAccessible::Value) {
        EinzeilenZugang::setText(t, text);
        return;
    }
    replaceText(0, characterCount(), text);
}

void* EingabezeileZugang::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return EinzeilenZugang::interface_cast(t);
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

QString EingabezeileZugang::Inhalt() const {
    return Zeile()->text();
}

bool EingabezeileZugang::NurLesen() const {
    return Zeile()->isReadOnly();
}

int EingabezeileZugang::Schreibmarke() const {
    return Zeile()->cursorPosition();
}

void EingabezeileZugang::SchreibmarkeSetzen(int position) {
    Zeile()->setCursorPosition(position);
}

void EingabezeileZugang::Auswahl(int* anfang, int* ende) const {
    *anfang = *ende = 0;
    if (Zeile()->hasSelectedText()) {
        *anfang = Zeile()->selectionStart();
        *ende = Zeile()->selectionEnd();
    }
}

void EingabezeileZugang::Waehlen(int anfang, int laenge) {
    Zeile()->setSelection(anfang, laenge);
}

void EingabezeileZugang::AuswahlAufheben() {
    Zeile()->deselect();
}

QRect EingabezeileZugang::Zeichen(int i) const {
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

int EingabezeileZugang::StelleBei(const QPoint& punkt) const {
    for (int i = 0; i < characterCount(); ++i) {
        if (Zeichen(i).contains(punkt)) {
            return i;
        }
    }
    return -1;
}

QLineEdit* EingabezeileZugang::Zeile() const {
    return static_cast<QLineEdit*>(widget());
}
