#include "signalwegmaler.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "konstanten.h"
#include "signalweggeometrie.h"
#include "wegstand.h"

namespace {

constexpr int Stufen = 6;
constexpr int Tastatur = 5;
constexpr dizuvo::Richtung Hin = dizuvo::Richtung::Hin;
constexpr dizuvo::Richtung Rueck = dizuvo::Richtung::Rueck;

} // namespace

SignalwegMaler::SignalwegMaler(const SignalwegGeometrie& mass) : m_mass(mass) {}

QColor SignalwegMaler::Farbe(dizuvo::Richtung richtung) {
    // Blue and orange, which colour-blind eyes tell apart as well.
    return richtung == Hin ? QColor(0, 114, 178) : QColor(230, 159, 0);
}

QChar SignalwegMaler::Buchstabe(int index) {
    return index >= 0 && index < 26 ? QLatin1Char(dizuvo::Alphabet[std::size_t(index)])
                                    : QLatin1Char('?');
}

QLatin1String SignalwegMaler::Roemisch(int nummer) {
    constexpr const char* zahlen[] = {"", "I", "II", "III", "IV", "V"};
    return QLatin1String(zahlen[qBound(0, nummer, 5)]);
}

int SignalwegMaler::Fensterbild(const Wegstand& stand, int slot) {
    return qBound(0, stand.Fenster[std::size_t(slot)] - 'A', 25) +
           (stand.Dreht[std::size_t(slot)] ? 26 : 0);
}

void SignalwegMaler::Vorbereiten() {
    const QFont& schrift = m_mass.Schrift();
    const QFont& fett = m_mass.Fett();
    // Where "Fenster A → B" does not fit a column, the step is shown without the word.
    const bool lang = QFontMetricsF(schrift).horizontalAdvance(QStringLiteral("Fenster W → W")) <
                      m_mass.Breite() * 0.95;
    for (int i = 0; i < 26; ++i) {
        const QChar naechster = Buchstabe((i + 1) % 26);
        m_fenster[std::size_t(i)] = QStaticText(QStringLiteral("Fenster %1").arg(Buchstabe(i)));
        m_fenster[std::size_t(26 + i)] =
            QStaticText(lang ? QStringLiteral("Fenster %1 → %2").arg(Buchstabe(i), naechster)
                             : QStringLiteral("%1 → %2").arg(Buchstabe(i), naechster));
        m_fenster[std::size_t(i)].prepare(QTransform(), schrift);
        m_fenster[std::size_t(26 + i)].prepare(QTransform(), schrift);
        m_schild[std::size_t(i)] = QStaticText(QString(Buchstabe(i)));
        m_schild[std::size_t(i)].prepare(QTransform(), fett);
        m_lampe[std::size_t(i)] = QStaticText(QString(Buchstabe(i)));
        m_lampe[std::size_t(i)].prepare(QTransform(), fett);
        m_taste[std::size_t(i)] = QStaticText(QString(Buchstabe(i)));
        m_taste[std::size_t(i)].prepare(QTransform(), schrift);
    }
}

// The columns, contacts, letters, heads and legend: all that stays while the machine is set
// up the same.
void SignalwegMaler::Hintergrund(QPainter& maler, const Wegstand& stand) const {
    maler.setRenderHint(QPainter::Antialiasing);
    maler.fillRect(m_mass.Rechteck(), Qt::white);
    Koepfe(maler, stand);
    Legende(maler);
    maler.setFont(m_mass.Schrift());
    const qreal r = m_mass.Radius();
    const qreal breite = m_mass.Breite();
    for (int stufe = 0; stufe < Stufen; ++stufe) {
        const qreal x = m_mass.Spalte(stufe);
        maler.setPen(Qt::NoPen);
        maler.setBrush(QColor(236, 236, 236));
        maler.drawRoundedRect(QRectF(x - breite * 0.28, m_mass.Reihe(0) - r * 1.6, breite * 0.4,
                                     m_mass.Reihe(25) - m_mass.Reihe(0) + r * 3.2),
                              r, r);
        for (int i = 0; i < 26; ++i) {
            maler.setPen(QPen(QColor(120, 120, 120), 1));
            maler.setBrush(Qt::white);
            maler.drawEllipse(QPointF(x, m_mass.Reihe(i)), r, r);
            maler.setPen(Qt::black);
            maler.drawText(QRectF(x - breite * 0.27, m_mass.Reihe(i) - r * 1.5,
                                  breite * 0.27 - r * 1.6, r * 3),
                           Qt::AlignRight | Qt::AlignVCenter, QString(Buchstabe(i)));
        }
    }
}

