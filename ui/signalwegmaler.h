#pragma once

#include <QColor>
#include <QStaticText>
#include <array>

#include "tastung.h"

class QPainter;
class SignalwegGeometrie;
struct Wegstand;

// Draws the picture "Signalweg" with a painter: the parts that stay while the machine is set
// up the same, and over them those that change with each letter. The screen, PNG and SVG
// pictures are all drawn from these; the screen copies the parts it draws per letter.
class SignalwegMaler {
public:
    explicit SignalwegMaler(const SignalwegGeometrie& mass);

    static QColor Farbe(dizuvo::Richtung richtung);
    static QChar Buchstabe(int index);
    static QLatin1String Roemisch(int nummer);
    // Which of the 52 window pictures slot `slot` shows: the letter, and whether it steps.
    static int Fensterbild(const Wegstand& stand, int slot);

    // Prepares the letters for the geometry's fonts and columns.
    void Vorbereiten();

    void Hintergrund(QPainter& maler, const Wegstand& stand) const;
    void Vordergrund(QPainter& maler, const Wegstand& stand) const;

    void Kontakt(QPainter& maler, QPointF mitte, bool hin, bool rueck) const;
    void Lampe(QPainter& maler, int index) const;
    void Taste(QPainter& maler, int index) const;
    void Fenster(QPainter& maler, int slot, int bild) const;
    // `art` 0 for the way in, 1 back, 2 both.
    void Schild(QPainter& maler, int stufe, int index, int art) const;

private:
    void Koepfe(QPainter& maler, const Wegstand& stand) const;
    void Legende(QPainter& maler) const;

    const SignalwegGeometrie& m_mass;
    std::array<QStaticText, 52> m_fenster; // each window letter, without and with its step
    std::array<QStaticText, 26> m_schild;
    std::array<QStaticText, 26> m_lampe;
    std::array<QStaticText, 26> m_taste;
};
