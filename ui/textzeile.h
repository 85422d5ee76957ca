#pragma once

#include <QBasicTimer>
#include <QFontMetricsF>
#include <QPixmap>
#include <QStyle>
#include <QWidget>
#include <array>

#include "blinker.h"

class QStyleOptionFrame;

// A read-only single-line text field that looks and behaves like a read-only QLineEdit but
// measures and draws only the characters in view, so that a letter appended to a text of
// 100,000 costs no more than one appended to an empty field. Each QChar is measured and
// placed on its own, without kerning or ligatures, which suits the plain letters the field is
// made for. Unlike a read-only QLineEdit it shows its blinking caret while it has the focus.
// Actions added to the field with addAction() follow its own entries in its context menu.
class Textzeile : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit Textzeile(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    // Like QLineEdit: the cursor goes to the end, the selection is cleared and the end is
    // scrolled into view.
    void setText(const QString& text);
    // The same as setText(text() + zeichen), but the text grows in place and only what
    // changed is repainted.
    void Anhaengen(QStringView zeichen);

    qsizetype cursorPosition() const { return m_cursor; }
    void setCursorPosition(qsizetype position);
    // Selects `laenge` characters from `anfang`; the cursor goes to the far end.
    void setSelection(qsizetype anfang, qsizetype laenge);
    QString selectedText() const;
    bool hasSelectedText() const { return m_anker != m_cursor; }
    // The selection's first character, or -1 without a selection.
    qsizetype selectionStart() const;
    qsizetype selectionLength() const { return qAbs(m_cursor - m_anker); }
    void selectAll();
    void copy() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    friend class TextzeileZugang;

    void initStyleOption(QStyleOptionFrame* option) const;
    QRect Inhalt() const;
    QRectF Zeile() const;
    void SchriftUebernehmen();
    qreal Breite(qsizetype i) const;
    qreal LinksVon(qsizetype position) const;
    QRectF ZeichenRechteck(qsizetype i) const;
    QRect CaretRechteck() const;
    qsizetype PositionBei(qreal x) const;
    void CursorSetzen(qsizetype position, bool markieren);
    void SichtbarMachen();
    void RechtsAnlegen(qsizetype ende, qreal rechts);
    void AuswahlMelden();
    const QPixmap& Rahmen(const QStyleOptionFrame& option);

    // The widget's font set to draw each character at the sum of the advances before it.
    QFont m_schrift;
    QFontMetricsF m_masse;
    // Advances of the Latin-1 characters, measured once each; negative until then.
    mutable std::array<qreal, 256> m_breiten;
    QString m_text;
    qsizetype m_cursor = 0;
    qsizetype m_anker = 0; // the other end of the selection; equal to m_cursor without one
    // The view: character m_erstes starts m_versatz pixels right of the line's left edge
    // (negative when it is partly scrolled out).
    qsizetype m_erstes = 0;
    qreal m_versatz = 0;
    QBasicTimer m_rollen;
    qreal m_zugX = 0;
    bool m_ziehen = false;
    Blinker m_caret;
    // The empty field as the style draws it, kept for repainting parts of it; redrawn when
    // the size, the state or the palette changes.
    QPixmap m_rahmen;
    QStyle::State m_rahmenZustand;
    qint64 m_rahmenPalette = 0;
};
