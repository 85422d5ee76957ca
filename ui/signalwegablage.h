#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QPainter;
class QWidget;

// Saves the picture of `fenster` under a name the user picks, in the format its ending asks
// for: as the screen shows it from `bild`, or as shapes drawn by `zeichnen`. It offers the
// folder the last picture went to.
class SignalwegAblage {
public:
    SignalwegAblage(QWidget* fenster, std::function<QImage()> bild,
                    std::function<void(QPainter&)> zeichnen);

    void Speichern();

private:
    bool Schreiben(const QString& datei, QString* fehler) const;

    QWidget* m_fenster;
    std::function<QImage()> m_bild;
    std::function<void(QPainter&)> m_zeichnen;
    // Where the last picture was saved, for the next.
    QString m_ordner;
};
