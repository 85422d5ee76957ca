#include "signalweg.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStaticText>
#ifdef DIZUVO_SVG
#include <QSvgGenerator>
#endif
#include <cmath>

#include "konstanten.h"

namespace {

constexpr int Stufen = 6;
constexpr const char* Roemisch[] = {"", "I", "II", "III", "IV", "V"};

QChar Buchstabe(int index) {
    return index >= 0 && index < 26 ? QLatin1Char(dizuvo::Alphabet[std::size_t(index)])
                                    : QLatin1Char('?');
}

// Which of the trace's ten indexes each stage shows on the way in and on the way back: the
// index after the stage in the direction of travel. The reflector turns the path, the
// keyboard lights the lamp of the plugboard's last index.
constexpr int WegHin[Stufen] = {5, 4, 3, 2, 1, 0};
constexpr int WegRueck[Stufen] = {5, 6, 7, 8, 9, 9};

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

QSize Signalweg::sizeHint() const {
    return {900, 640};
}

void Signalweg::Setzen(const Wegstand& stand) {
    const bool neuerAufbau = stand.Walzen != m_stand.Walzen || stand.Ringe != m_stand.Ringe ||
                             stand.Reflektor != m_stand.Reflektor || stand.Laeuft != m_stand.Laeuft;
    const QRegion alt = neuerAufbau ? QRegion() : Umriss();
    m_stand = stand;
    if (neuerAufbau) {
        m_vorrat = QPixmap();
    }
    if (isVisible()) {
        // A keyed letter repaints only where the old and the new path and window letters are.
        if (neuerAufbau) {
            update();
        } else {
            update(alt + Umriss());
        }
        Beschreiben();
    }
}

QColor Signalweg::Farbe(Richtung richtung) {
    // Blue and orange, which colour-blind eyes tell apart as well.
    return richtung == Hin ? QColor(0, 114, 178) : QColor(230, 159, 0);
}

qreal Signalweg::Kopf() const {
    return qBound(48.0, height() * 0.13, 96.0);
}

qreal Signalweg::Spalte(int stufe) const {
    const qreal rand = width() * 0.07;
    return rand + stufe * (width() - 2 * rand) / (Stufen - 1);
}

qreal Signalweg::Reihe(int index) const {
    const qreal unten = 8;
    return Kopf() + (index + 0.5) * (height() - Kopf() - unten) / 26.0;
}

qreal Signalweg::Radius() const {
    const qreal reihe = (height() - Kopf() - 8) / 26.0;
    const qreal spalte = (Spalte(1) - Spalte(0));
    return qMax(2.5, qMin(reihe * 0.4, spalte * 0.08));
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
    Vorbereiten();
    m_vorrat = QPixmap();
}

void Signalweg::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Beschreiben();
}

void Signalweg::paintEvent(QPaintEvent* event) {
    const qreal dpr = devicePixelRatioF();
    if (m_vorrat.isNull() || m_vorrat.devicePixelRatio() != dpr) {
        m_vorrat = QPixmap((QSizeF(size()) * dpr).toSize());
        m_vorrat.setDevicePixelRatio(dpr);
        QPainter vorrat(&m_vorrat);
        Hintergrund(vorrat);
    }
    QPainter maler(this);
    for (const QRect& teil : event->region()) {
        maler.drawPixmap(teil, m_vorrat,
                         QRectF(QPointF(teil.topLeft()) * dpr, QSizeF(teil.size()) * dpr).toRect());
    }
    Vordergrund(maler);
}

void Signalweg::Hintergrund(QPainter& maler) const {
    maler.setRenderHint(QPainter::Antialiasing);
    maler.fillRect(rect(), Qt::white);
    Koepfe(maler);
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
            zeilen << QString::fromLatin1(Roemisch[qBound(0, m_stand.Walzen[slot], 5)])
                   << QStringLiteral("Ring %1").arg(QLatin1Char(m_stand.Ringe[slot]));
        }
        kopf(Walze1 + slot, zeilen);
    }
    kopf(Steckerbrett, {QStringLiteral("Steckerbrett")});
    kopf(Tastatur, {QStringLiteral("Tastatur"), QStringLiteral("Lampen")});
}

QRectF Signalweg::FensterFeld(int slot) const {
    const qreal zeile = QFontMetricsF(m_schrift).height();
    const qreal breite = Spalte(1) - Spalte(0);
    return {Spalte(Walze1 + slot) - breite / 2, 4 + 3 * zeile, breite, zeile};
}

QRectF Signalweg::Lampe(int index) const {
    const qreal r = Radius();
    const qreal breite = Spalte(1) - Spalte(0);
    return {Spalte(Tastatur) - breite * 0.27, Reihe(index) - r * 1.4, breite * 0.27 - r * 1.3,
            r * 2.8};
}

