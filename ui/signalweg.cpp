#include "signalweg.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStaticText>
#ifdef DIZUVO_SVG
#include <QSvgGenerator>
#endif
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "konstanten.h"

namespace {

constexpr int Stufen = 6;
constexpr const char* Roemisch[] = {"", "I", "II", "III", "IV", "V"};

QChar Buchstabe(int index) {
    return index >= 0 && index < 26 ? QLatin1Char(dizuvo::Alphabet[std::size_t(index)])
                                    : QLatin1Char('?');
}

// The picture's columns are the core's parts, in the same order.
std::size_t Spurindex(int stufe, Signalweg::Richtung richtung) {
    return dizuvo::Spurindex(static_cast<dizuvo::Teil>(stufe), richtung == Signalweg::Hin
                                                                   ? dizuvo::Richtung::Hin
                                                                   : dizuvo::Richtung::Rueck);
}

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

// Which rotors the next key moves on, in words, the fast rotor first.
QString Schritte(const std::array<bool, 3>& dreht) {
    QStringList walzen;
    for (int slot = 2; slot >= 0; --slot) {
        if (dreht[std::size_t(slot)]) {
            walzen << QStringLiteral("Walze %1").arg(slot + 1);
        }
    }
    if (walzen.isEmpty()) {
        return QStringLiteral("Mit der nächsten Taste dreht keine Walze weiter.");
    }
    const QString letzte = walzen.takeLast();
    return walzen.isEmpty() ? QStringLiteral("Mit der nächsten Taste dreht %1 weiter.").arg(letzte)
                            : QStringLiteral("Mit der nächsten Taste drehen %1 und %2 weiter.")
                                  .arg(walzen.join(QStringLiteral(", ")), letzte);
}

// The file name endings a picture can be saved under.
QStringList Endungen() {
    QStringList endungen;
    for (const QByteArray& art : QImageWriter::supportedImageFormats()) {
        endungen << QString::fromLatin1(art).toLower();
    }
#ifdef DIZUVO_SVG
    endungen << QStringLiteral("svg");
#endif
    endungen.sort();
    endungen.removeDuplicates();
    return endungen;
}

// File types named by their suffix alone: the toolkit would read into every file of the
// folder to name its type, and a named pipe there would keep the dialog waiting for ever.
class Dateiarten : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override {
        return info.isDir() ? QStringLiteral("Ordner")
                            : QStringLiteral("%1-Datei").arg(info.suffix().toUpper());
    }
};

} // namespace

Signalweg::Signalweg(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Signalweg"));
    setWindowTitle(QStringLiteral("Dizuvo – Signalweg"));
    setAccessibleName(QStringLiteral("Signalweg"));
    setMinimumSize(420, 320);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    auto* speichern = new QAction(QStringLiteral("Bild speichern …"), this);
    speichern->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    speichern->setShortcutContext(Qt::WindowShortcut);
    addAction(speichern);
    connect(speichern, &QAction::triggered, this, &Signalweg::BildSpeichern);
    Beschreiben();
}

// Escape closes the picture, as it closes the key search.
void Signalweg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

QSize Signalweg::sizeHint() const {
    return {900, 640};
}

void Signalweg::Setzen(const Wegstand& stand) {
    const bool neuerAufbau = stand.Walzen != m_stand.Walzen || stand.Ringe != m_stand.Ringe ||
                             stand.Reflektor != m_stand.Reflektor || stand.Laeuft != m_stand.Laeuft;
    m_stand = stand;
    const QList<QRect> alt = m_teile;
    m_teile = Teile();
    if (neuerAufbau) {
        m_vorrat = QImage();
    }
    if (!isVisible()) {
        return;
    }
    if (neuerAufbau || !m_stand.Laeuft || m_vorrat.isNull()) {
        // Greyed or set up anew, the picture is drawn anew as a whole.
        update();
    } else {
        // A keyed letter changes the picture only where the old and the new path and window
        // letters are.
        m_alt << alt;
        m_offen << alt << m_teile;
        m_angefordert = Region(m_offen);
        update(m_angefordert);
    }
    Beschreiben();
}

QColor Signalweg::Farbe(Richtung richtung) {
    // Blue and orange, which colour-blind eyes tell apart as well.
    return richtung == Hin ? QColor(0, 114, 178) : QColor(230, 159, 0);
}

qreal Signalweg::Kopf() const {
    return qBound(48.0, height() * 0.13, 96.0);
}

// The legend's lines under the contacts.
qreal Signalweg::Fuss() const {
    return qBound(14.0, height() * 0.035, 22.0) + (m_legendenZeilen - 1) * m_zeile;
}

// Contacts and wires sit on whole screen pixels: the wires are then drawn sharp without
// smoothing, and a lit contact copied over its place matches the one drawn there.
qreal Signalweg::Raster(qreal wert) const {
    return std::round(wert * m_dpr) / m_dpr;
}

