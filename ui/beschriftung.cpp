#include "beschriftung.h"

#include <QLabel>

QLabel* Beschriften(QWidget* feld, const QString& text, int labelBreite, const QFont& schrift) {
    auto* label = new QLabel(text, feld->parentWidget());
    label->setFont(schrift);
    // The text ends where the label does, 3 px left of the field, whatever the face's width.
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(feld->x() - 3 - labelBreite, feld->y() + 4, labelBreite, 16);
    label->setBuddy(feld);
    feld->setAccessibleName(text);
    return label;
}