// The path's points through the six stages, in one direction.
std::array<QPointF, 6> Signalweg::Punkte(Richtung richtung) const {
    const int* index = richtung == Hin ? WegHin : WegRueck;
    std::array<QPointF, Stufen> punkte;
    for (int stufe = 0; stufe < Stufen; ++stufe) {
        punkte[std::size_t(stufe)] =
            Kontakt(Stufe(stufe), (*m_stand.Weg)[std::size_t(index[stufe])], richtung);
    }
    return punkte;
}

QRegion Signalweg::Umriss() const {
    QRegion umriss;
    if (m_stand.Walzen[0] == 0) {
        return umriss;
    }
    for (int slot = 0; slot < 3; ++slot) {
        umriss += FensterFeld(slot).toAlignedRect();
    }
    if (!m_stand.Weg) {
        return umriss;
    }
    const dizuvo::Spur& weg = *m_stand.Weg;
    const qreal r = Radius();
    const QRectF lampe = Lampe(weg[9]);
    umriss += QRectF(lampe.center() - QPointF(lampe.height(), lampe.height()),
                     QSizeF(2 * lampe.height(), 2 * lampe.height()))
                  .toAlignedRect();
    umriss += Lampe(weg[0]).adjusted(-r, -r, r, r).toAlignedRect();
    // Per stage and per gap between two stages one band from the highest to the lowest point
    // of both paths: few rectangles, which the toolkit copies and clips fast.
    const qreal rand = r + 3;
    for (int stufe = 0; stufe < Stufen; ++stufe) {
        qreal oben = height();
        qreal unten = 0;
        const auto nehmen = [&](qreal y) {
            oben = qMin(oben, y);
            unten = qMax(unten, y);
        };
        for (const Richtung richtung : {Hin, Rueck}) {
            const std::array<QPointF, Stufen> punkte = Punkte(richtung);
            nehmen(punkte[std::size_t(stufe)].y());
            if (stufe + 1 < Stufen) {
                nehmen(punkte[std::size_t(stufe) + 1].y());
            }
        }
        const qreal rechts = stufe + 1 < Stufen ? Spalte(stufe + 1) - rand : Spalte(stufe) + rand;
        umriss += QRectF(QPointF(Spalte(stufe) - rand, oben - rand), QPointF(rechts, unten + rand))
                      .toAlignedRect();
    }
    return umriss;
}

void Signalweg::Vorbereiten() {
    m_schrift = font();
    const qreal reihe = (height() - Kopf()) / 26.0;
    m_schrift.setPixelSize(qBound(7, int(reihe * 0.62), 16));
    m_fett = m_schrift;
    m_fett.setBold(true);
    for (int i = 0; i < 26; ++i) {
        m_fenster[std::size_t(i)] = QStaticText(QStringLiteral("Fenster %1").arg(Buchstabe(i)));
        m_fenster[std::size_t(i)].prepare(QTransform(), m_schrift);
        m_lampe[std::size_t(i)] = QStaticText(QString(Buchstabe(i)));
        m_lampe[std::size_t(i)].prepare(QTransform(), m_fett);
    }
}

