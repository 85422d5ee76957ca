#include "textzeile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>

namespace {

// QLineEdit's margins between the contents rectangle and the text.
constexpr int RandWaagrecht = 2;
constexpr int RandSenkrecht = 1;

// Milliseconds between two steps while a drag past the edge scrolls the text.
constexpr int RollTakt = 50;

enum class Ziel { VorigesZeichen, NaechstesZeichen, Anfang, Ende };

struct Tastenbewegung {
    QKeySequence::StandardKey Taste;
    Ziel Wohin;
    bool Markieren;
};

constexpr Tastenbewegung Bewegungen[] = {
    {QKeySequence::MoveToPreviousChar, Ziel::VorigesZeichen, false},
    {QKeySequence::MoveToNextChar, Ziel::NaechstesZeichen, false},
    {QKeySequence::SelectPreviousChar, Ziel::VorigesZeichen, true},
    {QKeySequence::SelectNextChar, Ziel::NaechstesZeichen, true},
    {QKeySequence::MoveToStartOfLine, Ziel::Anfang, false},
    {QKeySequence::MoveToStartOfDocument, Ziel::Anfang, false},
    {QKeySequence::MoveToEndOfLine, Ziel::Ende, false},
    {QKeySequence::MoveToEndOfDocument, Ziel::Ende, false},
    {QKeySequence::SelectStartOfLine, Ziel::Anfang, true},
    {QKeySequence::SelectStartOfDocument, Ziel::Anfang, true},
    {QKeySequence::SelectEndOfLine, Ziel::Ende, true},
    {QKeySequence::SelectEndOfDocument, Ziel::Ende, true},
};

const Tastenbewegung* BewegungFuer(const QKeyEvent* event) {
    for (const Tastenbewegung& b : Bewegungen) {
        if (event->matches(b.Taste)) {
            return &b;
        }
    }
    return nullptr;
}

bool Eigene(const QKeyEvent* event) {
    return event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Copy) ||
           BewegungFuer(event) != nullptr;
}

// The shortcut shown after a menu item, as QLineEdit shows it.
QString Kuerzel(QKeySequence::StandardKey taste) {
    const QKeySequence folge(taste);
    if (folge.isEmpty() || !QGuiApplication::styleHints()->showShortcutsInContextMenus()) {
        return QString();
    }
    return QLatin1Char('\t') + folge.toString(QKeySequence::NativeText);
}

} // namespace

Textzeile::Textzeile(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    setBackgroundRole(QPalette::Base);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    SchriftUebernehmen();
}

void Textzeile::setText(const QString& text) {
    m_text = text;
    m_cursor = m_text.size();
    m_anker = m_cursor;
    SichtbarMachen();
    update();
}

QString Textzeile::selectedText() const {
    return m_text.mid(qMin(m_anker, m_cursor), qAbs(m_cursor - m_anker));
}

void Textzeile::selectAll() {
    m_anker = 0;
    m_cursor = m_text.size();
    SichtbarMachen();
    update();
}

void Textzeile::copy() const {
    if (hasSelectedText()) {
        QGuiApplication::clipboard()->setText(selectedText());
    }
}

QSize Textzeile::sizeHint() const {
    ensurePolished();
    const QFontMetrics fm(font());
    const int symbol = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    const int h = qMax(fm.height(), qMax(14, symbol - 2)) + 2 * RandSenkrecht;
    const int w = fm.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * RandWaagrecht;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(w, h), this);
}

QSize Textzeile::minimumSizeHint() const {
    ensurePolished();
    const QFontMetrics fm(font());
    const int h = fm.height() + qMax(2 * RandSenkrecht, fm.leading());
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int w = fm.maxWidth() + 2 * RandWaagrecht;
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(w, h), this);
}

bool Textzeile::event(QEvent* event) {
    // Keep the keys we handle from the window's shortcuts, as QLineEdit does.
    if (event->type() == QEvent::ShortcutOverride && Eigene(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void Textzeile::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        SchriftUebernehmen();
    }
    // The line's width and the characters' widths place the view.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        SichtbarMachen();
    }
    QWidget::changeEvent(event);
}

void Textzeile::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SichtbarMachen();
}

