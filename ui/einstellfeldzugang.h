#pragma once

#include <QAccessibleWidget>

#include "einzeilentext.h"

class Einstellfeld;

// What screen readers learn of a settings field: what they learn of a QLineEdit, with text
// pieces that never hang the program and text written through them as if pasted, so the
// field's length limit, capitals and read-only state hold for them too.
class EinstellfeldZugang : public QAccessibleWidget,
                           public EinzeilenText,
                           public QAccessibleEditableTextInterface {
public:
    explicit EinstellfeldZugang(Einstellfeld* feld);

    // The accessibility factory for Einstellfeld.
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
    Einstellfeld* Feld() const;
};
