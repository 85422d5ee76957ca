#pragma once

#include <QAccessibleWidget>

#include "einzeilentext.h"

class Textzeile;

// What screen readers learn of a Textzeile: the same as of a read-only QLineEdit, its text,
// cursor and selection.
class TextzeileZugang : public QAccessibleWidget, public EinzeilenText {
public:
    explicit TextzeileZugang(Textzeile* zeile);

    // The accessibility factory for Textzeile and the classes derived from it.
    static QAccessibleInterface* Fabrik(const QString& klasse, QObject* objekt);

    QString text(QAccessible::Text t) const override;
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

private:
    Textzeile* Zeile() const;
};
