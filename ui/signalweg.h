#pragma once

#include <QList>
#include <QRegion>
#include <QWidget>

#include "signalwegablage.h"
#include "signalweggeometrie.h"
#include "signalwegmaler.h"
#include "signalwegraster.h"
#include "wegstand.h"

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
    void Vermessen();
    void Beschreiben();

    Wegstand m_stand;
    SignalwegGeometrie m_mass;
    SignalwegMaler m_maler;
    SignalwegRaster m_raster;
    SignalwegAblage m_ablage;
    // Where the parts of the last letter are; those not yet repainted and their region.
    QList<QRect> m_teile;
    QList<QRect> m_offen;
    QList<QRect> m_alt;
    QRegion m_angefordert;
};
