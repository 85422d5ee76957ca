#pragma once

#include <QAccessibleWidget>

#include "einzeilentext.h"

class QLineEdit;

// What screen readers learn of a QLineEdit, a settings field or one of the toolkit's own in a
// dialog: what Qt's own interface tells, with text pieces that never hang the program and
// text written through them as if pasted, so a field's length limit, validator and read-only
// state hold for them too.
class EingabezeileZugang : public QAccessibleWidget,
                           public EinzeilenText,
                           public QAccessibleEditableTextInterface {
public:
    explicit EingabezeileZugang(QLineEdit* zeile);

    // The accessibility factory for QLineEdit and every class derived from it. A field that
    // hides its text keeps Qt's interface, which tells none of it and so never loops.
    static QAccessibleInterface* Fabrik(const QString& klasse, QObject* objekt);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* Zeile() const;
    // Where character i stands in the field; empty outside the text.
    QRect ZeichenRechteck(int i) const;
};
