#include "signalwegraster.h"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "signalweggeometrie.h"
#include "signalwegmaler.h"
#include "wegstand.h"

namespace {

constexpr int Stufen = 6;
constexpr int Tastatur = 5;
constexpr dizuvo::Richtung Hin = dizuvo::Richtung::Hin;
constexpr dizuvo::Richtung Rueck = dizuvo::Richtung::Rueck;

// The union of many rectangles, built as the toolkit keeps a region: bands from top to
// bottom, each with its pieces from left to right, apart. Joined one by one, each rectangle
// would go over the whole growing region again.
QRegion Vereinigt(const QList<QRect>& liste) {
    std::vector<QRect> rechtecke;
    rechtecke.reserve(std::size_t(liste.size()));
    std::vector<int> kanten;
    kanten.reserve(std::size_t(liste.size()) * 2);
    for (const QRect& r : liste) {
        if (!r.isEmpty()) {
            rechtecke.push_back(r);
        }
    }
    // Rectangles one above the other with the same sides, touching or overlapping, as one:
    // the strips in the gaps before and after a letter, which would reach into many bands.
    std::sort(rechtecke.begin(), rechtecke.end(), [](const QRect& a, const QRect& b) {
        return std::tuple(a.left(), a.right(), a.top()) < std::tuple(b.left(), b.right(), b.top());
    });
    std::size_t m = 0;
    for (std::size_t i = 0; i < rechtecke.size(); ++i) {
        if (m > 0 && rechtecke[m - 1].left() == rechtecke[i].left() &&
            rechtecke[m - 1].right() == rechtecke[i].right() &&
            rechtecke[i].top() <= rechtecke[m - 1].bottom() + 1) {
            rechtecke[m - 1].setBottom(qMax(rechtecke[m - 1].bottom(), rechtecke[i].bottom()));
        } else {
            rechtecke[m++] = rechtecke[i];
        }
    }
    rechtecke.resize(m);
    for (const QRect& r : rechtecke) {
        kanten.push_back(r.top());
        kanten.push_back(r.bottom() + 1);
    }
    std::sort(rechtecke.begin(), rechtecke.end(),
              [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    std::sort(kanten.begin(), kanten.end());
    kanten.erase(std::unique(kanten.begin(), kanten.end()), kanten.end());
    // The rectangles reaching into the current band, by their left edge.
    std::vector<QRect> aktiv;
    aktiv.reserve(rechtecke.size());
    std::vector<QRect> baender;
    baender.reserve(rechtecke.size() * 4);
    std::size_t anfangVorige = 0;
    std::size_t naechstes = 0;
    for (std::size_t k = 0; k + 1 < kanten.size(); ++k) {
        const int oben = kanten[k];
        const int unten = kanten[k + 1];
        for (; naechstes < rechtecke.size() && rechtecke[naechstes].top() == oben; ++naechstes) {
            aktiv.push_back(rechtecke[naechstes]);
            for (std::size_t i = aktiv.size() - 1; i > 0 && aktiv[i].left() < aktiv[i - 1].left();
                 --i) {
                std::swap(aktiv[i], aktiv[i - 1]);
            }
        }
        // In one pass: those that ended leave, the others join into pieces.
        const std::size_t anfang = baender.size();
        std::size_t bleiben = 0;
        for (const QRect& r : aktiv) {
            if (r.bottom() < oben) {
                continue;
            }
            aktiv[bleiben++] = r;
            if (baender.size() > anfang && r.left() <= baender.back().right() + 1) {
                baender.back().setRight(qMax(baender.back().right(), r.right()));
            } else {
                baender.emplace_back(r.left(), oben, r.width(), unten - oben);
            }
        }
        aktiv.resize(bleiben);
        // The same pieces right under the band above: that band grows.
        const std::size_t n = baender.size() - anfang;
        bool gleich = anfang > anfangVorige && n == anfang - anfangVorige &&
                      baender[anfangVorige].bottom() + 1 == oben;
        for (std::size_t i = 0; gleich && i < n; ++i) {
            gleich = baender[anfangVorige + i].left() == baender[anfang + i].left() &&
                     baender[anfangVorige + i].right() == baender[anfang + i].right();
        }
        if (gleich) {
            baender.resize(anfang);
            for (std::size_t i = anfangVorige; i < anfang; ++i) {
                baender[i].setBottom(unten - 1);
            }
        } else if (n > 0) {
            anfangVorige = anfang;
        }
    }
    QRegion region;
    region.setRects(baender.data(), int(baender.size()));
    return region;
}

// Copies the rectangles `teile` of `von` into `nach` at `versatz`, all in screen pixels and
// both images of 32 bits a pixel, line by line.
template <class Teile>
void Kopieren(const QImage& von, QImage& nach, const Teile& teile, QPoint versatz) {
    const QRect grenze = von.rect() & nach.rect().translated(-versatz);
    const qsizetype vonZeile = von.bytesPerLine();
    const qsizetype nachZeile = nach.bytesPerLine();
    const uchar* const quelle = von.constBits();
    uchar* const ziel = nach.bits();
    for (const QRect& teil : teile) {
        const QRect r = teil & grenze;
        if (r.isEmpty()) {
            continue;
        }
        const std::size_t laenge = std::size_t(r.width()) * 4;
        const uchar* aus = quelle + r.top() * vonZeile + r.left() * 4;
        uchar* ein = ziel + (r.top() + versatz.y()) * nachZeile + (r.left() + versatz.x()) * 4;
        for (int y = r.top(); y <= r.bottom(); ++y, aus += vonZeile, ein += nachZeile) {
            std::memcpy(ein, aus, laenge);
        }
    }
}

// A premultiplied colour over an opaque one.
QRgb Ueber(QRgb oben, QRgb unten) {
    const uint rest = 255 - qAlpha(oben);
    uint rb = (unten & 0xff00ff) * rest;
    rb = ((rb + ((rb >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    uint ag = ((unten >> 8) & 0xff00ff) * rest;
    ag = (ag + ((ag >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return oben + (ag | rb);
}

// Fills `r` of `bild` with `farbe`; with a `periode`, only the first `strichel` pixels of
// each period along the strip, counted from the picture's edge at `ursprung`, so that where
// two strips meet their dashes line up.
void Fuellen(QImage& bild, QRect r, QPoint ursprung, QRgb farbe, int periode, int strichel) {
    const bool quer = r.width() > r.height();
    r &= bild.rect();
    if (r.isEmpty()) {
        return;
    }
    const qsizetype zeilenlaenge = bild.bytesPerLine();
    uchar* zeile = bild.bits() + r.top() * zeilenlaenge;
    // Where in its period the first line and the first column lie.
    int y = periode == 0 ? 0 : ((r.top() - ursprung.y()) % periode + periode) % periode;
    const int x = periode == 0 ? 0 : ((r.left() - ursprung.x()) % periode + periode) % periode;
    for (int n = r.height(); n > 0; --n, zeile += zeilenlaenge) {
        auto* pixel = reinterpret_cast<QRgb*>(zeile) + r.left();
        if (periode == 0 || (!quer && y < strichel)) {
            std::fill(pixel, pixel + r.width(), farbe);
        } else if (quer) {
            for (int i = 0, p = x; i < r.width(); ++i, p = p + 1 == periode ? 0 : p + 1) {
                if (p < strichel) {
                    pixel[i] = farbe;
                }
            }
        }
        if (periode != 0 && ++y == periode) {
            y = 0;
        }
    }
}

// One gap's strip where its wires run, in the picture's screen pixels: white in the plain
// picture over all of `Streifen`; where the last letter's wires were, and the new ones.
struct Spaltstreifen {
    QRect Streifen;
    QRect Weiss;
    QRect Hin;
    QRect Rueck;
};

// The gaps' wires, line by line across all gaps at once: the lines lie a whole picture row
// apart in memory, and each is visited once. Each line of a gap that had or gets a wire is
// written whole, white with the way in and the way back's dash where they run.
void Spalten(QImage& bild, QPoint versatz, const std::vector<Spaltstreifen>& spalten, QRgb blau,
             QRgb orange, int periode, int strichel) {
    if (spalten.empty()) {
        return;
    }
    // For each gap its four lines: plain, with the way in, with the way back, with both.
    std::vector<std::array<std::vector<QRgb>, 4>> muster(spalten.size());
    int oben = INT_MAX;
    int unten = INT_MIN;
    for (std::size_t i = 0; i < spalten.size(); ++i) {
        const Spaltstreifen& spalt = spalten[i];
        for (std::size_t art = 0; art < 4; ++art) {
            std::vector<QRgb>& linie = muster[i][art];
            linie.assign(std::size_t(spalt.Streifen.width()), 0xffffffff);
            for (int x = spalt.Streifen.left(); x <= spalt.Streifen.right(); ++x) {
                QRgb& pixel = linie[std::size_t(x - spalt.Streifen.left())];
                if ((art & 1) && x >= spalt.Hin.left() && x <= spalt.Hin.right()) {
                    pixel = blau;
                }
                if ((art & 2) && x >= spalt.Rueck.left() && x <= spalt.Rueck.right()) {
                    pixel = orange;
                }
            }
        }
        const QRect alles = spalt.Weiss | spalt.Hin | spalt.Rueck;
        oben = qMin(oben, alles.top());
        unten = qMax(unten, alles.bottom());
    }
    const qsizetype zeilenlaenge = bild.bytesPerLine();
    uchar* zeile = bild.bits() + (oben + versatz.y()) * zeilenlaenge + versatz.x() * 4;
    for (int y = oben; y <= unten; ++y, zeile += zeilenlaenge) {
        const bool strich = y % periode < strichel;
        for (std::size_t i = 0; i < spalten.size(); ++i) {
            const Spaltstreifen& spalt = spalten[i];
            const bool mitHin = y >= spalt.Hin.top() && y <= spalt.Hin.bottom();
            const bool mitRueck = y >= spalt.Rueck.top() && y <= spalt.Rueck.bottom();
            if (mitHin || mitRueck || (y >= spalt.Weiss.top() && y <= spalt.Weiss.bottom())) {
                const std::vector<QRgb>& linie =
                    muster[i][(mitHin ? 1 : 0) | (mitRueck && strich ? 2 : 0)];
                std::memcpy(zeile + spalt.Streifen.left() * 4, linie.data(), linie.size() * 4);
            }
        }
    }
}

} // namespace

SignalwegRaster::SignalwegRaster(const SignalwegGeometrie& mass, const SignalwegMaler& maler)
    : m_mass(mass), m_maler(maler) {}

void SignalwegRaster::Aufbauen(const Wegstand& stand) {
    m_vorrat = QImage((QSizeF(m_mass.Groesse()) * m_mass.Dpr()).toSize(), QImage::Format_RGB32);
    m_vorrat.setDevicePixelRatio(m_mass.Dpr());
    QPainter vorrat(&m_vorrat);
    m_maler.Hintergrund(vorrat, stand);
    vorrat.end();
    Bilder();
    Weisse();
}

QRegion SignalwegRaster::Region(const QList<QRect>& pixel) const {
    const qreal dpr = m_mass.Dpr();
    if (dpr == 1) {
        return Vereinigt(pixel);
    }
    QList<QRect> punkte;
    punkte.reserve(pixel.size());
    for (const QRect& r : pixel) {
        punkte << QRectF(QPointF(r.topLeft()) / dpr, QSizeF(r.size()) / dpr).toAlignedRect();
    }
    return Vereinigt(punkte);
}

void SignalwegRaster::Malen(QPainter& maler, const QRegion& region, bool nachgezogen, bool ganz,
                            const QList<QRect>& zurueck, const Wegstand& stand) const {
    const qreal dpr = m_mass.Dpr();
    const auto inPixeln = [&] {
        QList<QRect> pixel(region.begin(), region.end());
        if (dpr != 1) {
            for (QRect& teil : pixel) {
                teil = m_mass.Geraet(teil);
            }
        }
        return pixel;
    };
    // Where the window is painted into an image in memory, as it is for the screen, the
    // picture is drawn straight into it, line by line: through the painter each piece of the
    // region would cost as much as a hundred lines.
    QPaintEngine* maschine = maler.paintEngine();
    const QTransform lage = maler.deviceTransform();
    if (maschine && maschine->type() == QPaintEngine::Raster && maschine->paintDevice() &&
        maschine->paintDevice()->devType() == QInternal::Image &&
        lage.type() <= QTransform::TxScale && lage.m11() == dpr && lage.m22() == dpr &&
        lage.dx() == std::round(lage.dx()) && lage.dy() == std::round(lage.dy())) {
        auto* ziel = static_cast<QImage*>(maschine->paintDevice());
        const QImage::Format art = ziel->format();
        if ((art == QImage::Format_RGB32 || art == QImage::Format_ARGB32_Premultiplied ||
             art == QImage::Format_ARGB32) &&
            ziel->isDetached()) {
            const QPoint versatz(int(lage.dx()), int(lage.dy()));
            // Where the plain picture is white in a gap, the last letter's wires are not
            // copied back but filled white as the new ones are drawn.
            std::array<QRect, Stufen - 1> weiss{};
            // An image without alpha keeps what it showed in the region; one with alpha may
            // have been cleared there, and is then drawn anew in all of it.
            if (nachgezogen && art == QImage::Format_RGB32) {
                QList<QRect> kopiert;
                for (const QRect& teil : zurueck) {
                    const auto luecke =
                        std::find_if(m_weiss.begin(), m_weiss.end(),
                                     [&](const QRect& w) { return w.contains(teil); });
                    if (luecke != m_weiss.end()) {
                        weiss[std::size_t(luecke - m_weiss.begin())] |= teil;
                    } else {
                        kopiert << teil;
                    }
                }
                Kopieren(m_vorrat, *ziel, kopiert, versatz);
                Zeichnen(*ziel, versatz, QList<QRect>(), weiss, stand);
            } else {
                const QList<QRect> pixel = inPixeln();
                Kopieren(m_vorrat, *ziel, pixel, versatz);
                Zeichnen(*ziel, versatz, ganz ? QList<QRect>() : pixel, weiss, stand);
            }
            return;
        }
    }
    const QImage bild = Bild(stand);
    maler.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
    for (const QRect& teil : inPixeln()) {
        maler.drawImage(teil, bild, teil);
    }
}

QImage SignalwegRaster::Bild(const Wegstand& stand) const {
    if (m_vorrat.isNull()) {
        QImage bild((QSizeF(m_mass.Groesse()) * m_mass.Dpr()).toSize(), QImage::Format_RGB32);
        bild.setDevicePixelRatio(m_mass.Dpr());
        QPainter maler(&bild);
        m_maler.Hintergrund(maler, stand);
        m_maler.Vordergrund(maler, stand);
        return bild;
    }
    QImage bild = m_vorrat.copy();
    Zeichnen(bild, QPoint(), QList<QRect>(), {}, stand);
    return bild;
}
// The strips in the gaps where the wires run, as far as the plain picture is white there.
void SignalwegRaster::Weisse() {
    const qreal strich = m_mass.Strich();
    for (int luecke = 0; luecke < Stufen - 1; ++luecke) {
        const QRect streifen = m_mass.Geraet(QRectF(m_mass.Luecke(luecke) - 2 * strich, 0,
                                                    4 * strich, m_mass.Groesse().height())) &
                               m_vorrat.rect();
        // From the middle up and down while the lines are white.
        const auto weiss = [&](int y) {
            const auto* zeile = reinterpret_cast<const QRgb*>(m_vorrat.constScanLine(y));
            return std::all_of(zeile + streifen.left(), zeile + streifen.right() + 1,
                               [](QRgb farbe) { return farbe == 0xffffffff; });
        };
        int oben = m_vorrat.height() / 2;
        int unten = oben;
        if (streifen.isEmpty() || !weiss(oben)) {
            m_weiss[std::size_t(luecke)] = QRect();
            continue;
        }
        while (oben > 0 && weiss(oben - 1)) {
            --oben;
        }
        while (unten + 1 < m_vorrat.height() && weiss(unten + 1)) {
            ++unten;
        }
        m_weiss[std::size_t(luecke)] =
            QRect(streifen.left(), oben, streifen.width(), unten - oben + 1);
    }
}
// Where the parts that change with each letter are drawn, in screen pixels.
QList<QRect> SignalwegRaster::Teile(const Wegstand& stand) const {
    QList<QRect> teile;
    if (stand.Walzen[0] == 0) {
        return teile;
    }
    // Where a part's picture lies, or before there are pictures the room it is drawn in.
    const auto stelle = [&](const Abbild& abbild, QPoint versatz, const QRectF& feld) {
        return abbild.Bild.isNull() ? m_mass.Geraet(feld)
                                    : QRect(abbild.Ort + versatz, abbild.Bild.size());
    };
    for (int slot = 0; slot < 3; ++slot) {
        teile << stelle(m_fensterBild[std::size_t(SignalwegMaler::Fensterbild(stand, slot))],
                        m_mass.Fensterversatz(slot), m_mass.FensterFeld(slot));
    }
    if (!stand.Weg) {
        return teile;
    }
    const dizuvo::Spur& weg = *stand.Weg;
    const int lampe = SignalwegGeometrie::Index(weg, Tastatur, Rueck);
    const int taste = SignalwegGeometrie::Index(weg, Tastatur, Hin);
    teile << stelle(m_lampenBild[std::size_t(lampe)], QPoint(), m_mass.Lampenfeld(lampe))
          << stelle(m_tastenBild[std::size_t(taste)], QPoint(), m_mass.Tastenfeld(taste));
    const std::array<QRectF, 11> hin = m_mass.Leitung(weg, Hin);
    const std::array<QRectF, 11> rueck = m_mass.Leitung(weg, Rueck);
    const QPoint ursprung = m_mass.Geraet(m_mass.Kontaktfeld(0, 0)).topLeft();
    for (std::size_t stufe = 0; stufe < Stufen; ++stufe) {
        teile << m_mass.Geraet(hin[stufe]) << m_mass.Geraet(rueck[stufe]);
        for (const int index : {SignalwegGeometrie::Index(weg, int(stufe), Hin),
                                SignalwegGeometrie::Index(weg, int(stufe), Rueck)}) {
            const QRectF feld = m_mass.Kontaktfeld(int(stufe), index);
            teile << stelle(m_kontaktBild[2], m_mass.Geraet(feld).topLeft() - ursprung, feld);
            if (stufe < Tastatur) {
                const QRectF schild = m_mass.Schild(int(stufe), index);
                teile << stelle(m_schildBild[std::size_t(index)],
                                m_mass.Geraet(schild).topLeft() -
                                    m_mass.Geraet(m_mass.Schild(1, index)).topLeft(),
                                schild);
            }
        }
    }
    // Both wires of a gap in one strip.
    for (std::size_t luecke = Stufen; luecke < hin.size(); ++luecke) {
        teile << (m_mass.Geraet(hin[luecke]) | m_mass.Geraet(rueck[luecke]));
    }
    return teile;
}
// The parts drawn per letter, each drawn once with the plain picture where the toolkit draws
// it, and copied from there.
void SignalwegRaster::Bilder() {
    for (std::size_t art = 0; art < m_kontaktBild.size(); ++art) {
        m_kontaktBild[art] = Abbilden(m_mass.Kontaktfeld(0, 0), [&](QPainter& maler) {
            m_maler.Kontakt(maler, QPointF(m_mass.Spalte(0), m_mass.Reihe(0)), art != 1, art != 0);
        });
    }
    for (int i = 0; i < 26; ++i) {
        m_lampenBild[std::size_t(i)] =
            Abbilden(m_mass.Lampenfeld(i), [&](QPainter& maler) { m_maler.Lampe(maler, i); });
        m_tastenBild[std::size_t(i)] =
            Abbilden(m_mass.Tastenfeld(i), [&](QPainter& maler) { m_maler.Taste(maler, i); });
    }
    for (int i = 0; i < 52; ++i) {
        m_fensterBild[std::size_t(i)] =
            Abbilden(m_mass.FensterFeld(0), [&](QPainter& maler) { m_maler.Fenster(maler, 0, i); });
    }
    for (int i = 0; i < 78; ++i) {
        m_schildBild[std::size_t(i)] = Abbilden(m_mass.Schild(1, i % 26), [&](QPainter& maler) {
            m_maler.Schild(maler, 1, i % 26, i / 26);
        });
    }
}
SignalwegRaster::Abbild
SignalwegRaster::Abbilden(const QRectF& feld, const std::function<void(QPainter&)>& malen) const {
    const QRect pixel = m_mass.Geraet(feld);
    QImage form(pixel.size(), QImage::Format_ARGB32_Premultiplied);
    form.setDevicePixelRatio(m_mass.Dpr());
    form.fill(Qt::transparent);
    {
        QPainter maler(&form);
        // Drawn at its place in the window, so that it matches what is drawn around it.
        maler.translate(-QPointF(pixel.topLeft()) / m_mass.Dpr());
        maler.setRenderHint(QPainter::Antialiasing);
        malen(maler);
    }
    // Only as far as it is drawn, over the plain picture there.
    QRect gezeichnet;
    for (int y = 0; y < form.height(); ++y) {
        const auto* zeile = reinterpret_cast<const QRgb*>(form.constScanLine(y));
        for (int x = 0; x < form.width(); ++x) {
            if (qAlpha(zeile[x]) != 0) {
                gezeichnet |= QRect(x, y, 1, 1);
            }
        }
    }
    Abbild abbild{m_vorrat.copy(gezeichnet.translated(pixel.topLeft())),
                  pixel.topLeft() + gezeichnet.topLeft()};
    for (int y = 0; y < abbild.Bild.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(abbild.Bild.scanLine(y));
        const auto* oben = reinterpret_cast<const QRgb*>(form.constScanLine(y + gezeichnet.top()));
        for (int x = 0; x < abbild.Bild.width(); ++x) {
            zeile[x] = Ueber(oben[x + gezeichnet.left()], zeile[x]);
        }
    }
    return abbild;
}
// The parts that change with each letter, into `bild` in screen pixels at `versatz`, inside
// `grenzen` if there are any: the window letters, the wires, lamp and key over the wires that
// lead to them, and the contacts the path passes.
void SignalwegRaster::Zeichnen(QImage& bild, QPoint versatz, const QList<QRect>& grenzen,
                               const std::array<QRect, 5>& weiss, const Wegstand& stand) const {
    const QList<QRect> ueberall = {bild.rect().translated(-versatz)};
    const QList<QRect>& innen = grenzen.isEmpty() ? ueberall : grenzen;
    const auto auftragen = [&](const Abbild& abbild, QPoint weiter) {
        for (const QRect& grenze : innen) {
            const QPoint ort = abbild.Ort + versatz + weiter;
            const QRect teil = QRect(ort, abbild.Bild.size()) & grenze.translated(versatz);
            Kopieren(abbild.Bild, bild, std::array<QRect, 1>{teil.translated(-ort)}, ort);
        }
    };
    const auto fuellen = [&](const QRect& teil, QRgb farbe, int periode, int strichel) {
        for (const QRect& grenze : innen) {
            Fuellen(bild, (teil & grenze).translated(versatz), versatz, farbe, periode, strichel);
        }
    };
    if (stand.Walzen[0] != 0) {
        for (int slot = 0; slot < 3; ++slot) {
            auftragen(m_fensterBild[std::size_t(SignalwegMaler::Fensterbild(stand, slot))],
                      m_mass.Fensterversatz(slot));
        }
    }
    if (stand.Weg) {
        const dizuvo::Spur& weg = *stand.Weg;
        const int periode = qRound(5 * m_mass.Strich() * m_mass.Dpr());
        const int strichel = qRound(3 * m_mass.Strich() * m_mass.Dpr());
        const std::array<QRectF, 11> hin = m_mass.Leitung(weg, Hin);
        const std::array<QRectF, 11> rueck = m_mass.Leitung(weg, Rueck);
        // The strips across over those in the gaps.
        const QRgb blau = SignalwegMaler::Farbe(Hin).rgb();
        const QRgb orange = SignalwegMaler::Farbe(Rueck).rgb();
        std::vector<Spaltstreifen> spalten;
        for (std::size_t i = Stufen; i < hin.size(); ++i) {
            const Spaltstreifen spalt{m_weiss[i - Stufen], weiss[i - Stufen], m_mass.Geraet(hin[i]),
                                      m_mass.Geraet(rueck[i])};
            if (grenzen.isEmpty() &&
                spalt.Streifen.contains(spalt.Weiss | spalt.Hin | spalt.Rueck) &&
                bild.rect().translated(-versatz).contains(spalt.Streifen)) {
                spalten.push_back(spalt);
            } else {
                fuellen(spalt.Weiss, 0xffffffff, 0, 0);
                fuellen(spalt.Hin, blau, 0, 0);
                fuellen(spalt.Rueck, orange, periode, strichel);
            }
        }
        Spalten(bild, versatz, spalten, blau, orange, periode, strichel);
        for (std::size_t i = 0; i < Stufen; ++i) {
            fuellen(m_mass.Geraet(hin[i]), blau, 0, 0);
            fuellen(m_mass.Geraet(rueck[i]), orange, periode, strichel);
        }
        auftragen(m_lampenBild[std::size_t(SignalwegGeometrie::Index(weg, Tastatur, Rueck))],
                  QPoint());
        auftragen(m_tastenBild[std::size_t(SignalwegGeometrie::Index(weg, Tastatur, Hin))],
                  QPoint());
        const QPoint ursprung = m_mass.Geraet(m_mass.Kontaktfeld(0, 0)).topLeft();
        for (int stufe = 0; stufe < Stufen; ++stufe) {
            const int a = SignalwegGeometrie::Index(weg, stufe, Hin);
            const int b = SignalwegGeometrie::Index(weg, stufe, Rueck);
            const auto setzen = [&](const Abbild& abbild, int index) {
                auftragen(abbild,
                          m_mass.Geraet(m_mass.Kontaktfeld(stufe, index)).topLeft() - ursprung);
            };
            if (a == b) {
                setzen(m_kontaktBild[2], a);
            } else {
                setzen(m_kontaktBild[0], a);
                setzen(m_kontaktBild[1], b);
            }
            // The letters of the path over its wires, each in a box of its own.
            if (stufe < Tastatur) {
                const auto schild = [&](int art, int index) {
                    auftragen(m_schildBild[std::size_t(art * 26 + index)],
                              m_mass.Geraet(m_mass.Schild(int(stufe), index)).topLeft() -
                                  m_mass.Geraet(m_mass.Schild(1, index)).topLeft());
                };
                if (a == b) {
                    schild(2, a);
                } else {
                    schild(0, a);
                    schild(1, b);
                }
            }
        }
    }
    if (!stand.Laeuft) {
        const QRgb grau = qPremultiply(qRgba(250, 250, 250, 170));
        for (const QRect& grenze : innen) {
            const QRect r = grenze.translated(versatz) & bild.rect();
            for (int y = r.top(); y <= r.bottom(); ++y) {
                auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
                for (int x = r.left(); x <= r.right(); ++x) {
                    zeile[x] = Ueber(grau, zeile[x]);
                }
            }
        }
    }
}
