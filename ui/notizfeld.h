#pragma once

#include <QPlainTextEdit>

// A read-only multi-line field the program writes line by line. It keeps Tab, Escape and
// Enter for itself.
class Notizfeld : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit Notizfeld(QWidget* parent);

    void ZeileAnhaengen(const QString& zeile);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
};
