#include "beschriftung.h"

#include <QLabel>

QLabel* Beschriften(QWidget* feld, const QString& text, int labelBreite, const QFont& schrift) {
    auto* label = new QLabel(text, feld->parentWidget());
    label->setFont(schrift);
    label->setGeometry(feld->x() - 3 - labelBreite, feld->y() + 4, labelBreite, 16);
    label->setBuddy(feld);
    feld->setAccessibleName(text);
    return label;
}
