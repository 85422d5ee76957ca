#include "signalweggeometrie.h"

#include <QFontMetricsF>
#include <cmath>

namespace {

constexpr int Stufen = 6;

} // namespace

SignalwegGeometrie::SignalwegGeometrie(QSize groesse, qreal dpr, const QFont& grund)
    : m_groesse(groesse), m_dpr(dpr), m_schrift(grund) {
    // The letters' size is worked out for a legend of one line; where it takes more, the
    // rows move closer.
    const qreal reihe = (m_groesse.height() - Kopf() - Fuss()) / 26.0;
    m_schrift.setPixelSize(qBound(7, int(reihe * 0.62), 16));
    m_fett = m_schrift;
    m_fett.setBold(true);
    m_zeile = QFontMetricsF(m_schrift).height();
    Vermessen();
    m_legendenZeilen = Legende().back().Zeile + 1;
    Vermessen();
}

// The picture's columns are the core's parts, in the same order.
int SignalwegGeometrie::Index(const dizuvo::Spur& weg, int stufe, dizuvo::Richtung richtung) {
    return weg[dizuvo::Spurindex(static_cast<dizuvo::Teil>(stufe), richtung)];
}

// The places of columns and rows, worked out once: each letter asks for them many times.
void SignalwegGeometrie::Vermessen() {
    const qreal breite = m_groesse.width();
    const qreal hoehe = m_groesse.height();
    const qreal rand = breite * 0.07;
    for (int stufe = 0; stufe < Stufen; ++stufe) {
        m_spalten[std::size_t(stufe)] = Raster(rand + stufe * (breite - 2 * rand) / (Stufen - 1));
    }
    const qreal unten = Fuss() + 6;
    for (int index = 0; index < 26; ++index) {
        m_reihen[std::size_t(index)] =
            Raster(Kopf() + (index + 0.5) * (hoehe - Kopf() - unten) / 26.0);
    }
    const qreal reihe = (hoehe - Kopf() - unten) / 26.0;
    m_radius = qMax(2.5, qMin(reihe * 0.4, Breite() * 0.08));
    m_strich = qMax(Raster(qMax(1.5, m_radius / 2.5)), 1 / m_dpr);
}

qreal SignalwegGeometrie::Kopf() const {
    return qBound(48.0, m_groesse.height() * 0.13, 96.0);
}

// The legend's lines under the contacts.
qreal SignalwegGeometrie::Fuss() const {
    return qBound(14.0, m_groesse.height() * 0.035, 22.0) + (m_legendenZeilen - 1) * m_zeile;
}

qreal SignalwegGeometrie::Reihe(int index) const {
    return m_reihen[std::size_t(qBound(0, index, 25))];
}

// Contacts and wires sit on whole screen pixels: the wires are then drawn sharp without
// smoothing, and a lit contact copied over its place matches the one drawn there.
qreal SignalwegGeometrie::Raster(qreal wert) const {
    return std::round(wert * m_dpr) / m_dpr;
}

// The middle of the white gap after stage `luecke`, between the contacts and the next
// stage's letters.
qreal SignalwegGeometrie::Luecke(int luecke) const {
    return Raster(Spalte(luecke) + Breite() * 0.42);
}

QPointF SignalwegGeometrie::Kontakt(int stufe, int index, dizuvo::Richtung richtung) const {
    const qreal halb = Radius() / 2;
    return {Spalte(stufe) + (richtung == dizuvo::Richtung::Hin ? -halb : halb), Reihe(index)};
}

// Where a lit contact is drawn over the plain one.
QRectF SignalwegGeometrie::Kontaktfeld(int stufe, int index) const {
    const qreal seite = 2 * std::ceil((Radius() + 2) * m_dpr) / m_dpr;
    return {Spalte(stufe) - seite / 2, Reihe(index) - seite / 2, seite, seite};
}

QRectF SignalwegGeometrie::Schild(int stufe, int index) const {
    const qreal reihe = (Reihe(25) - Reihe(0)) / 25;
    const qreal breite = Raster(QFontMetricsF(m_fett).horizontalAdvance(QLatin1Char('W')) + 5);
    const qreal hoehe = Raster(qMax(reihe * 0.92, 4.0));
    const qreal rechts = Spalte(stufe) + Raster(2 - Radius() * 1.6);
    return {rechts - breite, Raster(Reihe(index) - hoehe / 2), breite, hoehe};
}

QRectF SignalwegGeometrie::FensterFeld(int slot) const {
    const qreal breite = Breite();
    return {Spalte(1 + slot) - breite / 2, 4 + 3 * m_zeile, breite, m_zeile};
}

// How far the window letters of `slot` lie right of those of slot 1, in screen pixels.
QPoint SignalwegGeometrie::Fensterversatz(int slot) const {
    return {Geraet(FensterFeld(slot)).left() - Geraet(FensterFeld(0)).left(), 0};
}

