#pragma once

#include "einzeilenzugang.h"

class QLineEdit;

// What screen readers learn of a QLineEdit, a settings field or one of the toolkit's own in a
// dialog: what Qt's own interface tells, with text pieces that never hang the program and
// text written through them as if pasted, so a field's length limit, validator and read-only
// state hold for them too.
class EingabezeileZugang : public EinzeilenZugang, public QAccessibleEditableTextInterface {
public:
    explicit EingabezeileZugang(QLineEdit* zeile);

    // The accessibility factory for QLineEdit and every class derived from it. A field that
    // hides its text keeps Qt's interface, which tells none of it and so never loops.
    static QAccessibleInterface* Fabrik(const QString& klasse, QObject* objekt);

    using EinzeilenZugang::text;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

protected:
    QString Inhalt() const override;
    bool NurLesen() const override;
    int Schreibmarke() const override;
    void SchreibmarkeSetzen(int position) override;
    void Auswahl(int* anfang, int* ende) const override;
    void Waehlen(int anfang, int laenge) override;
    void AuswahlAufheben() override;
    QRect Zeichen(int i) const override;
    int StelleBei(const QPoint& punkt) const override;

private:
    QLineEdit* Zeile() const;
};
