#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <array>

#include "tastung.h"

// Where the parts of the picture "Signalweg" lie, for one size, screen scale and font: six
// columns of 26 contacts, reflector left, keyboard right, the heads above and the legend
// below. The places of contacts and wires lie on whole screen pixels.
class SignalwegGeometrie {
public:
    // One entry of the legend: its sample from `Ort`, `Muster` long, its text and its line.
    struct Eintrag {
        QPointF Ort;
        qreal Muster;
        QRectF Textfeld;
        QString Text;
        int Zeile;
    };

    SignalwegGeometrie() = default;
    SignalwegGeometrie(QSize groesse, qreal dpr, const QFont& grund);

    // The contact of column `stufe` that `weg` passes in `richtung`.
    static int Index(const dizuvo::Spur& weg, int stufe, dizuvo::Richtung richtung);

    QSize Groesse() const { return m_groesse; }
    QRect Rechteck() const { return {QPoint(), m_groesse}; }
    qreal Dpr() const { return m_dpr; }
    const QFont& Schrift() const { return m_schrift; }
    const QFont& Fett() const { return m_fett; }
    qreal Zeile() const { return m_zeile; }

    qreal Spalte(int stufe) const { return m_spalten[std::size_t(stufe)]; }
    qreal Reihe(int index) const;
    qreal Breite() const { return Spalte(1) - Spalte(0); }
    qreal Radius() const { return m_radius; }
    qreal Strich() const { return m_strich; }
    qreal Raster(qreal wert) const;
    qreal Luecke(int luecke) const;

    QPointF Kontakt(int stufe, int index, dizuvo::Richtung richtung) const;
    QRectF Kontaktfeld(int stufe, int index) const;
    QRectF Schild(int stufe, int index) const;
    QRectF FensterFeld(int slot) const;
    QPoint Fensterversatz(int slot) const;
    QRectF Lampe(int index) const;
    QRectF Lampenfeld(int index) const;
    QRectF Tastenfeld(int index) const;
    std::array<QRectF, 11> Leitung(const dizuvo::Spur& weg, dizuvo::Richtung richtung) const;
    std::array<Eintrag, 3> Legende() const;
    QRect Geraet(const QRectF& r) const;

private:
    qreal Kopf() const;
    qreal Fuss() const;
    void Vermessen();

    QSize m_groesse;
    qreal m_dpr = 1;
    QFont m_schrift;
    QFont m_fett;
    qreal m_zeile = 0;
    int m_legendenZeilen = 1;
    std::array<qreal, 6> m_spalten{};
    std::array<qreal, 26> m_reihen{};
    qreal m_radius = 0;
    qreal m_strich = 0;
};