void Textzeile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    const QRect inhalt = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    p.setClipRect(inhalt);

    p.setFont(m_schrift);
    const QFontMetricsF fm(m_schrift);
    const QRectF zeile = Zeile(panel);
    const qreal rechts = inhalt.right() + 1;
    const qsizetype n = m_text.size();

    // Characters partly in the margins are drawn too, as QLineEdit does.
    qsizetype anfang = m_erstes;
    qreal links = zeile.left() + m_versatz;
    while (anfang > 0 && links > inhalt.left()) {
        --anfang;
        links -= Breite(fm, anfang);
    }
    // The selection's edges, cut to the visible characters.
    const qsizetype auswahlAnfang = qMin(m_anker, m_cursor);
    const qsizetype auswahlEnde = qMax(m_anker, m_cursor);
    qreal auswahlLinks = links;
    qreal auswahlRechts = links;
    qsizetype ende = anfang;
    qreal x = links;
    for (;;) {
        if (ende <= auswahlAnfang) {
            auswahlLinks = x;
        }
        if (ende <= auswahlEnde) {
            auswahlRechts = x;
        }
        if (ende == n || x >= rechts) {
            break;
        }
        x += Breite(fm, ende);
        ++ende;
    }

    // One layout of the visible characters, drawn once outside the selection and once inside
    // it, so that a glyph cut by the selection's edge takes both colours as in QLineEdit.
    const QString sichtbar = m_text.mid(anfang, ende - anfang);
    const QPointF ursprung(links, zeile.top() + fm.ascent());
    p.setPen(palette().color(QPalette::Text));
    if (auswahlRechts <= auswahlLinks) {
        p.drawText(ursprung, sichtbar);
        return;
    }
    const QRect auswahl = QRectF(QPointF(auswahlLinks, zeile.top()),
                                 QPointF(auswahlRechts, zeile.top() + fm.ascent() + fm.descent()))
                              .toAlignedRect() &
                          inhalt;
    p.fillRect(auswahl, palette().brush(QPalette::Highlight));
    p.setClipRegion(QRegion(inhalt).subtracted(auswahl));
    p.drawText(ursprung, sichtbar);
    p.setClipRect(auswahl);
    p.setPen(palette().color(QPalette::HighlightedText));
    p.drawText(ursprung, sichtbar);
}

void Textzeile::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (const Tastenbewegung* b = BewegungFuer(event)) {
        const qsizetype auswahlAnfang = qMin(m_anker, m_cursor);
        const qsizetype auswahlEnde = qMax(m_anker, m_cursor);
        // Without Shift an arrow first collapses a selection to its near end.
        const bool zuklappen = hasSelectedText() && !b->Markieren;
        qsizetype ziel = 0;
        switch (b->Wohin) {
        case Ziel::VorigesZeichen:
            ziel = zuklappen ? auswahlAnfang : m_cursor - 1;
            break;
        case Ziel::NaechstesZeichen:
            ziel = zuklappen ? auswahlEnde : m_cursor + 1;
            break;
        case Ziel::Anfang:
            ziel = 0;
            break;
        case Ziel::Ende:
            ziel = m_text.size();
            break;
        }
        CursorSetzen(qBound(qsizetype(0), ziel, m_text.size()), b->Markieren);
    } else {
        event->ignore();
        return;
    }
    event->accept();
}

void Textzeile::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_zugX = event->position().x();
    m_ziehen = true;
    CursorSetzen(PositionBei(m_zugX), event->modifiers() & Qt::ShiftModifier);
}

void Textzeile::mouseMoveEvent(QMouseEvent* event) {
    if (!m_ziehen || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    m_zugX = event->position().x();
    CursorSetzen(PositionBei(m_zugX), true);
    const QRectF zeile = Zeile();
    if (m_zugX < zeile.left() || m_zugX > zeile.right()) {
        if (!m_rollen.isActive()) {
            m_rollen.start(RollTakt, this);
        }
    } else {
        m_rollen.stop();
    }
}

void Textzeile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_ziehen = false;
    m_rollen.stop();
    QClipboard* ablage = QGuiApplication::clipboard();
    if (hasSelectedText() && ablage->supportsSelection()) {
        ablage->setText(selectedText(), QClipboard::Selection);
    }
}

void Textzeile::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    m_ziehen = false;
    m_rollen.stop();
    selectAll();
}

void Textzeile::focusInEvent(QFocusEvent* event) {
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        selectAll();
    }
    QWidget::focusInEvent(event);
}

void Textzeile::focusOutEvent(QFocusEvent* event) {
    // Like QLineEdit: the selection survives only a popup or another window taking the focus.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        m_anker = m_cursor;
    }
    QWidget::focusOutEvent(event);
}

void Textzeile::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* kopieren =
        menu->addAction(tr("&Kopieren") + Kuerzel(QKeySequence::Copy), this, [this] { copy(); });
    kopieren->setEnabled(hasSelectedText());
    menu->addSeparator();
    QAction* alles = menu->addAction(tr("Alles &markieren") + Kuerzel(QKeySequence::SelectAll),
                                     this, [this] { selectAll(); });
    alles->setEnabled(qAbs(m_cursor - m_anker) < m_text.size());
    menu->popup(event->globalPos());
}