void SignalwegMaler::Koepfe(QPainter& maler, const Wegstand& stand) const {
    const qreal zeile = QFontMetricsF(m_mass.Schrift()).height();
    const qreal breite = m_mass.Breite();
    const bool eingerichtet = stand.Walzen[0] != 0;
    // What each stage is, and for each rotor its number and ring; the window letters change
    // with every letter and are drawn over this.
    const auto kopf = [&](int stufe, const QStringList& zeilen) {
        for (int i = 0; i < zeilen.size(); ++i) {
            maler.setFont(i == 0 ? m_mass.Fett() : m_mass.Schrift());
            maler.setPen(Qt::black);
            maler.drawText(QRectF(m_mass.Spalte(stufe) - breite / 2, 4 + i * zeile, breite, zeile),
                           Qt::AlignCenter, zeilen[i]);
        }
    };
    kopf(0, {QStringLiteral("Reflektor"),
             eingerichtet ? QString(QLatin1Char(stand.Reflektor)) : QString()});
    for (int slot = 0; slot < 3; ++slot) {
        QStringList zeilen = {QStringLiteral("Walze %1").arg(slot + 1)};
        if (eingerichtet) {
            // The notch: at this window letter the next key moves the rotor to the left on.
            const int nummer = qBound(0, stand.Walzen[slot], 5);
            zeilen << (nummer == 0 ? QString()
                                   : QStringLiteral("%1, Kerbe %2")
                                         .arg(Roemisch(nummer),
                                              QString(QLatin1Char(
                                                  dizuvo::Kerben[std::size_t(nummer - 1)]))))
                   << QStringLiteral("Ring %1").arg(stand.Ringe[slot]);
        }
        kopf(1 + slot, zeilen);
    }
    kopf(4, {QStringLiteral("Steckerbrett")});
    kopf(Tastatur, {QStringLiteral("Tastatur"), QStringLiteral("Lampen")});
}

// The parts that change with each letter: the window letters, the wires, lamp and key over
// the wires that lead to them, the contacts the path passes and their letters.
void SignalwegMaler::Vordergrund(QPainter& maler, const Wegstand& stand) const {
    maler.setRenderHint(QPainter::Antialiasing);
    if (stand.Walzen[0] != 0) {
        for (int slot = 0; slot < 3; ++slot) {
            Fenster(maler, slot, Fensterbild(stand, slot));
        }
    }
    if (stand.Weg) {
        const dizuvo::Spur& weg = *stand.Weg;
        const qreal periode = 5 * m_mass.Strich();
        const qreal strichel = 3 * m_mass.Strich();
        const std::array<QRectF, 11> hin = m_mass.Leitung(weg, Hin);
        const std::array<QRectF, 11> rueck = m_mass.Leitung(weg, Rueck);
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
        Lampe(maler, SignalwegGeometrie::Index(weg, Tastatur, Rueck));
        Taste(maler, SignalwegGeometrie::Index(weg, Tastatur, Hin));
        for (int stufe = 0; stufe < Stufen; ++stufe) {
            const int a = SignalwegGeometrie::Index(weg, stufe, Hin);
            const int b = SignalwegGeometrie::Index(weg, stufe, Rueck);
            Kontakt(maler, QPointF(m_mass.Spalte(stufe), m_mass.Reihe(a)), true, a == b);
            if (a != b) {
                Kontakt(maler, QPointF(m_mass.Spalte(stufe), m_mass.Reihe(b)), false, true);
            }
            if (stufe < Tastatur) {
                Schild(maler, stufe, a, a == b ? 2 : 0);
                if (a != b) {
                    Schild(maler, stufe, b, 1);
                }
            }
        }
    }
    if (!stand.Laeuft) {
        maler.fillRect(m_mass.Rechteck(), QColor(250, 250, 250, 170));
    }
}

// The lit lamp: a yellow light behind its letter.
void SignalwegMaler::Lampe(QPainter& maler, int index) const {
    const QRectF lampe = m_mass.Lampe(index);
    maler.setPen(Qt::NoPen);
    maler.setBrush(QColor(255, 214, 10));
    maler.drawEllipse(lampe.center(), lampe.height() * 0.7, lampe.height() * 0.55);
    maler.setPen(Qt::black);
    maler.setFont(m_mass.Fett());
    const QStaticText& buchstabe = m_lampe[std::size_t(index)];
    maler.drawStaticText(QPointF(lampe.right() - buchstabe.size().width(),
                                 lampe.center().y() - buchstabe.size().height() / 2),
                         buchstabe);
}

