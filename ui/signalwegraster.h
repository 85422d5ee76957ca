#pragma once

#include <QImage>
#include <QList>
#include <QRegion>
#include <array>
#include <functional>

class QPainter;
class SignalwegMaler;
class SignalwegGeometrie;
struct Wegstand;

// The picture "Signalweg" on the screen, written straight into the screen's image: the plain
// picture drawn once per size, screen scale and set-up, and for each letter only the parts
// that change, copied from pictures drawn once each.
class SignalwegRaster {
public:
    SignalwegRaster(const SignalwegGeometrie& mass, const SignalwegMaler& maler);

    bool Leer() const { return m_vorrat.isNull(); }
    void Verwerfen() { m_vorrat = QImage(); }
    // Draws the plain picture and the parts drawn per letter.
    void Aufbauen(const Wegstand& stand);

    // Where the parts that change with each letter are drawn, in screen pixels.
    QList<QRect> Teile(const Wegstand& stand) const;
    // The region of the window that the rectangles in screen pixels cover.
    QRegion Region(const QList<QRect>& pixel) const;

    // Paints `region` of the window with `maler`; after a keyed letter (`nachgezogen`) only
    // the last letter's parts `zurueck` are put back to the plain picture and the new ones
    // drawn. `ganz`: the region holds all that is drawn per letter.
    void Malen(QPainter& maler, const QRegion& region, bool nachgezogen, bool ganz,
               const QList<QRect>& zurueck, const Wegstand& stand) const;
    // The picture as on the screen.
    QImage Bild(const Wegstand& stand) const;

private:
    // A part drawn once and copied to its place, in screen pixels.
    struct Abbild {
        QImage Bild;
        QPoint Ort;
    };

    void Bilder();
    void Weisse();
    Abbild Abbilden(const QRectF& feld, const std::function<void(QPainter&)>& malen) const;
    void Zeichnen(QImage& bild, QPoint versatz, const QList<QRect>& grenzen,
                  const std::array<QRect, 5>& weiss, const Wegstand& stand) const;

    const SignalwegGeometrie& m_mass;
    const SignalwegMaler& m_maler;
    QImage m_vorrat;
    // Where the wires run in the gaps and the plain picture is white.
    std::array<QRect, 5> m_weiss;
    // The lit contacts for the way in, back and both; each lamp lit, each key pressed, each
    // window letter; for the picture of this size in screen pixels.
    std::array<Abbild, 3> m_kontaktBild;
    std::array<Abbild, 26> m_lampenBild;
    std::array<Abbild, 26> m_tastenBild;
    std::array<Abbild, 52> m_fensterBild;
    // Each letter's box, for the way in, back and both, at the first rotor's column.
    std::array<Abbild, 78> m_schildBild;
};
