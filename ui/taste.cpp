/*
 * Turns Return and Enter into a click; other keys stay with QPushButton.
 */
#include "taste.h"

#include <QKeyEvent>

void Taste::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
