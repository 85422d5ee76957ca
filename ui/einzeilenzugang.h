#pragma once

#include <QAccessibleTextInterface>
#include <QAccessibleWidget>

// What screen readers learn of a single-line field, its text, caret and selection, for every
// kind of such field; each kind tells through the few functions below where its text, caret,
// selection and characters are. The text pieces are worked out from the text alone: Qt 6.4's
// own answer loops for ever for a word or a sentence at the end of the text; this one answers
// every offset and boundary. The whole text has one set of attributes.
class EinzeilenZugang : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit EinzeilenZugang(QWidget* zeile);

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
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

protected:
    virtual QString Inhalt() const = 0;
    virtual bool NurLesen() const = 0;
    virtual int Schreibmarke() const = 0;
    virtual void SchreibmarkeSetzen(int position) = 0;
    // The selection's ends as the field reports them, the same two numbers without one.
    virtual void Auswahl(int* anfang, int* ende) const = 0;
    virtual void Waehlen(int anfang, int laenge) = 0;
    // Drops the selection; the caret stays.
    virtual void AuswahlAufheben() = 0;
    // Where character i stands in the field; empty outside the text.
    virtual QRect Zeichen(int i) const = 0;
    // The offset a point of the field stands for: the character under it, or where there is
    // none, -1 for a QLineEdit and the nearest caret place for a Textzeile.
    virtual int StelleBei(const QPoint& punkt) const = 0;
};
