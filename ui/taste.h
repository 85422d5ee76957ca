#pragma once

#include <QPushButton>

// A push button that Enter clicks as well as Space while it has the focus.
class Taste : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