// The places of columns and rows, worked out once per size and screen scale: each letter
// asks for them many times.
const Signalweg::Masse& Signalweg::Mass() const {
    if (m_masse.Groesse != size() || m_masse.Dpr != m_dpr) {
        m_masse.Groesse = size();
        m_masse.Dpr = m_dpr;
        const qreal rand = width() * 0.07;
        for (int stufe = 0; stufe < Stufen; ++stufe) {
            m_masse.Spalten[std::size_t(stufe)] =
                Raster(rand + stufe * (width() - 2 * rand) / (Stufen - 1));
        }
        const qreal unten = Fuss() + 6;
        for (int index = 0; index < 26; ++index) {
            m_masse.Reihen[std::size_t(index)] =
                Raster(Kopf() + (index + 0.5) * (height() - Kopf() - unten) / 26.0);
        }
        const qreal reihe = (height() - Kopf() - unten) / 26.0;
        const qreal spalte = m_masse.Spalten[1] - m_masse.Spalten[0];
        m_masse.Radius = qMax(2.5, qMin(reihe * 0.4, spalte * 0.08));
        m_masse.Strich = qMax(Raster(qMax(1.5, m_masse.Radius / 2.5)), 1 / m_dpr);
    }
    return m_masse;
}

qreal Signalweg::Spalte(int stufe) const {
    return Mass().Spalten[std::size_t(stufe)];
}

qreal Signalweg::Reihe(int index) const {
    return Mass().Reihen[std::size_t(qBound(0, index, 25))];
}

qreal Signalweg::Strich() const {
    return Mass().Strich;
}

qreal Signalweg::Radius() const {
    return Mass().Radius;
}

QPointF Signalweg::Kontakt(Stufe stufe, int index, Richtung richtung) const {
    const qreal halb = Radius() / 2;
    return {Spalte(stufe) + (richtung == Hin ? -halb : halb), Reihe(index)};
}

void Signalweg::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    menu->addActions(actions());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void Signalweg::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_dpr = devicePixelRatioF();
    Vorbereiten();
    m_vorrat = QImage();
    m_teile = Teile();
}

void Signalweg::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Beschreiben();
}

// The picture's rectangle `r` in screen pixels; the picture's places lie on whole ones.
QRect Signalweg::Geraet(const QRectF& r) const {
    return QRectF(r.topLeft() * m_dpr, r.size() * m_dpr).toAlignedRect();
}

// The region of the window that the rectangles in screen pixels cover.
QRegion Signalweg::Region(const QList<QRect>& pixel) const {
    if (m_dpr == 1) {
        return Vereinigt(pixel);
    }
    QList<QRect> punkte;
    punkte.reserve(pixel.size());
    for (const QRect& r : pixel) {
        punkte << QRectF(QPointF(r.topLeft()) / m_dpr, QSizeF(r.size()) / m_dpr).toAlignedRect();
    }
    return Vereinigt(punkte);
}

void Signalweg::paintEvent(QPaintEvent* event) {
    if (m_vorrat.isNull() || m_dpr != devicePixelRatioF()) {
        m_dpr = devicePixelRatioF();
        m_vorrat = QImage((QSizeF(size()) * m_dpr).toSize(), QImage::Format_RGB32);
        m_vorrat.setDevicePixelRatio(m_dpr);
        QPainter vorrat(&m_vorrat);
        Hintergrund(vorrat);
        vorrat.end();
        Bilder();
        Weisse();
        m_teile = Teile();
    }
    // After a keyed letter the region is the one asked for, and holds all that is drawn per
    // letter: only the last letter's parts are put back to the plain picture and the new ones
    // drawn. Any other region is drawn anew, and drawn into only where it reaches.
    const bool nachgezogen = event->region() == m_angefordert;
    const bool ganz = nachgezogen || event->region() == QRegion(rect());
    const QList<QRect> zurueck = nachgezogen ? m_alt : QList<QRect>();
    m_angefordert = QRegion();
    m_offen.clear();
    m_alt.clear();
    const auto inPixeln = [&] {
        QList<QRect> pixel(event->region().begin(), event->region().end());
        if (m_dpr != 1) {
            for (QRect& teil : pixel) {
                teil = Geraet(teil);
            }
        }
        return pixel;
    };
    QPainter maler(this);
    // Where the window is painted into an image in memory, as it is for the screen, the
    // picture is drawn straight into it, line by line: through the painter each piece of the
    // region would cost as much as a hundred lines.
    QPaintEngine* maschine = maler.paintEngine();
    const QTransform lage = maler.deviceTransform();
    if (maschine && maschine->type() == QPaintEngine::Raster && maschine->paintDevice() &&
        maschine->paintDevice()->devType() == QInternal::Image &&
        lage.type() <= QTransform::TxScale && lage.m11() == m_dpr && lage.m22() == m_dpr &&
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
                Zeichnen(*ziel, versatz, QList<QRect>(), weiss);
            } else {
                const QList<QRect> pixel = inPixeln();
                Kopieren(m_vorrat, *ziel, pixel, versatz);
                Zeichnen(*ziel, versatz, ganz ? QList<QRect>() : pixel, weiss);
            }
            return;
        }
    }
    QImage bild = m_vorrat.copy();
    Zeichnen(bild, QPoint(), QList<QRect>(), {});
    maler.setWorldTransform(QTransform::fromScale(1 / m_dpr, 1 / m_dpr));
    for (const QRect& teil : inPixeln()) {
        maler.drawImage(teil, bild, teil);
    }
}

