#pragma once

#include <QAccessibleWidget>

class QAbstractSpinBox;

// What screen readers learn of a spin box: what Qt's own interface tells, its value and its
// text, with the text asked of its line edit's interface. Qt's own asks a line edit interface
// of its own, which no factory replaces and which loops for ever for the word at the end.
class DrehfeldZugang : public QAccessibleWidget,
                       public QAccessibleValueInterface,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit DrehfeldZugang(QAbstractSpinBox* feld);

    // The accessibility factory for QAbstractSpinBox and every class derived from it.
    static QAccessibleInterface* Fabrik(const QString& klasse, QObject* objekt);

    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QAbstractSpinBox* Feld() const;
    QAccessibleInterface* Zeile() const;
};
