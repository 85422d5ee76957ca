#pragma once

#include <QPlainTextEdit>

// A read-only multi-line field only the program writes. It keeps Tab, Escape and Enter for
// itself. Actions added to it follow its own entries in its context menu.
class Notizfeld : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit Notizfeld(QWidget* parent);

protected:
    bool focusNextPrevChild(bool next) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Losgelassen(const QMouseEvent& bewegung);
};