// The key pressed: framed in the colour of the way in, its letter over the wire.
void SignalwegMaler::Taste(QPainter& maler, int index) const {
    const qreal r = m_mass.Radius();
    const QRectF taste = m_mass.Lampe(index).adjusted(-1, 0, 1, 0);
    maler.setPen(QPen(Farbe(Hin), qMax(1.5, r / 3)));
    maler.setBrush(QColor(220, 236, 248));
    maler.drawRoundedRect(taste, r / 2, r / 2);
    maler.setPen(Qt::black);
    maler.setFont(m_mass.Schrift());
    const QStaticText& buchstabe = m_taste[std::size_t(index)];
    maler.drawStaticText(QPointF(taste.right() - r * 0.3 - buchstabe.size().width(),
                                 taste.center().y() - buchstabe.size().height() / 2),
                         buchstabe);
}

// The window letter, and where the next key moves the rotor on, the letter it moves to.
void SignalwegMaler::Fenster(QPainter& maler, int slot, int bild) const {
    maler.setFont(m_mass.Schrift());
    maler.setPen(bild >= 26 ? QColor(0, 90, 140) : QColor(Qt::black));
    const QStaticText& text = m_fenster[std::size_t(bild)];
    const QRectF feld = m_mass.FensterFeld(slot);
    maler.drawStaticText(QPointF(feld.center().x() - text.size().width() / 2,
                                 feld.center().y() - text.size().height() / 2),
                         text);
}

// A letter the path passes: bold on the pale colour of its way, in a box that the wire
// does not cross.
void SignalwegMaler::Schild(QPainter& maler, int stufe, int index, int art) const {
    const QRectF feld = m_mass.Schild(stufe, index);
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing, false);
    maler.setPen(Qt::NoPen);
    maler.setBrush(art == 1 ? QColor(253, 238, 208) : QColor(220, 236, 248));
    maler.drawRect(feld);
    maler.setRenderHint(QPainter::Antialiasing, true);
    maler.setPen(Qt::black);
    maler.setFont(m_mass.Fett());
    const QStaticText& buchstabe = m_schild[std::size_t(index)];
    maler.drawStaticText(QPointF(feld.right() - 2 - buchstabe.size().width(),
                                 feld.center().y() - buchstabe.size().height() / 2),
                         buchstabe);
    maler.restore();
}

void SignalwegMaler::Legende(QPainter& maler) const {
    const qreal strich = m_mass.Strich();
    const auto eintraege = m_mass.Legende();
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        const SignalwegGeometrie::Eintrag& eintrag = eintraege[i];
        const QPointF ort = eintrag.Ort;
        if (i == 0) {
            maler.fillRect(QRectF(ort.x(), ort.y() - strich / 2, eintrag.Muster, strich),
                           Farbe(Hin));
        } else if (i == 1) {
            for (qreal a = 0; a < eintrag.Muster; a += 5 * strich) {
                maler.fillRect(QRectF(ort.x() + a, ort.y() - strich / 2, 3 * strich, strich),
                               Farbe(Rueck));
            }
        } else {
            Kontakt(maler, QPointF(ort.x() + m_mass.Radius(), ort.y()), true, true);
        }
        maler.setFont(m_mass.Schrift());
        maler.setPen(Qt::black);
        maler.drawText(eintrag.Textfeld, Qt::AlignLeft | Qt::AlignVCenter, eintrag.Text);
    }
}

void SignalwegMaler::Kontakt(QPainter& maler, QPointF mitte, bool hin, bool rueck) const {
    const qreal r = m_mass.Radius();
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(QPen(QColor(120, 120, 120), 1));
    maler.setBrush(Qt::white);
    maler.drawEllipse(mitte, r, r);
    maler.setPen(Qt::NoPen);
    const QRectF kreis(mitte - QPointF(r, r), QSizeF(2 * r, 2 * r));
    for (const dizuvo::Richtung richtung : {Hin, Rueck}) {
        if (richtung == Hin ? hin : rueck) {
            maler.setBrush(Farbe(richtung));
            maler.drawPie(kreis, richtung == Hin ? 90 * 16 : -90 * 16, 180 * 16);
        }
    }
}
