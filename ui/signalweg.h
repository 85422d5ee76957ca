#pragma once

#include <QPixmap>
#include <QRegion>
#include <QStaticText>
#include <QWidget>
#include <array>
#include <optional>

#include "tastung.h"

class QPainter;

// What the picture shows: the machine as last set up, and the path of the last keyed letter.
struct Wegstand {
    std::array<int, 3> Walzen{};     // rotor numbers 1 to 5, slot 1 first; 0 before any set-up
    std::array<char, 3> Ringe{};     // ring settings as letters
    std::array<char, 3> Fenster{};   // window letters
    char Reflektor = 0;              // 'B' or 'C'
    std::optional<dizuvo::Spur> Weg; // none until the first letter after a Start
    bool Laeuft = false;             // greyed while the window is in setting mode
};

// The window "Dizuvo – Signalweg": the machine drawn as six columns of 26 contacts, reflector
// left, keyboard right, and the last letter's way in and back through them. It draws the
// unchanging parts once per size and only the path and the rotors' letters per keying.
class Signalweg : public QWidget {
    Q_OBJECT

public:
    enum Stufe { Reflektor, Walze1, Walze2, Walze3, Steckerbrett, Tastatur };
    enum Richtung { Hin, Rueck };

    explicit Signalweg(QWidget* parent);

    void Setzen(const Wegstand& stand);

    // The point of the picture that shows whether the path passes contact `index` of `stufe`
    // in `richtung`: in the left half of the contact for the way in, the right for the way back.
    QPointF Kontakt(Stufe stufe, int index, Richtung richtung) const;
    static QColor Farbe(Richtung richtung);

    // The path in words, as the picture's accessible description says it.
    QString Beschreibung() const;

    QSize sizeHint() const override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BildSpeichern();
    bool Schreiben(const QString& datei, QString* fehler) const;
    void Hintergrund(QPainter& maler) const;
    void Vordergrund(QPainter& maler) const;
    void Koepfe(QPainter& maler) const;
    void Vorbereiten();
    QRectF FensterFeld(int slot) const;
    QRectF Lampe(int index) const;
    std::array<QPointF, 6> Punkte(Richtung richtung) const;
    // Where the parts that change with each letter are drawn.
    QRegion Umriss() const;
    qreal Spalte(int stufe) const;
    qreal Reihe(int index) const;
    qreal Radius() const;
    qreal Kopf() const;
    void Beschreiben();

    Wegstand m_stand;
    // The columns, contacts, letters and heads, drawn once per size, screen scale and set-up.
    QPixmap m_vorrat;
    QFont m_schrift;
    QFont m_fett;
    std::array<QStaticText, 26> m_fenster;
    std::array<QStaticText, 26> m_lampe;
};
