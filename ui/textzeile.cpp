#include "textzeile.h"

#include <QAccessible>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>

#include "textzeilezugang.h"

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

// A menu entry of QLineEdit's own, in the words of Qt's catalogue and so in the language of
// the installed translation, with its shortcut after it as QLineEdit shows it.
QString Eintrag(const char* text, QKeySequence::StandardKey taste) {
    QString eintrag = QCoreApplication::translate("QLineEdit", text);
    const QKeySequence folge(taste);
    if (!folge.isEmpty() && QGuiApplication::styleHints()->showShortcutsInContextMenus()) {
        eintrag += QLatin1Char('\t') + folge.toString(QKeySequence::NativeText);
    }
    return eintrag;
}

} // namespace

Textzeile::Textzeile(QWidget* parent) : QWidget(parent), m_masse(font()) {
    static const bool zugang = [] {
        QAccessible::installFactory(&TextzeileZugang::Fabrik);
        return true;
    }();
    Q_UNUSED(zugang);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    setBackgroundRole(QPalette::Base);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    SchriftUebernehmen();
}

void Textzeile::setText(const QString& text) {
    const QString alt = m_text;
    m_text = text;
    m_cursor = m_text.size();
    m_anker = m_cursor;
    SichtbarMachen();
    m_caret.Neu(this, hasFocus());
    update();
    QAccessibleTextUpdateEvent geaendert(this, 0, alt, m_text);
    QAccessible::updateAccessibility(&geaendert);
}

void Textzeile::Anhaengen(QStringView zeichen) {
    const qsizetype alt = m_text.size();
    // Only a cursor at the end with nothing selected stays where the text was painted.
    const bool amEnde = m_cursor == alt && m_anker == alt;
    const qsizetype erstes = m_erstes;
    const qreal versatz = m_versatz;
    const QRect caret = CaretRechteck();

    m_text.append(zeichen);
    m_cursor = m_text.size();
    m_anker = m_cursor;
    SichtbarMachen();
    m_caret.Neu(this, hasFocus());

    const QRect inhalt = Inhalt();
    if (amEnde && erstes == m_erstes && versatz == m_versatz) {
        // Nothing moved: paint the new characters, one character's width more on each side
        // for glyphs reaching past their cells, and the caret's old and new place.
        const QRectF zeile = Zeile();
        const qreal rand = m_masse.maxWidth();
        const qreal links = zeile.left() + LinksVon(alt);
        const qreal rechts = zeile.left() + LinksVon(m_cursor);
        update(QRectF(links - rand, zeile.top(), rechts - links + 2 * rand, zeile.height())
                   .toAlignedRect() &
               inhalt);
        if (hasFocus()) {
            update(caret);
            update(CaretRechteck());
        }
    } else {
        // The text scrolled or a selection went: everything inside the frame changed.
        update(inhalt);
    }
    // Only a screen reader needs the appended text as a string of its own.
    if (QAccessible::isActive()) {
        QAccessibleTextInsertEvent eingefuegt(this, int(alt), zeichen.toString());
        QAccessible::updateAccessibility(&eingefuegt);
    }
}

void Textzeile::setCursorPosition(qsizetype position) {
    CursorSetzen(qBound(qsizetype(0), position, m_text.size()), false);
}

void Textzeile::setSelection(qsizetype anfang, qsizetype laenge) {
    const qsizetype von = qBound(qsizetype(0), anfang, m_text.size());
    m_anker = von;
    CursorSetzen(qBound(qsizetype(0), von + laenge, m_text.size()), true);
}

QString Textzeile::selectedText() const {
    return m_text.mid(qMin(m_anker, m_cursor), qAbs(m_cursor - m_anker));
}

qsizetype Textzeile::selectionStart() const {
    return hasSelectedText() ? qMin(m_anker, m_cursor) : -1;
}