// The strips in the gaps where the wires run, as far as the plain picture is white there.
void Signalweg::Weisse() {
    const qreal strich = Strich();
    for (int luecke = 0; luecke < Stufen - 1; ++luecke) {
        const QRect streifen =
            Geraet(QRectF(Luecke(luecke) - 2 * strich, 0, 4 * strich, height())) & m_vorrat.rect();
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

void Signalweg::Hintergrund(QPainter& maler) const {
    maler.setRenderHint(QPainter::Antialiasing);
    maler.fillRect(rect(), Qt::white);
    Koepfe(maler);
    Legende(&maler);
    maler.setFont(m_schrift);
    const qreal r = Radius();
    const qreal breite = Spalte(1) - Spalte(0);
    for (int stufe = 0; stufe < Stufen; ++stufe) {
        const qreal x = Spalte(stufe);
        maler.setPen(Qt::NoPen);
        maler.setBrush(QColor(236, 236, 236));
        maler.drawRoundedRect(QRectF(x - breite * 0.28, Reihe(0) - r * 1.6, breite * 0.4,
                                     Reihe(25) - Reihe(0) + r * 3.2),
                              r, r);
        for (int i = 0; i < 26; ++i) {
            maler.setPen(QPen(QColor(120, 120, 120), 1));
            maler.setBrush(Qt::white);
            maler.drawEllipse(QPointF(x, Reihe(i)), r, r);
            maler.setPen(Qt::black);
            maler.drawText(
                QRectF(x - breite * 0.27, Reihe(i) - r * 1.5, breite * 0.27 - r * 1.6, r * 3),
                Qt::AlignRight | Qt::AlignVCenter, QString(Buchstabe(i)));
        }
    }
}

void Signalweg::Koepfe(QPainter& maler) const {
    const qreal zeile = QFontMetricsF(m_schrift).height();
    const qreal breite = Spalte(1) - Spalte(0);
    const bool eingerichtet = m_stand.Walzen[0] != 0;
    // What each stage is, and for each rotor its number and ring; the window letters change
    // with every letter and are drawn over this.
    const auto kopf = [&](int stufe, const QStringList& zeilen) {
        for (int i = 0; i < zeilen.size(); ++i) {
            maler.setFont(i == 0 ? m_fett : m_schrift);
            maler.setPen(Qt::black);
            maler.drawText(QRectF(Spalte(stufe) - breite / 2, 4 + i * zeile, breite, zeile),
                           Qt::AlignCenter, zeilen[i]);
        }
    };
    kopf(Reflektor, {QStringLiteral("Reflektor"),
                     eingerichtet ? QString(QLatin1Char(m_stand.Reflektor)) : QString()});
    for (int slot = 0; slot < 3; ++slot) {
        QStringList zeilen = {QStringLiteral("Walze %1").arg(slot + 1)};
        if (eingerichtet) {
            // The notch: at this window letter the next key moves the rotor to the left on.
            const int nummer = qBound(0, m_stand.Walzen[slot], 5);
            zeilen << (nummer == 0 ? QString()
                                   : QStringLiteral("%1, Kerbe %2")
                                         .arg(QLatin1String(Roemisch[nummer]),
                                              QString(QLatin1Char(
                                                  dizuvo::Kerben[std::size_t(nummer - 1)]))))
                   << QStringLiteral("Ring %1").arg(m_stand.Ringe[slot]);
        }
        kopf(Walze1 + slot, zeilen);
    }
    kopf(Steckerbrett, {QStringLiteral("Steckerbrett")});
    kopf(Tastatur, {QStringLiteral("Tastatur"), QStringLiteral("Lampen")});
}

QRectF Signalweg::FensterFeld(int slot) const {
    const qreal zeile = m_zeile;
    const qreal breite = Spalte(1) - Spalte(0);
    return {Spalte(Walze1 + slot) - breite / 2, 4 + 3 * zeile, breite, zeile};
}

QRectF Signalweg::Lampe(int index) const {
    const qreal r = Radius();
    const qreal breite = Spalte(1) - Spalte(0);
    return {Spalte(Tastatur) - breite * 0.27, Reihe(index) - r * 1.4, breite * 0.27 - r * 1.3,
            r * 2.8};
}

// One direction's wire as strips along the axes: across each stage at the height of its
// contact, the way in just above the contacts' middle and the way back just below, and down
// or up each gap between two stages, where the picture is white, the way in left of the way
// back. The six strips across come first, then the five in the gaps.
std::array<QRectF, 11> Signalweg::Leitung(Richtung richtung) const {
    const qreal strich = Strich();
    const qreal abstand = Raster(qMax(1.0, Radius() / 6));
    std::array<qreal, Stufen - 1> x{};
    for (int luecke = 0; luecke < Stufen - 1; ++luecke) {
        x[std::size_t(luecke)] = Luecke(luecke) + (richtung == Hin ? -2 : 1) * strich;
    }
    std::array<qreal, Stufen> y{};
    for (int stufe = 0; stufe < Stufen; ++stufe) {
        y[std::size_t(stufe)] = Reihe((*m_stand.Weg)[Spurindex(stufe, richtung)]) +
                                (richtung == Hin ? -abstand - strich : abstand);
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

// The middle of the white gap after stage `luecke`, between the contacts and the next
// stage's letters.
qreal Signalweg::Luecke(int luecke) const {
    return Raster(Spalte(luecke) + (Spalte(1) - Spalte(0)) * 0.42);
}

// Where a lit contact is drawn over the plain one.
QRectF Signalweg::Kontaktfeld(int stufe, int index) const {
    const qreal seite = 2 * std::ceil((Radius() + 2) * m_dpr) / m_dpr;
    return {Spalte(stufe) - seite / 2, Reihe(index) - seite / 2, seite, seite};
}

QRectF Signalweg::Lampenfeld(int index) const {
    const QRectF lampe = Lampe(index);
    return {lampe.center() - QPointF(lampe.height(), lampe.height()),
            QSizeF(2 * lampe.height(), 2 * lampe.height())};
}

QRectF Signalweg::Tastenfeld(int index) const {
    const qreal r = Radius();
    return Lampe(index).adjusted(-r, -r, r, r);
}

// How far the window letters of `slot` lie right of those of slot 1, in screen pixels.
QPoint Signalweg::Fensterversatz(int slot) const {
    return {Geraet(FensterFeld(slot)).left() - Geraet(FensterFeld(0)).left(), 0};
}

// Where the parts that change with each letter are drawn, in screen pixels.
QList<QRect> Signalweg::Teile() const {
    QList<QRect> teile;
    if (m_stand.Walzen[0] == 0) {
        return teile;
    }
    // Where a part's picture lies, or before there are pictures the room it is drawn in.
    const auto stelle = [&](const Abbild& abbild, QPoint versatz, const QRectF& feld) {
        return abbild.Bild.isNull() ? Geraet(feld)
                                    : QRect(abbild.Ort + versatz, abbild.Bild.size());
    };
    for (int slot = 0; slot < 3; ++slot) {
        teile << stelle(m_fensterBild[std::size_t(Fensterbild(slot))], Fensterversatz(slot),
                        FensterFeld(slot));
    }
    if (!m_stand.Weg) {
        return teile;
    }
    const dizuvo::Spur& weg = *m_stand.Weg;
    const int lampe = weg[Spurindex(Tastatur, Rueck)];
    const int taste = weg[Spurindex(Tastatur, Hin)];
    teile << stelle(m_lampenBild[std::size_t(lampe)], QPoint(), Lampenfeld(lampe))
          << stelle(m_tastenBild[std::size_t(taste)], QPoint(), Tastenfeld(taste));
    const std::array<QRectF, 11> hin = Leitung(Hin);
    const std::array<QRectF, 11> rueck = Leitung(Rueck);
    const QPoint ursprung = Geraet(Kontaktfeld(0, 0)).topLeft();
    for (std::size_t stufe = 0; stufe < Stufen; ++stufe) {
        teile << Geraet(hin[stufe]) << Geraet(rueck[stufe]);
        for (const int index : {weg[Spurindex(stufe, Hin)], weg[Spurindex(stufe, Rueck)]}) {
            const QRectF feld = Kontaktfeld(int(stufe), index);
            teile << stelle(m_kontaktBild[2], Geraet(feld).topLeft() - ursprung, feld);
            if (stufe < Tastatur) {
                const QRectF schild = Schild(Stufe(stufe), index);
                teile << stelle(m_schildBild[std::size_t(index)],
                                Geraet(schild).topLeft() - Geraet(Schild(Walze1, index)).topLeft(),
                                schild);
            }
        }
    }
    // Both wires of a gap in one strip.
    for (std::size_t luecke = Stufen; luecke < hin.size(); ++luecke) {
        teile << (Geraet(hin[luecke]) | Geraet(rueck[luecke]));
    }
    return teile;
}

void Signalweg::Vorbereiten() {
    // The letters' size is worked out for a legend of one line; where it takes more, the
    // rows move closer.
    m_legendenZeilen = 1;
    m_masse.Groesse = QSize();
    m_schrift = font();
    const qreal reihe = (height() - Kopf() - Fuss()) / 26.0;
    m_schrift.setPixelSize(qBound(7, int(reihe * 0.62), 16));
    m_fett = m_schrift;
    m_fett.setBold(true);
    m_zeile = QFontMetricsF(m_schrift).height();
    m_legendenZeilen = Legende(nullptr);
    m_masse.Groesse = QSize();
    // Where "Fenster A → B" does not fit a column, the step is shown without the word.
    const QFontMetricsF mass(m_schrift);
    const bool lang =
        mass.horizontalAdvance(QStringLiteral("Fenster W → W")) < (Spalte(1) - Spalte(0)) * 0.95;
    for (int i = 0; i < 26; ++i) {
        const QChar naechster = Buchstabe((i + 1) % 26);
        m_fenster[std::size_t(i)] = QStaticText(QStringLiteral("Fenster %1").arg(Buchstabe(i)));
        m_fenster[std::size_t(26 + i)] =
            QStaticText(lang ? QStringLiteral("Fenster %1 → %2").arg(Buchstabe(i), naechster)
                             : QStringLiteral("%1 → %2").arg(Buchstabe(i), naechster));
        m_fenster[std::size_t(i)].prepare(QTransform(), m_schrift);
        m_fenster[std::size_t(26 + i)].prepare(QTransform(), m_schrift);
        m_schild[std::size_t(i)] = QStaticText(QString(Buchstabe(i)));
        m_schild[std::size_t(i)].prepare(QTransform(), m_fett);
        m_lampe[std::size_t(i)] = QStaticText(QString(Buchstabe(i)));
        m_lampe[std::size_t(i)].prepare(QTransform(), m_fett);
        m_taste[std::size_t(i)] = QStaticText(QString(Buchstabe(i)));
        m_taste[std::size_t(i)].prepare(QTransform(), m_schrift);
    }
}

// The parts drawn per letter, each drawn once with the plain picture where the toolkit draws
// it, and copied from there.
void Signalweg::Bilder() {
    for (std::size_t art = 0; art < m_kontaktBild.size(); ++art) {
        m_kontaktBild[art] = Abbilden(Kontaktfeld(0, 0), [&](QPainter& maler) {
            KontaktMalen(maler, QPointF(Spalte(0), Reihe(0)), art != Rueck, art != Hin);
        });
    }
    for (int i = 0; i < 26; ++i) {
        m_lampenBild[std::size_t(i)] =
            Abbilden(Lampenfeld(i), [&](QPainter& maler) { LampeMalen(maler, i); });
        m_tastenBild[std::size_t(i)] =
            Abbilden(Tastenfeld(i), [&](QPainter& maler) { TasteMalen(maler, i); });
    }
    for (int i = 0; i < 52; ++i) {
        m_fensterBild[std::size_t(i)] = Abbilden(
            FensterFeld(0), [&](QPainter& maler) { FensterMalen(maler, 0, i % 26, i >= 26); });
    }
    for (int i = 0; i < 78; ++i) {
        m_schildBild[std::size_t(i)] = Abbilden(Schild(Walze1, i % 26), [&](QPainter& maler) {
            SchildMalen(maler, Walze1, i % 26, i / 26);
        });
    }
}

Signalweg::Abbild Signalweg::Abbilden(const QRectF& feld,
                                      const std::function<void(QPainter&)>& malen) const {
    const QRect pixel = Geraet(feld);
    QImage form(pixel.size(), QImage::Format_ARGB32_Premultiplied);
    form.setDevicePixelRatio(m_dpr);
    form.fill(Qt::transparent);
    {
        QPainter maler(&form);
        // Drawn at its place in the window, so that it matches what is drawn around it.
        maler.translate(-QPointF(pixel.topLeft()) / m_dpr);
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

// `abbild` into `bild`, moved by `versatz` screen pixels, inside `grenze`.
void Signalweg::Auftragen(QImage& bild, const Abbild& abbild, QPoint versatz, const QRect& grenze) {
    const QPoint ort = abbild.Ort + versatz;
    Kopieren(abbild.Bild, bild,
             std::array<QRect, 1>{(QRect(ort, abbild.Bild.size()) & grenze).translated(-ort)}, ort);
}

// The parts that change with each letter, into `bild` in screen pixels at `versatz`, inside
// `grenzen` if there are any: the window letters, the wires, lamp and key over the wires that
// lead to them, and the contacts the path passes.
void Signalweg::Zeichnen(QImage& bild, QPoint versatz, const QList<QRect>& grenzen,
                         const std::array<QRect, 5>& weiss) const {
    const QList<QRect> ueberall = {bild.rect().translated(-versatz)};
    const QList<QRect>& innen = grenzen.isEmpty() ? ueberall : grenzen;
    const auto auftragen = [&](const Abbild& abbild, QPoint weiter) {
        for (const QRect& grenze : innen) {
            Auftragen(bild, abbild, versatz + weiter, grenze.translated(versatz));
        }
    };
    const auto fuellen = [&](const QRect& teil, QRgb farbe, int periode, int strichel) {
        for (const QRect& grenze : innen) {
            Fuellen(bild, (teil & grenze).translated(versatz), versatz, farbe, periode, strichel);
        }
    };
    if (m_stand.Walzen[0] != 0) {
        for (int slot = 0; slot < 3; ++slot) {
            auftragen(m_fensterBild[std::size_t(Fensterbild(slot))], Fensterversatz(slot));
        }
    }
    if (m_stand.Weg) {
        const dizuvo::Spur& weg = *m_stand.Weg;
        const int periode = qRound(5 * Strich() * m_dpr);
        const int strichel = qRound(3 * Strich() * m_dpr);
        const std::array<QRectF, 11> hin = Leitung(Hin);
        const std::array<QRectF, 11> rueck = Leitung(Rueck);
        // The strips across over those in the gaps.
        const QRgb blau = Farbe(Hin).rgb();
        const QRgb orange = Farbe(Rueck).rgb();
        std::vector<Spaltstreifen> spalten;
        for (std::size_t i = Stufen; i < hin.size(); ++i) {
            const Spaltstreifen spalt{m_weiss[i - Stufen], weiss[i - Stufen], Geraet(hin[i]),
                                      Geraet(rueck[i])};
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
            fuellen(Geraet(hin[i]), blau, 0, 0);
            fuellen(Geraet(rueck[i]), orange, periode, strichel);
        }
        auftragen(m_lampenBild[std::size_t(weg[Spurindex(Tastatur, Rueck)])], QPoint());
        auftragen(m_tastenBild[std::size_t(weg[Spurindex(Tastatur, Hin)])], QPoint());
        const QPoint ursprung = Geraet(Kontaktfeld(0, 0)).topLeft();
        for (int stufe = 0; stufe < Stufen; ++stufe) {
            const int a = weg[Spurindex(stufe, Hin)];
            const int b = weg[Spurindex(stufe, Rueck)];
            const auto setzen = [&](const Abbild& abbild, int index) {
                auftragen(abbild, Geraet(Kontaktfeld(stufe, index)).topLeft() - ursprung);
            };
            if (a == b) {
                setzen(m_kontaktBild[2], a);
            } else {
                setzen(m_kontaktBild[Hin], a);
                setzen(m_kontaktBild[Rueck], b);
            }
            // The letters of the path over its wires, each in a box of its own.
            if (stufe < Tastatur) {
                const auto schild = [&](int art, int index) {
                    auftragen(m_schildBild[std::size_t(art * 26 + index)],
                              Geraet(Schild(Stufe(stufe), index)).topLeft() -
                                  Geraet(Schild(Walze1, index)).topLeft());
                };
                if (a == b) {
                    schild(2, a);
                } else {
                    schild(Hin, a);
                    schild(Rueck, b);
                }
            }
        }
    }
    if (!m_stand.Laeuft) {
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

// The same parts as shapes, for a picture saved as SVG.
void Signalweg::Vordergrund(QPainter& maler) const {
    maler.setRenderHint(QPainter::Antialiasing);
    if (m_stand.Walzen[0] != 0) {
        for (int slot = 0; slot < 3; ++slot) {
            const int bild = Fensterbild(slot);
            FensterMalen(maler, slot, bild % 26, bild >= 26);
        }
    }
    if (m_stand.Weg) {
        const dizuvo::Spur& weg = *m_stand.Weg;
        const qreal periode = 5 * Strich();
        const qreal strichel = 3 * Strich();
        const std::array<QRectF, 11> hin = Leitung(Hin);
        const std::array<QRectF, 11> rueck = Leitung(Rueck);
        for (const std::size_t von : {std::size_t(Stufen), std::size_t(0)}) {
            const std::size_t bis = von == 0 ? Stufen : hin.size();
            for (std::size_t i = von; i < bis; ++i) {
                maler.fillRect(hin[i], Farbe(Hin));
                const QRectF& teil = rueck[i];
                const bool quer = teil.width() > teil.height();
                const qreal anfang = quer ? teil.left() : teil.top();
                const qreal ende = quer ? teil.right() : teil.bottom();
                for (qreal a = std::floor(anfang / periode) * periode; a < ende; a += periode) {
                    const qreal von2 = qMax(a, anfang);
                    const qreal bis2 = qMin(a + strichel, ende);
                    if (bis2 > von2) {
                        maler.fillRect(quer ? QRectF(von2, teil.top(), bis2 - von2, teil.height())
                                            : QRectF(teil.left(), von2, teil.width(), bis2 - von2),
                                       Farbe(Rueck));
                    }
                }
            }
        }
        LampeMalen(maler, weg[Spurindex(Tastatur, Rueck)]);
        TasteMalen(maler, weg[Spurindex(Tastatur, Hin)]);
        for (int stufe = 0; stufe < Stufen; ++stufe) {
            const int a = weg[Spurindex(stufe, Hin)];
            const int b = weg[Spurindex(stufe, Rueck)];
            KontaktMalen(maler, QPointF(Spalte(stufe), Reihe(a)), true, a == b);
            if (a != b) {
                KontaktMalen(maler, QPointF(Spalte(stufe), Reihe(b)), false, true);
            }
            if (stufe < Tastatur) {
                SchildMalen(maler, stufe, a, a == b ? 2 : Hin);
                if (a != b) {
                    SchildMalen(maler, stufe, b, Rueck);
                }
            }
        }
    }
    if (!m_stand.Laeuft) {
        maler.fillRect(rect(), QColor(250, 250, 250, 170));
    }
}

// The lit lamp: a yellow light behind its letter.
void Signalweg::LampeMalen(QPainter& maler, int index) const {
    const QRectF lampe = Lampe(index);
    maler.setPen(Qt::NoPen);
    maler.setBrush(QColor(255, 214, 10));
    maler.drawEllipse(lampe.center(), lampe.height() * 0.7, lampe.height() * 0.55);
    maler.setPen(Qt::black);
    maler.setFont(m_fett);
    const QStaticText& buchstabe = m_lampe[std::size_t(index)];
    maler.drawStaticText(QPointF(lampe.right() - buchstabe.size().width(),
                                 lampe.center().y() - buchstabe.size().height() / 2),
                         buchstabe);
}

// The key pressed: framed in the colour of the way in, its letter over the wire.
void Signalweg::TasteMalen(QPainter& maler, int index) const {
    const qreal r = Radius();
    const QRectF taste = Lampe(index).adjusted(-1, 0, 1, 0);
    maler.setPen(QPen(Farbe(Hin), qMax(1.5, r / 3)));
    maler.setBrush(QColor(220, 236, 248));
    maler.drawRoundedRect(taste, r / 2, r / 2);
    maler.setPen(Qt::black);
    maler.setFont(m_schrift);
    const QStaticText& buchstabe = m_taste[std::size_t(index)];
    maler.drawStaticText(QPointF(taste.right() - r * 0.3 - buchstabe.size().width(),
                                 taste.center().y() - buchstabe.size().height() / 2),
                         buchstabe);
}

int Signalweg::Fensterbild(int slot) const {
    return qBound(0, m_stand.Fenster[std::size_t(slot)] - 'A', 25) +
           (m_stand.Dreht[std::size_t(slot)] ? 26 : 0);
}

// The window letter, and where the next key moves the rotor on, the letter it moves to.
void Signalweg::FensterMalen(QPainter& maler, int slot, int index, bool dreht) const {
    maler.setFont(m_schrift);
    maler.setPen(dreht ? QColor(0, 90, 140) : QColor(Qt::black));
    const QStaticText& text = m_fenster[std::size_t(index + (dreht ? 26 : 0))];
    const QRectF feld = FensterFeld(slot);
    maler.drawStaticText(QPointF(feld.center().x() - text.size().width() / 2,
                                 feld.center().y() - text.size().height() / 2),
                         text);
}

QRectF Signalweg::Schild(Stufe stufe, int index) const {
    const qreal reihe = (Reihe(25) - Reihe(0)) / 25;
    const qreal breite = Raster(QFontMetricsF(m_fett).horizontalAdvance(QLatin1Char('W')) + 5);
    const qreal hoehe = Raster(qMax(reihe * 0.92, 4.0));
    const qreal rechts = Spalte(stufe) + Raster(2 - Radius() * 1.6);
    return {rechts - breite, Raster(Reihe(index) - hoehe / 2), breite, hoehe};
}

// A letter the path passes: bold on the pale colour of its way, in a box that the wire
// does not cross.
void Signalweg::SchildMalen(QPainter& maler, int stufe, int index, int art) const {
    const QRectF feld = Schild(Stufe(stufe), index);
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing, false);
    maler.setPen(Qt::NoPen);
    maler.setBrush(art == Rueck ? QColor(253, 238, 208) : QColor(220, 236, 248));
    maler.drawRect(feld);
    maler.setRenderHint(QPainter::Antialiasing, true);
    maler.setPen(Qt::black);
    maler.setFont(m_fett);
    const QStaticText& buchstabe = m_schild[std::size_t(index)];
    maler.drawStaticText(QPointF(feld.right() - 2 - buchstabe.size().width(),
                                 feld.center().y() - buchstabe.size().height() / 2),
                         buchstabe);
    maler.restore();
}

// What the colours and the contacts' halves mean, under the contacts: its three entries, each
// a sample and its text, go on as many lines as the picture's width asks for. Without a
// painter it only counts the lines.
int Signalweg::Legende(QPainter* maler) const {
    const qreal strich = Strich();
    const qreal probe = 5 * 5 * strich;
    const qreal r = Radius();
    const QFontMetricsF mass(m_schrift);
    const qreal luecke = mass.averageCharWidth();
    const qreal links = Spalte(0) - (Spalte(1) - Spalte(0)) * 0.28;
    const qreal rechts = width() - links;
    const std::array<std::pair<qreal, QString>, 3> eintraege = {{
        {probe, QStringLiteral("Hinweg: Taste bis Reflektor")},
        {probe, QStringLiteral("Rückweg: Reflektor bis Lampe")},
        {2 * r, QStringLiteral("Kontakt auf dem Weg: linke Hälfte hin, rechte zurück")},
    }};
    const qreal erste = height() - Fuss() - 2 + qBound(14.0, height() * 0.035, 22.0) / 2;
    int zeile = 0;
    qreal x = links;
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        const auto& [muster, text] = eintraege[i];
        const qreal breite = mass.horizontalAdvance(text);
        if (x > links && x + muster + luecke + breite > rechts) {
            ++zeile;
            x = links;
        }
        if (maler) {
            const qreal mitte = erste + zeile * m_zeile;
            if (i == 0) {
                maler->fillRect(QRectF(x, mitte - strich / 2, probe, strich), Farbe(Hin));
            } else if (i == 1) {
                for (qreal a = 0; a < probe; a += 5 * strich) {
                    maler->fillRect(QRectF(x + a, mitte - strich / 2, 3 * strich, strich),
                                    Farbe(Rueck));
                }
            } else {
                KontaktMalen(*maler, QPointF(x + r, mitte), true, true);
            }
            maler->setFont(m_schrift);
            maler->setPen(Qt::black);
            maler->drawText(
                QRectF(x + muster + luecke, mitte - mass.height() / 2, breite + 2, mass.height()),
                Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        x += muster + luecke + breite + 3 * luecke;
    }
    return zeile + 1;
}

void Signalweg::KontaktMalen(QPainter& maler, QPointF mitte, bool hin, bool rueck) const {
    const qreal r = Radius();
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(QPen(QColor(120, 120, 120), 1));
    maler.setBrush(Qt::white);
    maler.drawEllipse(mitte, r, r);
    maler.setPen(Qt::NoPen);
    const QRectF kreis(mitte - QPointF(r, r), QSizeF(2 * r, 2 * r));
    for (const Richtung richtung : {Hin, Rueck}) {
        if (richtung == Hin ? hin : rueck) {
            maler.setBrush(Farbe(richtung));
            maler.drawPie(kreis, richtung == Hin ? 90 * 16 : -90 * 16, 180 * 16);
        }
    }
}

QString Signalweg::Beschreibung() const {
    if (m_stand.Walzen[0] == 0) {
        return QStringLiteral("Noch keine Maschine eingerichtet.");
    }
    QString text;
    if (!m_stand.Laeuft) {
        text = QStringLiteral("Maschine gestoppt. ");
    }
    if (!m_stand.Weg) {
        return text + QStringLiteral("Noch kein Buchstabe getastet. ") + Schritte(m_stand.Dreht);
    }
    // Put together piece by piece: it is said anew for every letter.
    const dizuvo::Spur& w = *m_stand.Weg;
    text.reserve(text.size() + 160);
    const auto walze = [&](int slot, int i) {
        text += u"Walze ";
        text += QLatin1String(Roemisch[qBound(0, m_stand.Walzen[slot], 5)]);
        text += u' ';
        text += Buchstabe(w[std::size_t(i)]);
    };
    text += u"Taste ";
    text += Buchstabe(w[0]);
    text += u", Steckerbrett ";
    text += Buchstabe(w[1]);
    for (const auto& [slot, i] : {std::pair(2, 2), std::pair(1, 3), std::pair(0, 4)}) {
        text += u", ";
        walze(slot, i);
    }
    text += u", Reflektor ";
    text += QLatin1Char(m_stand.Reflektor);
    text += u' ';
    text += Buchstabe(w[5]);
    text += u", zurück ";
    walze(0, 6);
    for (const auto& [slot, i] : {std::pair(1, 7), std::pair(2, 8)}) {
        text += u", ";
        walze(slot, i);
    }
    text += u", Steckerbrett ";
    text += Buchstabe(w[9]);
    text += u", Lampe ";
    text += Buchstabe(w[9]);
    text += u". ";
    text += Schritte(m_stand.Dreht);
    return text;
}

void Signalweg::Beschreiben() {
    setAccessibleDescription(Beschreibung());
}

void Signalweg::BildSpeichern() {
    const QString png = QStringLiteral("PNG-Bild (*.png)");
    const QString jpeg = QStringLiteral("JPEG-Bild (*.jpg *.jpeg)");
    QStringList filter = {png};
    if (QImageWriter::supportedImageFormats().contains("jpeg")) {
        filter << jpeg;
    }
#ifdef DIZUVO_SVG
    const QString svg = QStringLiteral("SVG-Grafik (*.svg)");
    filter << svg;
#else
    const QString svg;
#endif
    // The folder of the last picture saved, else the pictures folder.
    QString ordner = m_ordner;
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir()) {
        ordner = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    }
    if (!QFileInfo(ordner).isDir()) {
        ordner = QDir::homePath();
    }
    Dateiarten arten;
    QFileDialog dialog(this, QStringLiteral("Bild speichern"), ordner,
                       filter.join(QStringLiteral(";;")));
    dialog.setIconProvider(&arten);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& gewaehlt) {
        dialog.setDefaultSuffix(gewaehlt == svg    ? QStringLiteral("svg")
                                : gewaehlt == jpeg ? QStringLiteral("jpg")
                                                   : QStringLiteral("png"));
    });
    dialog.selectFile(QStringLiteral("Signalweg.png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString datei = dialog.selectedFiles().constFirst();
    QString fehler;
    if (Schreiben(datei, &fehler)) {
        m_ordner = QFileInfo(datei).absolutePath();
    } else {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Bild speichern"),
                        QStringLiteral("Das Bild konnte nicht unter „%1“ gespeichert werden: %2")
                            .arg(QDir::toNativeSeparators(datei), fehler),
                        QMessageBox::Ok, this);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        box.exec();
    }
}

bool Signalweg::Schreiben(const QString& datei, QString* fehler) const {
    // The format the name's ending asks for; without one, PNG.
    const QString endung = QFileInfo(datei).suffix().toLower();
    const QStringList endungen = Endungen();
    if (!endung.isEmpty() && !endungen.contains(endung)) {
        *fehler = QStringLiteral("Bilder der Endung „.%1“ kann das Programm nicht schreiben; "
                                 "möglich sind .%2.")
                      .arg(endung, endungen.join(QStringLiteral(", .")));
        return false;
    }
    // Written beside the chosen name and renamed when complete, so that a failure leaves
    // nothing half-written there.
    QSaveFile ziel(datei);
    if (!ziel.open(QIODevice::WriteOnly)) {
        *fehler = ziel.errorString();
        return false;
    }
    bool gemalt = true;
#ifdef DIZUVO_SVG
    if (endung == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setOutputDevice(&ziel);
        // At the resolution browsers take for CSS pixels, the picture opens at the window's size.
        svg.setResolution(96);
        svg.setSize(size());
        svg.setViewBox(rect());
        svg.setTitle(windowTitle());
        svg.setDescription(Beschreibung());
        QPainter maler;
        gemalt = maler.begin(&svg);
        if (gemalt) {
            Hintergrund(maler);
            Vordergrund(maler);
            gemalt = maler.end();
        }
    } else
#endif
    {
        // The picture as on the screen.
        QImage bild;
        if (m_vorrat.isNull()) {
            bild = QImage((QSizeF(size()) * m_dpr).toSize(), QImage::Format_RGB32);
            bild.setDevicePixelRatio(m_dpr);
            QPainter maler(&bild);
            Hintergrund(maler);
            Vordergrund(maler);
        } else {
            bild = m_vorrat.copy();
            Zeichnen(bild, QPoint(), QList<QRect>(), {});
        }
        const QByteArray art = endung.isEmpty() ? QByteArray("png") : endung.toLatin1();
        const bool jpeg = art == "jpg" || art == "jpeg";
        gemalt = bild.save(&ziel, art.constData(), jpeg ? 95 : -1);
    }
    if (!gemalt) {
        ziel.cancelWriting();
        *fehler = QStringLiteral("Das Bild ließ sich nicht erzeugen.");
        return false;
    }
    if (!ziel.commit()) {
        *fehler = ziel.errorString();
        return false;
    }
    return true;
}
