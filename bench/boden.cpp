/*
 * Builds a fixed 653 by 480 window of plain Qt child widgets and refreshes four of them on each
 * input. The constructor places the controls and prepares the constant part of the memo text.
 * Typed letters, pasted text and setText all end in Zeigen, which appends to the stored text and
 * then rewrites the two labels, the line edit and the memo. The children have the window or its
 * group box as parent, so Qt deletes them with it.
 */
#include "boden.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The substitution lists belong to the whole application, not to this font; Qt turns to them when
// the requested family is not installed. Sizes are in pixels, so they fit the fixed pixel geometry
// whatever the screen's DPI.
QFont Schrift(const QString& familie, int pixel, bool fett) {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono"),
                                                               QStringLiteral("DejaVu Sans Mono")});
    QFont f(familie);
    f.setPixelSize(pixel);
    f.setBold(fett);
    f.setStyleHint(familie == QLatin1String("Courier New") ? QFont::TypeWriter : QFont::SansSerif);
    return f;
}

// No height, since the constructor gives each letter key the same 20 pixels.
struct Platz {
    int links, oben, breite;
};

// The letter keys' places in the window's order.
constexpr Platz Tasten[] = {
    {202, 264, 21}, {350, 291, 20}, {331, 264, 20}, {298, 264, 21}, {367, 264, 19}, {399, 264, 19},
    {285, 291, 19}, {267, 264, 21}, {256, 240, 19}, {418, 240, 21}, {430, 264, 21}, {463, 264, 20},
    {192, 240, 18}, {482, 240, 21}, {289, 240, 19}, {319, 240, 19}, {415, 291, 19}, {382, 291, 21},
    {451, 240, 19}, {234, 264, 21}, {386, 240, 21}, {315, 291, 20}, {352, 240, 21}, {224, 240, 19},
    {251, 291, 21}, {220, 291, 19},
};

} // namespace