void Textzeile::selectAll() {
    m_anker = 0;
    m_cursor = m_text.size();
    SichtbarMachen();
    m_caret.Neu(this, hasFocus());
    update();
    AuswahlMelden();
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

void Textzeile::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect inhalt = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    // One letter more repaints a few pixels: copying them is cheaper than the style's panel.
    p.drawPixmap(event->rect(), Rahmen(panel), event->rect());
    p.setClipRect(inhalt);

    p.setFont(m_schrift);
    const QRectF zeile = Zeile();
    const qreal rechts = inhalt.right() + 1;
    const qsizetype n = m_text.size();

    // Characters partly in the margins are drawn too, as QLineEdit does.
    qsizetype anfang = m_erstes;
    qreal links = zeile.left() + m_versatz;
    while (anfang > 0 && links > inhalt.left()) {
        --anfang;
        links -= Breite(anfang);
    }
    // Only the characters near the part to repaint are drawn; a glyph may reach a
    // character's width past its cell.
    const qreal rand = m_masse.maxWidth();
    const qreal neuLinks = event->rect().left() - rand;
    const qreal neuRechts = event->rect().right() + 1 + rand;
    qsizetype von = -1;
    qsizetype bis = anfang;
    qreal vonX = links;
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
        const qreal breite = Breite(ende);
        if (x + breite > neuLinks && x < neuRechts) {
            if (von < 0) {
                von = ende;
                vonX = x;
            }
            bis = ende + 1;
        }
        x += breite;
        ++ende;
    }

    // One layout of the characters, drawn once outside the selection and once inside it, so
    // that a glyph cut by the selection's edge takes both colours as in QLineEdit.
    const QString sichtbar = von < 0 ? QString() : m_text.mid(von, bis - von);
    const QPointF ursprung(vonX, zeile.top() + m_masse.ascent());
    p.setPen(panel.palette.color(QPalette::Text));
    if (auswahlRechts <= auswahlLinks) {
        p.drawText(ursprung, sichtbar);
    } else {
        const QRect auswahl =
            QRectF(QPointF(auswahlLinks, zeile.top()),
                   QPointF(auswahlRechts, zeile.top() + m_masse.ascent() + m_masse.descent()))
                .toAlignedRect() &
            inhalt;
        p.fillRect(auswahl, panel.palette.brush(QPalette::Highlight));
        p.setClipRegion(QRegion(inhalt).subtracted(auswahl));
        p.drawText(ursprung, sichtbar);
        p.setClipRect(auswahl);
        p.setPen(panel.palette.color(QPalette::HighlightedText));
        p.drawText(ursprung, sichtbar);
        p.setClipRect(inhalt);
    }
    if (m_caret.Sichtbar() && hasFocus()) {
        p.fillRect(CaretRechteck(), panel.palette.brush(QPalette::Text));
    }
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
    m_caret.Neu(this, hasFocus());
    QWidget::focusInEvent(event);
}

void Textzeile::focusOutEvent(QFocusEvent* event) {
    // Like QLineEdit: the selection survives only a popup or another window taking the focus.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        m_anker = m_cursor;
    }
    m_caret.Aus();
    QWidget::focusOutEvent(event);
}

void Textzeile::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* kopieren =
        menu->addAction(Eintrag("&Copy", QKeySequence::Copy), this, [this] { copy(); });
    kopieren->setObjectName(QStringLiteral("edit-copy"));
    kopieren->setEnabled(hasSelectedText());
    menu->addSeparator();
    QAction* alles = menu->addAction(Eintrag("Select All", QKeySequence::SelectAll), this,
                                     [this] { selectAll(); });
    alles->setObjectName(QStringLiteral("select-all"));
    alles->setEnabled(qAbs(m_cursor - m_anker) < m_text.size());
    if (!actions().isEmpty()) {
        menu->addSeparator();
        menu->addActions(actions());
    }
    menu->popup(event->globalPos());
}

