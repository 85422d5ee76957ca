#pragma once

#include <QImage>
#include <QList>
#include <QRegion>
#include <QStaticText>
#include <QWidget>
#include <array>
#include <functional>

#include "tastung.h"
#include "wegstand.h"

class QPainter;

// The window "Dizuvo – Signalweg": the machine drawn as six columns of 26 contacts, reflector
// left, keyboard right, and the last letter's way in and back through them as wires along
// the rows and the gaps between the columns. It draws the unchanging parts once per size and
// per keying only the wires, the lit contacts and the rotors' letters.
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
    // The box of the letter beside contact `index` of `stufe` (the reflector to the
    // plugboard); where the path passes the contact, no wire runs inside it.
    QRectF Schild(Stufe stufe, int index) const;

    // The path in words, as the picture's accessible description says it.
    QString Beschreibung() const;

    QSize sizeHint() const override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // A part drawn once and copied to its place, in screen pixels.
    struct Abbild {
        QImage Bild;
        QPoint Ort;
    };

    void BildSpeichern();
    bool Schreiben(const QString& datei, QString* fehler) const;
    void Hintergrund(QPainter& maler) const;
    void Vordergrund(QPainter& maler) const;
    void Zeichnen(QImage& bild, QPoint versatz, const QList<QRect>& grenzen,
                  const std::array<QRect, 5>& weiss) const;
    void Koepfe(QPainter& maler) const;
    void KontaktMalen(QPainter& maler, QPointF mitte, bool hin, bool rueck) const;
    void LampeMalen(QPainter& maler, int index) const;
    void TasteMalen(QPainter& maler, int index) const;
    void FensterMalen(QPainter& maler, int slot, int index, bool dreht) const;
    void SchildMalen(QPainter& maler, int stufe, int index, int art) const;
    int Legende(QPainter* maler) const;
    int Fensterbild(int slot) const;
    void Vorbereiten();
    void Bilder();
    void Weisse();
    Abbild Abbilden(const QRectF& feld, const std::function<void(QPainter&)>& malen) const;
    static void Auftragen(QImage& bild, const Abbild& abbild, QPoint versatz, const QRect& grenze);
    QRectF FensterFeld(int slot) const;
    QPoint Fensterversatz(int slot) const;
    QRectF Lampe(int index) const;
    QRectF Lampenfeld(int index) const;
    QRectF Tastenfeld(int index) const;
    QRectF Kontaktfeld(int stufe, int index) const;
    std::array<QRectF, 11> Leitung(Richtung richtung) const;
    qreal Luecke(int luecke) const;
    QList<QRect> Teile() const;
    QRect Geraet(const QRectF& r) const;
    QRegion Region(const QList<QRect>& pixel) const;
    qreal Spalte(int stufe) const;
    qreal Reihe(int index) const;
    qreal Radius() const;
    qreal Kopf() const;
    qreal Fuss() const;
    qreal Strich() const;
    qreal Raster(qreal wert) const;
    void Beschreiben();

    struct Masse {
        QSize Groesse;
        qreal Dpr = 0;
        std::array<qreal, 6> Spalten{};
        std::array<qreal, 26> Reihen{};
        qreal Radius = 0;
        qreal Strich = 0;
    };
    const Masse& Mass() const;

    Wegstand m_stand;
    QFont m_schrift;
    QFont m_fett;
    qreal m_zeile = 0;
    int m_legendenZeilen = 1;
    mutable Masse m_masse;
    std::array<QStaticText, 52> m_fenster; // each window letter, without and with its step
    std::array<QStaticText, 26> m_schild;
    std::array<QStaticText, 26> m_lampe;
    std::array<QStaticText, 26> m_taste;
    qreal m_dpr = 1;
    // The columns, contacts, letters and heads, drawn once per size, screen scale and set-up;
    // where the parts of the last letter are; those not yet repainted and their region.
    QImage m_vorrat;
    QList<QRect> m_teile;
    QList<QRect> m_offen;
    QList<QRect> m_alt;
    // Where the wires run in the gaps and the plain picture is white.
    std::array<QRect, 5> m_weiss;
    QRegion m_angefordert;
    // The lit contacts for the way in, back and both; each lamp lit, each key pressed, each
    // window letter; for the picture of this size in screen pixels.
    std::array<Abbild, 3> m_kontaktBild;
    std::array<Abbild, 26> m_lampenBild;
    std::array<Abbild, 26> m_tastenBild;
    std::array<Abbild, 52> m_fensterBild;
    // Each letter's box, for the way in, back and both, at the first rotor's column.
    std::array<Abbild, 78> m_schildBild;
    // Where the last picture was saved, for the next.
    QString m_ordner;
};
