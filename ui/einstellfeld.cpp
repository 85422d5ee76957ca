#include "einstellfeld.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include "eingabezeilezugang.h"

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

Einstellfeld::Einstellfeld(QWidget* parent) : QLineEdit(parent) {
    static const bool zugang = [] {
        QAccessible::installFactory(&EingabezeileZugang::Fabrik);
        return true;
    }();
    Q_UNUSED(zugang);
    // A caret that moves shows at once, as in an editable field.
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
        if (EigenerCaret()) {
            CaretZeigen();
        }
    });
}

void Einstellfeld::setGrossbuchstaben(bool an) {
    setValidator(an ? new Grossschreibung(this) : nullptr);
}

bool Einstellfeld::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        // Text dropped from elsewhere is copied, never moved: where it came from keeps it.
        auto* ablage = static_cast<QDropEvent*>(event);
        if (ablage->source() == this) {
            break;
        }
        if (!(ablage->possibleActions() & Qt::CopyAction)) {
            ablage->ignore();
            return true;
        }
        const bool behandelt = QLineEdit::event(event);
        if (ablage->isAccepted()) {
            ablage->setDropAction(Qt::CopyAction);
        }
        return behandelt;
    }
    default:
        break;
    }
    return QLineEdit::event(event);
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

// QLineEdit draws its caret only while it is editable; read-only, the field draws it itself,
// in the same place and with the same blinking.
bool Einstellfeld::EigenerCaret() const {
    return isReadOnly() && hasFocus();
}

void Einstellfeld::CaretZeigen() {
    m_caret.Neu(this, true);
    update();
}

QRect Einstellfeld::Caret() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int breite = style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, this);
    // cursorRect() reaches 5 px left of the caret and one line below it.
    const QRect um = cursorRect();
    return {um.x() + 5, um.y(), breite, um.height() - 1};
}

void Einstellfeld::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() != QEvent::ReadOnlyChange) {
        return;
    }
    if (EigenerCaret()) {
        CaretZeigen();
    } else {
        m_caret.Aus();
    }
}

void Einstellfeld::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (EigenerCaret()) {
        CaretZeigen();
    }
}

void Einstellfeld::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    m_caret.Aus();
    update();
}

void Einstellfeld::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (EigenerCaret() && m_caret.Sichtbar()) {
        QPainter maler(this);
        // Like the toolkit's own caret: inverted, so it shows on text and selection alike.
        if (maler.paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
            maler.setCompositionMode(QPainter::RasterOp_NotDestination);
        }
        maler.fillRect(Caret(), palette().text());
    }
}

void Einstellfeld::timerEvent(QTimerEvent* event) {
    if (!m_caret.Takt(event)) {
        QLineEdit::timerEvent(event);
        return;
    }
    update(Caret());
}
