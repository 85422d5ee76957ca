#pragma once

#include <QLineEdit>

#include "blinker.h"

// A single-line edit for one setting. Characters that an input method composes are typed
// through the key filters like any other. Read-only, it still shows its blinking caret while
// it has the focus, so the user sees where a selection starts.
class Einstellfeld : public QLineEdit {
    Q_OBJECT

public:
    explicit Einstellfeld(QWidget* parent);

    // Every letter typed or pasted is stored as a capital.
    void setGrossbuchstaben(bool an);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    bool EigenerCaret() const;
    void CaretZeigen();
    QRect Caret() const;

    Blinker m_caret;
};