void Textzeile::timerEvent(QTimerEvent* event) {
    if (m_caret.Takt(event)) {
        update(CaretRechteck());
        return;
    }
    if (event->timerId() != m_rollen.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    const QRectF zeile = Zeile();
    const qreal abstand = m_zugX < zeile.left()    ? m_zugX - zeile.left()
                          : m_zugX > zeile.right() ? m_zugX - zeile.right()
                                                   : 0;
    // The further the pointer is past the edge, the faster the text scrolls.
    const qreal zeichen = qMax(qreal(1), m_masse.averageCharWidth());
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

// The style's contents rectangle inside the frame.
QRect Textzeile::Inhalt() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
}

// The rectangle of the text line: inside the style's contents, vertically centred.
QRectF Textzeile::Zeile() const {
    const QRect inhalt = Inhalt();
    const int hoehe = fontMetrics().height();
    return QRectF(inhalt.x() + RandWaagrecht, inhalt.y() + (inhalt.height() - hoehe + 1) / 2,
                  inhalt.width() - 2 * RandWaagrecht, hoehe);
}

void Textzeile::SchriftUebernehmen() {
    m_schrift = font();
    m_schrift.setKerning(false);
    m_schrift.setStyleStrategy(
        QFont::StyleStrategy(m_schrift.styleStrategy() | QFont::PreferNoShaping));
    m_masse = QFontMetricsF(m_schrift);
    m_breiten.fill(-1);
}

qreal Textzeile::Breite(qsizetype i) const {
    const QChar c = m_text.at(i);
    if (c.unicode() >= m_breiten.size()) {
        return m_masse.horizontalAdvance(c);
    }
    qreal& breite = m_breiten[c.unicode()];
    if (breite < 0) {
        breite = m_masse.horizontalAdvance(c);
    }
    return breite;
}

// Where the boundary before character `position` lies, from the line's left edge. Counted
// from the view, so only positions near it are cheap.
qreal Textzeile::LinksVon(qsizetype position) const {
    qsizetype i = m_erstes;
    qreal x = m_versatz;
    while (i > position) {
        --i;
        x -= Breite(i);
    }
    while (i < position) {
        x += Breite(i);
        ++i;
    }
    return x;
}

// Character `i` in widget coordinates, or an empty rectangle when it is out of view.
QRectF Textzeile::ZeichenRechteck(qsizetype i) const {
    if (i < 0 || i >= m_text.size()) {
        return QRectF();
    }
    const QRectF zeile = Zeile();
    qsizetype j = m_erstes;
    qreal x = m_versatz;
    while (j > i && x > 0) {
        --j;
        x -= Breite(j);
    }
    while (j < i && x < zeile.width()) {
        x += Breite(j);
        ++j;
    }
    const qreal breite = Breite(i);
    if (j != i || x + breite <= 0 || x >= zeile.width()) {
        return QRectF();
    }
    return QRectF(zeile.left() + x, zeile.top(), breite, zeile.height());
}

// The caret stands before the character at the cursor, across the font's height.
QRect Textzeile::CaretRechteck() const {
    const QRectF zeile = Zeile();
    const int breite = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    return QRect(qRound(zeile.left() + LinksVon(m_cursor)), qRound(zeile.top()), breite,
                 qRound(m_masse.ascent() + m_masse.descent()));
}

// The character boundary nearest to x, counted from the view so that only the characters
// between it and x are measured. Halfway across a character the boundary before it is
// taken, as in QLineEdit.
qsizetype Textzeile::PositionBei(qreal x) const {
    qsizetype i = m_erstes;
    qreal links = Zeile().left() + m_versatz;
    while (i > 0 && x < links) {
        --i;
        links -= Breite(i);
    }
    while (i < m_text.size()) {
        const qreal breite = Breite(i);
        if (x <= links + breite / 2) {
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
    m_caret.Neu(this, hasFocus());
    update();
    AuswahlMelden();
}

// Scrolls as little as needed to show the cursor, the way QLineEdit does: a cursor past the
// right edge ends up one pixel inside it, one past the left edge at the edge.
void Textzeile::SichtbarMachen() {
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
            x += Breite(i);
            ++i;
        }
        if (x > rechts) {
            RechtsAnlegen(m_cursor, rechts);
        }
    }

    // A text scrolled out at the left must not leave room free at the right.
    if (m_erstes == 0 && m_versatz >= 0) {
        return;
    }
    qsizetype i = m_erstes;
    qreal x = m_versatz;
    while (i < n && x <= rechts) {
        x += Breite(i);
        ++i;
    }
    if (x < rechts) {
        RechtsAnlegen(n, rechts);
    }
}

// Places the view so that the boundary before character `ende` lies at `rechts`; a text that
// fits up to there starts at the left edge instead.
void Textzeile::RechtsAnlegen(qsizetype ende, qreal rechts) {
    qsizetype i = ende;
    qreal x = rechts;
    while (i > 0 && x > 0) {
        --i;
        x -= Breite(i);
    }
    if (i == 0 && x >= 0) {
        m_erstes = 0;
        m_versatz = 0;
    } else {
        m_erstes = i;
        m_versatz = x;
    }
}

const QPixmap& Textzeile::Rahmen(const QStyleOptionFrame& option) {
    const qreal dpr = devicePixelRatio();
    if (m_rahmen.size() != size() * dpr || m_rahmen.devicePixelRatio() != dpr ||
        m_rahmenZustand != option.state || m_rahmenPalette != option.palette.cacheKey()) {
        m_rahmen = QPixmap(size() * dpr);
        m_rahmen.setDevicePixelRatio(dpr);
        m_rahmen.fill(Qt::transparent);
        QPainter p(&m_rahmen);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p, this);
        m_rahmenZustand = option.state;
        m_rahmenPalette = option.palette.cacheKey();
    }
    return m_rahmen;
}

// Screen readers follow the cursor and the selection.
void Textzeile::AuswahlMelden() {
    if (hasSelectedText()) {
        const auto anfang = int(qMin(m_anker, m_cursor));
        QAccessibleTextSelectionEvent auswahl(this, anfang, anfang + int(selectionLength()));
        auswahl.setCursorPosition(int(m_cursor));
        QAccessible::updateAccessibility(&auswahl);
    } else {
        QAccessibleTextCursorEvent cursor(this, int(m_cursor));
        QAccessible::updateAccessibility(&cursor);
    }
}
