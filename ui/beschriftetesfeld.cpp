/*
 * Couples a line edit with a sibling label and turns input-method text into key presses, so that
 * composed and typed characters take the same path.
 */
#include "beschriftetesfeld.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QValidator>

namespace {

class Grossschreibung : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int&) const override {
        // Rewritten in place and then accepted, so no input is refused.
        text = text.toUpper();
        return Acceptable;
    }
};

} // namespace

BeschriftetesFeld::BeschriftetesFeld(const QString& beschriftung, QWidget* parent)
    : QLineEdit(parent), m_label(new QLabel(beschriftung, parent)) {
    m_label->setBuddy(this);
    setAccessibleName(beschriftung);
}

void BeschriftetesFeld::Platzieren(int links, int oben, int breite, int hoehe, int labelBreite) {
    setGeometry(links, oben, breite, hoehe);
    // With links 100 and labelBreite 60 the label spans 37 to 97; 16 px at offset 4 is centred for
    // a field 24 px high.
    m_label->setGeometry(links - 3 - labelBreite, oben + 4, labelBreite, 16);
}

void BeschriftetesFeld::setGrossbuchstaben(bool an) {
    setValidator(an ? new Grossschreibung(this) : nullptr);
}

void BeschriftetesFeld::inputMethodEvent(QInputMethodEvent* event) {
    // Composed characters arrive without a key press; send each as one so that the key
    // filters see them too.
    const QString fertig = event->commitString();
    if (fertig.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Keeps the preedit text but drops the commit string, which would otherwise be inserted here
    // and again by the key presses below.
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&rest);
    for (const QChar c : fertig) {
        QKeyEvent taste(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(this, &taste);
    }
}