QRectF SignalwegGeometrie::Lampe(int index) const {
    const qreal r = Radius();
    const qreal breite = Breite();
    return {Spalte(Stufen - 1) - breite * 0.27, Reihe(index) - r * 1.4, breite * 0.27 - r * 1.3,
            r * 2.8};
}

QRectF SignalwegGeometrie::Lampenfeld(int index) const {
    const QRectF lampe = Lampe(index);
    return {lampe.center() - QPointF(lampe.height(), lampe.height()),
            QSizeF(2 * lampe.height(), 2 * lampe.height())};
}

QRectF SignalwegGeometrie::Tastenfeld(int index) const {
    const qreal r = Radius();
    return Lampe(index).adjusted(-r, -r, r, r);
}

// One direction's wire as strips along the axes: across each stage at the height of its
// contact, the way in just above the contacts' middle and the way back just below, and down
// or up each gap between two stages, where the picture is white, the way in left of the way
// back. The six strips across come first, then the five in the gaps.
std::array<QRectF, 11> SignalwegGeometrie::Leitung(const dizuvo::Spur& weg,
                                                   dizuvo::Richtung richtung) const {
    const bool hin = richtung == dizuvo::Richtung::Hin;
    const qreal strich = Strich();
    const qreal abstand = Raster(qMax(1.0, Radius() / 6));
    std::array<qreal, Stufen - 1> x{};
    for (int luecke = 0; luecke < Stufen - 1; ++luecke) {
        x[std::size_t(luecke)] = Luecke(luecke) + (hin ? -2 : 1) * strich;
    }
    std::array<qreal, Stufen> y{};
    for (int stufe = 0; stufe < Stufen; ++stufe) {
        y[std::size_t(stufe)] =
            Reihe(Index(weg, stufe, richtung)) + (hin ? -abstand - strich : abstand);
    }
    std::array<QRectF, 11> teile;
    for (std::size_t stufe = 0; stufe < Stufen; ++stufe) {
        const qreal links = stufe == 0 ? Spalte(0) : x[stufe - 1];
        const qreal rechts = stufe + 1 == Stufen ? Spalte(Stufen - 1) : x[stufe] + strich;
        teile[stufe] = QRectF(links, y[stufe], rechts - links, strich);
    }
    for (std::size_t luecke = 0; luecke + 1 < Stufen; ++luecke) {
        const qreal oben = qMin(y[luecke], y[luecke + 1]);
        const qreal unten = qMax(y[luecke], y[luecke + 1]) + strich;
        teile[Stufen + luecke] = QRectF(x[luecke], oben, strich, unten - oben);
    }
    return teile;
}

// What the colours and the contacts' halves mean, under the contacts: its three entries, each
// a sample and its text, go on as many lines as the picture's width asks for.
std::array<SignalwegGeometrie::Eintrag, 3> SignalwegGeometrie::Legende() const {
    const qreal probe = 5 * 5 * Strich();
    const QFontMetricsF mass(m_schrift);
    const qreal luecke = mass.averageCharWidth();
    const qreal links = Spalte(0) - Breite() * 0.28;
    const qreal rechts = m_groesse.width() - links;
    std::array<Eintrag, 3> eintraege = {{
        {{}, probe, {}, QStringLiteral("Hinweg: Taste bis Reflektor"), 0},
        {{}, probe, {}, QStringLiteral("Rückweg: Reflektor bis Lampe"), 0},
        {{},
         2 * Radius(),
         {},
         QStringLiteral("Kontakt auf dem Weg: linke Hälfte hin, rechte zurück"),
         0},
    }};
    const qreal erste =
        m_groesse.height() - Fuss() - 2 + qBound(14.0, m_groesse.height() * 0.035, 22.0) / 2;
    int zeile = 0;
    qreal x = links;
    for (Eintrag& eintrag : eintraege) {
        const qreal breite = mass.horizontalAdvance(eintrag.Text);
        if (x > links && x + eintrag.Muster + luecke + breite > rechts) {
            ++zeile;
            x = links;
        }
        const qreal mitte = erste + zeile * m_zeile;
        eintrag.Ort = QPointF(x, mitte);
        eintrag.Textfeld = QRectF(x + eintrag.Muster + luecke, mitte - mass.height() / 2,
                                  breite + 2, mass.height());
        eintrag.Zeile = zeile;
        x += eintrag.Muster + luecke + breite + 3 * luecke;
    }
    return eintraege;
}

// The picture's rectangle `r` in screen pixels; the picture's places lie on whole ones.
QRect SignalwegGeometrie::Geraet(const QRectF& r) const {
    return QRectF(r.topLeft() * m_dpr, r.size() * m_dpr).toAlignedRect();
}