void Textzeile::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_rollen.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    const QRectF zeile = Zeile();
    const qreal abstand = m_zugX < zeile.left()    ? m_zugX - zeile.left()
                          : m_zugX > zeile.right() ? m_zugX - zeile.right()
                                                   : 0;
    // The further the pointer is past the edge, the faster the text scrolls.
    const qreal zeichen = qMax(qreal(1), QFontMetricsF(m_schrift).averageCharWidth());
    const qsizetype schritt = 1 + qsizetype(qAbs(abstand) / zeichen);
    CursorSetzen(qBound(qsizetype(0), m_cursor + (abstand < 0 ? -schritt : schritt), m_text.size()),
                 true);
}

void Textzeile::initStyleOption(QStyleOptionFrame* option) const {
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    option->features = QStyleOptionFrame::None;
}

// The rectangle of the text line: inside the style's contents, vertically centred.
QRectF Textzeile::Zeile(const QStyleOptionFrame& option) const {
    const QRect inhalt = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const int hoehe = fontMetrics().height();
    return QRectF(inhalt.x() + RandWaagrecht, inhalt.y() + (inhalt.height() - hoehe + 1) / 2,
                  inhalt.width() - 2 * RandWaagrecht, hoehe);
}

QRectF Textzeile::Zeile() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    return Zeile(option);
}

void Textzeile::SchriftUebernehmen() {
    m_schrift = font();
    m_schrift.setKerning(false);
    m_schrift.setStyleStrategy(
        QFont::StyleStrategy(m_schrift.styleStrategy() | QFont::PreferNoShaping));
}

qreal Textzeile::Breite(const QFontMetricsF& fm, qsizetype i) const {
    return fm.horizontalAdvance(m_text.at(i));
}

// The character boundary nearest to x, counted from the view so that only the characters
// between it and x are measured.
qsizetype Textzeile::PositionBei(qreal x) const {
    const QFontMetricsF fm(m_schrift);
    qsizetype i = m_erstes;
    qreal links = Zeile().left() + m_versatz;
    while (i > 0 && x < links) {
        --i;
        links -= Breite(fm, i);
    }
    while (i < m_text.size()) {
        const qreal breite = Breite(fm, i);
        if (x < links + breite / 2) {
            break;
        }
        links += breite;
        ++i;
    }
    return i;
}

void Textzeile::CursorSetzen(qsizetype position, bool markieren) {
    m_cursor = position;
    if (!markieren) {
        m_anker = position;
    }
    SichtbarMachen();
    update();
}

// Scrolls as little as needed to show the cursor, the way QLineEdit does: a cursor past the
// right edge ends up one pixel inside it, one past the left edge at the edge.
void Textzeile::SichtbarMachen() {
    const QFontMetricsF fm(m_schrift);
    const qreal rechts = Zeile().width() - 1;
    const qsizetype n = m_text.size();
    m_erstes = qMin(m_erstes, n);

    if (m_cursor < m_erstes || (m_cursor == m_erstes && m_versatz < 0)) {
        m_erstes = m_cursor;
        m_versatz = 0;
    } else {
        qsizetype i = m_erstes;
        qreal x = m_versatz;
        while (i < m_cursor && x <= rechts) {
            x += Breite(fm, i);
            ++i;
        }
        if (x > rechts) {
            RechtsAnlegen(fm, m_cursor, rechts);
        }
    }

    // A text scrolled out at the left must not leave room free at the right.
    if (m_erstes == 0 && m_versatz >= 0) {
        return;
    }
    qsizetype i = m_erstes;
    qreal x = m_versatz;
    while (i < n && x <= rechts) {
        x += Breite(fm, i);
        ++i;
    }
    if (x < rechts) {
        RechtsAnlegen(fm, n, rechts);
    }
}

// Places the view so that the boundary before character `ende` lies at `rechts`; a text that
// fits up to there starts at the left edge instead.
void Textzeile::RechtsAnlegen(const QFontMetricsF& fm, qsizetype ende, qreal rechts) {
    qsizetype i = ende;
    qreal x = rechts;
    while (i > 0 && x > 0) {
        --i;
        x -= Breite(fm, i);
    }
    if (i == 0 && x >= 0) {
        m_erstes = 0;
        m_versatz = 0;
    } else {
        m_erstes = i;
        m_versatz = x;
    }
}
