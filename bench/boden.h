#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The floor the window is measured against: plain Qt widgets with the window's 36 controls,
// places and fonts, doing per letter only what showing it needs: append it to a text of its
// own, show that in two framed labels, set a 3-letter line edit and put 8 lines in the memo.
// A QLabel lays out its whole text, so with `nurDasEnde` the labels get only the last
// characters, as many as they can show: a stricter floor for long texts.
class Boden : public QWidget {
public:
    explicit Boden(bool nurDasEnde = false);

    // Both labels show `text`, as the two fields show the window's two texts.
    void setText(const QString& text);
    QWidget* Taste() const { return m_taste; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Zeigen(QStringView neu);

    const bool m_nurDasEnde;
    QString m_text;
    QLabel* m_eingabe;
    QLabel* m_ausgabe;
    QLineEdit* m_grund;
    QPlainTextEdit* m_anzeige;
    QWidget* m_taste = nullptr;
    QString m_verdrahtung;
    int m_zaehler = 0;
};
