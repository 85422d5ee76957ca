#pragma once

#include <QLineEdit>

class QLabel;

// A single-line edit with its caption label to the left.
class BeschriftetesFeld : public QLineEdit {
    Q_OBJECT

public:
    BeschriftetesFeld(const QString& beschriftung, QWidget* parent);

    QLabel* EditLabel() const { return m_label; }

    // Places the field and its label: the label ends 3 px left of the field and is centred
    // on it vertically.
    void Platzieren(int links, int oben, int breite, int hoehe, int labelBreite);

    // Every letter typed or pasted is stored as a capital.
    void setGrossbuchstaben(bool an);

protected:
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    QLabel* m_label;
};
