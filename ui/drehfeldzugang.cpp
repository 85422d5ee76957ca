#include "drehfeldzugang.h"

#include <QAbstractSpinBox>
#include <QLineEdit>

DrehfeldZugang::DrehfeldZugang(QAbstractSpinBox* feld)
    : QAccessibleWidget(feld, QAccessible::SpinBox) {}

QAccessibleInterface* DrehfeldZugang::Fabrik(const QString&, QObject* objekt) {
    // Any class derived from QAbstractSpinBox: a factory is asked for the object's own class
    // first, and this one before Qt's, which answers for QSpinBox.
    if (auto* feld = qobject_cast<QAbstractSpinBox*>(objekt)) {
        return new DrehfeldZugang(feld);
    }
    return nullptr;
}

QString DrehfeldZugang::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return Feld()->text();
    }
    return QAccessibleWidget::text(t);
}

void* DrehfeldZugang::interface_cast(QAccessible::InterfaceType t) {
    switch (t) {
    case QAccessible::ValueInterface:
        return static_cast<QAccessibleValueInterface*>(this);
    case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::EditableTextInterface:
        return static_cast<QAccessibleEditableTextInterface*>(this);
    default:
        return QAccessibleWidget::interface_cast(t);
    }
}

QVariant DrehfeldZugang::currentValue() const {
    return Feld()->property("value");
}

void DrehfeldZugang::setCurrentValue(const QVariant& value) {
    Feld()->setProperty("value", value);
}

QVariant DrehfeldZugang::maximumValue() const {
    return Feld()->property("maximum");
}

QVariant DrehfeldZugang::minimumValue() const {
    return Feld()->property("minimum");
}

QVariant DrehfeldZugang::minimumStepSize() const {
    return Feld()->property("singleStep");
}

void DrehfeldZugang::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    Zeile()->textInterface()->selection(selectionIndex, startOffset, endOffset);
}

int DrehfeldZugang::selectionCount() const {
    return Zeile()->textInterface()->selectionCount();
}

void DrehfeldZugang::addSelection(int startOffset, int endOffset) {
    Zeile()->textInterface()->addSelection(startOffset, endOffset);
}

void DrehfeldZugang::removeSelection(int selectionIndex) {
    Zeile()->textInterface()->removeSelection(selectionIndex);
}

void DrehfeldZugang::setSelection(int selectionIndex, int startOffset, int endOffset) {
    Zeile()->textInterface()->setSelection(selectionIndex, startOffset, endOffset);
}

int DrehfeldZugang::cursorPosition() const {
    return Zeile()->textInterface()->cursorPosition();
}

void DrehfeldZugang::setCursorPosition(int position) {
    Zeile()->textInterface()->setCursorPosition(position);
}

QString DrehfeldZugang::text(int startOffset, int endOffset) const {
    return Zeile()->textInterface()->text(startOffset, endOffset);
}

QString DrehfeldZugang::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    return Zeile()->textInterface()->textBeforeOffset(offset, boundaryType, startOffset, endOffset);
}

QString DrehfeldZugang::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    return Zeile()->textInterface()->textAfterOffset(offset, boundaryType, startOffset, endOffset);
}

QString DrehfeldZugang::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int* startOffset, int* endOffset) const {
    return Zeile()->textInterface()->textAtOffset(offset, boundaryType, startOffset, endOffset);
}

int DrehfeldZugang::characterCount() const {
    return Zeile()->textInterface()->characterCount();
}

QRect DrehfeldZugang::characterRect(int offset) const {
    return Zeile()->textInterface()->characterRect(offset);
}

int DrehfeldZugang::offsetAtPoint(const QPoint& point) const {
    return Zeile()->textInterface()->offsetAtPoint(point);
}

void DrehfeldZugang::scrollToSubstring(int startIndex, int endIndex) {
    Zeile()->textInterface()->scrollToSubstring(startIndex, endIndex);
}

QString DrehfeldZugang::attributes(int offset, int* startOffset, int* endOffset) const {
    return Zeile()->textInterface()->attributes(offset, startOffset, endOffset);
}

void DrehfeldZugang::deleteText(int startOffset, int endOffset) {
    Zeile()->editableTextInterface()->deleteText(startOffset, endOffset);
}

void DrehfeldZugang::insertText(int offset, const QString& text) {
    Zeile()->editableTextInterface()->insertText(offset, text);
}

void DrehfeldZugang::replaceText(int startOffset, int endOffset, const QString& text) {
    Zeile()->editableTextInterface()->replaceText(startOffset, endOffset, text);
}

QAbstractSpinBox* DrehfeldZugang::Feld() const {
    return static_cast<QAbstractSpinBox*>(widget());
}

QAccessibleInterface* DrehfeldZugang::Zeile() const {
    // lineEdit() is protected; the line edit is the spin box's one QLineEdit child.
    return QAccessible::queryAccessibleInterface(
        Feld()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly));
}
