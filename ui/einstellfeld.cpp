#include "einstellfeld.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QValidator>

namespace {

class Grossschreibung : public QValidator {
public:
    using QValidator::QValidator;

    // One character to one: 'a' to 'z' only, no locale rules, so that "ß" stays one
    // character and a pasted text keeps its length.
    State validate(QString& text, int&) const override {
        for (QChar& c : text) {
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
                c = QChar(c.unicode() - 'a' + 'A');
            }
        }
        return Acceptable;
    }
};

} // namespace

Einstellfeld::Einstellfeld(QWidget* parent) : QLineEdit(parent) {}

void Einstellfeld::setGrossbuchstaben(bool an) {
    setValidator(an ? new Grossschreibung(this) : nullptr);
}

void Einstellfeld::inputMethodEvent(QInputMethodEvent* event) {
    // Composed characters arrive without a key press; send each as one so that the key
    // filters see them too.
    const QString fertig = event->commitString();
    if (fertig.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&rest);
    for (const QChar c : fertig) {
        QKeyEvent taste(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(this, &taste);
    }
}
