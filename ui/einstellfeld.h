#pragma once

#include <QLineEdit>

// A single-line edit for one setting. Characters that an input method composes are typed
// through the key filters like any other.
class Einstellfeld : public QLineEdit {
    Q_OBJECT

public:
    explicit Einstellfeld(QWidget* parent);

    // Every letter typed or pasted is stored as a capital.
    void setGrossbuchstaben(bool an);

protected:
    void inputMethodEvent(QInputMethodEvent* event) override;
};