Boden::Boden(bool nurDasEnde) : m_nurDasEnde(nurDasEnde) {
    const QFont f1 = Schrift(QStringLiteral("MS Sans Serif"), 11, false);
    const QFont f2 = Schrift(QStringLiteral("MS Sans Serif"), 11, true);
    const QFont f3 = Schrift(QStringLiteral("MS Sans Serif"), 13, true);
    const QFont f4 = Schrift(QStringLiteral("Courier New"), 13, true);
    const QFont f5 = Schrift(QStringLiteral("Courier New"), 11, true);
    setFixedSize(653, 480);
    setFont(f1);
    QPalette gruen = palette();
    // Only the Window role turns green. The two text fields fill themselves with Base instead, and
    // so stand out from it.
    gruen.setColor(QPalette::Window, QColor(0, 128, 0));
    setPalette(gruen);
    setAutoFillBackground(true);

    // Reads the field's position, so the field must have its geometry before this runs. A field at
    // x 96, y 16 with a label width of 83 gets its label at x 10, y 20, ending 3 pixels before the
    // field.
    const auto beschriften = [this, &f3](QWidget* feld, const QString& text, int breite) {
        auto* label = new QLabel(text, this);
        label->setFont(f3);
        label->setGeometry(feld->x() - 3 - breite, feld->y() + 4, breite, 16);
    };
    const auto einstellung = [&](int links, int oben, int breite, const QString& text,
                                 const QString& label, int labelBreite) {
        auto* e = new QLineEdit(text, this);
        e->setFont(f3);
        e->setGeometry(links, oben, breite, 24);
        e->setReadOnly(true);
        beschriften(e, label, labelBreite);
        return e;
    };
    const auto feld = [&](int oben, const QString& label, int labelBreite) {
        auto* l = new QLabel(this);
        // Right alignment keeps the newest letters in view once the text is wider than the label.
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setAutoFillBackground(true);
        l->setBackgroundRole(QPalette::Base);
        l->setFont(f4);
        l->setGeometry(96, oben, 545, 24);
        beschriften(l, label, labelBreite);
        return l;
    };

    auto* start = new QToolButton(this);
    start->setGeometry(24, 232, 33, 33);
    start->setFont(f2);
    einstellung(96, 16, 41, QStringLiteral("321"), QStringLiteral("Walzenlage"), 83);
    m_eingabe = feld(152, QStringLiteral("Eingabe"), 59);
    m_ausgabe = feld(200, QStringLiteral("Ausgabe"), 63);
    einstellung(248, 16, 41, QStringLiteral("AAA"), QStringLiteral("Ringstellung"), 87);
    einstellung(96, 112, 209, QString(), QStringLiteral("Stecker"), 54);
    m_grund = einstellung(408, 16, 41, QStringLiteral("AAA"), QStringLiteral("Grundstellung"), 96);
    for (const Platz& p : Tasten) {
        auto* taste = new QPushButton(QStringLiteral("A"), this);
        taste->setGeometry(p.links, p.oben, p.breite, 20);
        taste->setFont(f2);
        // Keeps the first key only, for Taste().
        if (!m_taste) {
            m_taste = taste;
        }
    }
    auto* ende = new QPushButton(this);
    ende->setGeometry(24, 280, 33, 33);
    auto* reflektor = new QGroupBox(QStringLiteral("Reflektorwahl"), this);
    reflektor->setGeometry(8, 56, 241, 41);
    reflektor->setFont(f3);
    // Positions here count from the group box: x 8, y 16 is x 16, y 72 in the window. The shared
    // parent also makes the two radio buttons exclude each other.
    auto* b = new QRadioButton(QStringLiteral("Reflektor B"), reflektor);
    b->setGeometry(8, 16, 110, 20);
    b->setChecked(true);
    (new QRadioButton(QStringLiteral("Reflektor C"), reflektor))->setGeometry(124, 16, 110, 20);
    m_anzeige = new QPlainTextEdit(this);
    m_anzeige->setGeometry(8, 336, 633, 132);
    m_anzeige->setFont(f5);
    m_anzeige->setReadOnly(true);
    m_anzeige->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_anzeige->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_anzeige->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Seven lines as long as the wiring display's.
    QStringList zeilen;
    // The length 0 gives an empty line. Joined, the seven lines hold 502 characters and six line
    // breaks, with none at the end.
    for (const int laenge : {78, 78, 0, 86, 86, 86, 88}) {
        zeilen << QString(laenge, u'7');
    }
    m_verdrahtung = zeilen.join(u'\n');
}

// The empty view appends nothing but still refreshes the display, and it moves the counter on by
// one.
void Boden::setText(const QString& text) {
    m_text = text;
    Zeigen(QStringView());
}

void Boden::keyPressEvent(QKeyEvent* event) {
    // A paste is one call of Zeigen however long it is, so it costs one refresh and one counter
    // step.
    if (event->matches(QKeySequence::Paste)) {
        QString buchstaben;
        for (const QChar c : QApplication::clipboard()->text()) {
            if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
                buchstaben += c.toUpper();
            }
        }
        Zeigen(buchstaben);
        return;
    }
    const QString text = event->text();
    if (text.size() == 1 && text.front().isLetter()) {
        const QChar gross = text.front().toUpper();
        // The view points at a local variable, which is enough because Zeigen copies the letter
        // into m_text before it returns.
        Zeigen(QStringView(&gross, 1));
        return;
    }
    QWidget::keyPressEvent(event);
}

void Boden::Zeigen(QStringView neu) {
    m_text += neu;
    // 545 pixels hold fewer than 80 letters of the field's font.
    const QString gezeigt = m_nurDasEnde ? m_text.right(80) : m_text;
    m_eingabe->setText(gezeigt);
    m_ausgabe->setText(gezeigt);
    // Counts calls, not letters: 0 gives A, 25 gives Z and 26 gives A again, so the line edit and
    // the memo's last line change on every call.
    const char16_t c = char16_t(u'A' + m_zaehler++ % 26);
    m_grund->setText(QString(3, QChar(c)));
    m_anzeige->setPlainText(m_verdrahtung + u'\n' + QString(38, QChar(c)));
}
