#pragma once

#include "einzeilenzugang.h"

class Textzeile;

// What screen readers learn of a Textzeile: the same as of a read-only QLineEdit, its text,
// cursor and selection.
class TextzeileZugang : public EinzeilenZugang {
public:
    explicit TextzeileZugang(Textzeile* zeile);

    // The accessibility factory for Textzeile and the classes derived from it.
    static QAccessibleInterface* Fabrik(const QString& klasse, QObject* objekt);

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
    Textzeile* Zeile() const;
};