void Signalweg::Vordergrund(QPainter& maler) const {
    maler.setRenderHint(QPainter::Antialiasing);
    if (m_stand.Walzen[0] != 0) {
        maler.setFont(m_schrift);
        maler.setPen(Qt::black);
        for (int slot = 0; slot < 3; ++slot) {
            const QStaticText& text =
                m_fenster[std::size_t(qBound(0, m_stand.Fenster[slot] - 'A', 25))];
            const QRectF feld = FensterFeld(slot);
            maler.drawStaticText(QPointF(feld.center().x() - text.size().width() / 2,
                                         feld.center().y() - text.size().height() / 2),
                                 text);
        }
    }
    if (m_stand.Weg) {
        const dizuvo::Spur& weg = *m_stand.Weg;
        const qreal r = Radius();
        // The key pressed and the lamp lit, around their letters.
        const QRectF taste = Lampe(weg[0]);
        const QRectF lampe = Lampe(weg[9]);
        maler.setPen(Qt::NoPen);
        maler.setBrush(QColor(255, 214, 10));
        maler.drawEllipse(lampe.center(), lampe.height() * 0.7, lampe.height() * 0.55);
        maler.setPen(QPen(Farbe(Hin), qMax(1.5, r / 3)));
        maler.setBrush(Qt::NoBrush);
        maler.drawRoundedRect(taste.adjusted(-1, 0, 1, 0), r / 2, r / 2);
        maler.setPen(Qt::black);
        maler.setFont(m_fett);
        const QStaticText& buchstabe = m_lampe[std::size_t(weg[9])];
        maler.drawStaticText(QPointF(lampe.right() - buchstabe.size().width(),
                                     lampe.center().y() - buchstabe.size().height() / 2),
                             buchstabe);

        for (const Richtung richtung : {Hin, Rueck}) {
            QPen stift(Farbe(richtung), qMax(1.5, r / 2.5));
            if (richtung == Rueck) {
                stift.setStyle(Qt::DashLine);
            }
            maler.setPen(stift);
            maler.setBrush(Qt::NoBrush);
            // Line by line: the toolkit fills a wide polyline over its whole bounding box.
            const std::array<QPointF, Stufen> punkte = Punkte(richtung);
            for (std::size_t i = 1; i < punkte.size(); ++i) {
                maler.drawLine(punkte[i - 1], punkte[i]);
            }
        }
        // Each contact the path passes: the left half for the way in, the right for the way
        // back, drawn over the lines.
        maler.setPen(Qt::NoPen);
        for (const Richtung richtung : {Hin, Rueck}) {
            const int* index = richtung == Hin ? WegHin : WegRueck;
            maler.setBrush(Farbe(richtung));
            for (int stufe = 0; stufe < Stufen; ++stufe) {
                const QPointF mitte(Spalte(stufe), Reihe(weg[std::size_t(index[stufe])]));
                const QRectF kreis(mitte - QPointF(r, r), QSizeF(2 * r, 2 * r));
                maler.drawPie(kreis, richtung == Hin ? 90 * 16 : -90 * 16, 180 * 16);
            }
        }
    }
    if (!m_stand.Laeuft) {
        maler.fillRect(rect(), QColor(250, 250, 250, 170));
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
        return text + QStringLiteral("Noch kein Buchstabe getastet.");
    }
    const dizuvo::Spur& w = *m_stand.Weg;
    const auto walze = [&](int slot) {
        return QStringLiteral("Walze %1")
            .arg(QLatin1String(Roemisch[qBound(0, m_stand.Walzen[slot], 5)]));
    };
    const auto b = [&](int i) { return QString(Buchstabe(w[std::size_t(i)])); };
    return text +
           QStringLiteral("Taste %1, Steckerbrett %2, %3 %4, %5 %6, %7 %8, Reflektor %9 ")
               .arg(b(0), b(1), walze(2), b(2), walze(1), b(3), walze(0), b(4))
               .arg(QLatin1Char(m_stand.Reflektor)) +
           QStringLiteral("%1, zurück %2 %3, %4 %5, %6 %7, Steckerbrett %8, Lampe %9.")
               .arg(b(5), walze(0), b(6), walze(1), b(7), walze(2), b(8), b(9))
               .arg(b(9));
}

void Signalweg::Beschreiben() {
    setAccessibleDescription(Beschreibung());
}

void Signalweg::BildSpeichern() {
    const QString png = QStringLiteral("PNG-Bild (*.png)");
#ifdef DIZUVO_SVG
    const QString svg = QStringLiteral("SVG-Grafik (*.svg)");
    const QString filter = png + QStringLiteral(";;") + svg;
#else
    const QString svg;
    const QString filter = png;
#endif
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!QFileInfo(ordner).isDir()) {
        ordner = QDir::homePath();
    }
    Dateiarten arten;
    QFileDialog dialog(this, QStringLiteral("Bild speichern"), ordner, filter);
    dialog.setIconProvider(&arten);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& gewaehlt) {
        dialog.setDefaultSuffix(gewaehlt == svg ? QStringLiteral("svg") : QStringLiteral("png"));
    });
    dialog.selectFile(QStringLiteral("Signalweg.png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString datei = dialog.selectedFiles().constFirst();
    QString fehler;
    if (!Schreiben(datei, &fehler)) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Bild speichern"),
                        QStringLiteral("Das Bild konnte nicht unter „%1“ gespeichert werden: %2")
                            .arg(QDir::toNativeSeparators(datei), fehler),
                        QMessageBox::Ok, this);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        box.exec();
    }
}

bool Signalweg::Schreiben(const QString& datei, QString* fehler) const {
    // Written beside the chosen name and renamed when complete, so that a failure leaves
    // nothing half-written there.
    QSaveFile ziel(datei);
    if (!ziel.open(QIODevice::WriteOnly)) {
        *fehler = ziel.errorString();
        return false;
    }
    bool gemalt = true;
#ifdef DIZUVO_SVG
    if (QFileInfo(datei).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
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
        const qreal dpr = devicePixelRatioF();
        QImage bild((QSizeF(size()) * dpr).toSize(), QImage::Format_RGB32);
        bild.setDevicePixelRatio(dpr);
        QPainter maler(&bild);
        Hintergrund(maler);
        Vordergrund(maler);
        maler.end();
        gemalt = bild.save(&ziel, "PNG");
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
