#include "signalweg.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>

namespace {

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

} // namespace

Signalweg::Signalweg(QWidget* parent)
    : QWidget(parent, Qt::Window), m_maler(m_mass), m_raster(m_mass, m_maler),
      m_ablage(
          this, [this] { return m_raster.Bild(m_stand); },
          [this](QPainter& maler) {
              m_maler.Hintergrund(maler, m_stand);
              m_maler.Vordergrund(maler, m_stand);
          }) {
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
    connect(speichern, &QAction::triggered, this, [this] { m_ablage.Speichern(); });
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
    m_teile = m_raster.Teile(m_stand);
    if (neuerAufbau) {
        m_raster.Verwerfen();
    }
    if (!isVisible()) {
        return;
    }
    if (neuerAufbau || !m_stand.Laeuft || m_raster.Leer()) {
        // Greyed or set up anew, the picture is drawn anew as a whole.
        update();
    } else {
        // A keyed letter changes the picture only where the old and the new path and window
        // letters are.
        m_alt << alt;
        m_offen << alt << m_teile;
        m_angefordert = m_raster.Region(m_offen);
        update(m_angefordert);
    }
    Beschreiben();
}

QColor Signalweg::Farbe(Richtung richtung) {
    return SignalwegMaler::Farbe(richtung == Hin ? dizuvo::Richtung::Hin : dizuvo::Richtung::Rueck);
}

QPointF Signalweg::Kontakt(Stufe stufe, int index, Richtung richtung) const {
    return m_mass.Kontakt(stufe, index,
                          richtung == Hin ? dizuvo::Richtung::Hin : dizuvo::Richtung::Rueck);
}

void Signalweg::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    menu->addActions(actions());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void Signalweg::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Vermessen();
    m_raster.Verwerfen();
    m_teile = m_raster.Teile(m_stand);
}

// The geometry for the window's size, screen scale and font, and the letters drawn in it.
void Signalweg::Vermessen() {
    m_mass = SignalwegGeometrie(size(), devicePixelRatioF(), font());
    m_maler.Vorbereiten();
}

void Signalweg::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Beschreiben();
}

void Signalweg::paintEvent(QPaintEvent* event) {
    if (m_raster.Leer() || m_mass.Dpr() != devicePixelRatioF()) {
        if (m_mass.Dpr() != devicePixelRatioF()) {
            Vermessen();
        }
        m_raster.Aufbauen(m_stand);
        m_teile = m_raster.Teile(m_stand);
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
    QPainter maler(this);
    m_raster.Malen(maler, event->region(), nachgezogen, ganz, zurueck, m_stand);
}

QRectF Signalweg::Schild(Stufe stufe, int index) const {
    return m_mass.Schild(stufe, index);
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
    const auto buchstabe = [&](Stufe stufe, dizuvo::Richtung richtung) {
        return SignalwegMaler::Buchstabe(SignalwegGeometrie::Index(w, stufe, richtung));
    };
    text.reserve(text.size() + 160);
    const auto walze = [&](int slot, dizuvo::Richtung richtung) {
        text += u"Walze ";
        text += SignalwegMaler::Roemisch(m_stand.Walzen[slot]);
        text += u' ';
        text += buchstabe(Stufe(Walze1 + slot), richtung);
    };
    text += u"Taste ";
    text += buchstabe(Tastatur, dizuvo::Richtung::Hin);
    text += u", Steckerbrett ";
    text += buchstabe(Steckerbrett, dizuvo::Richtung::Hin);
    for (const int slot : {2, 1, 0}) {
        text += u", ";
        walze(slot, dizuvo::Richtung::Hin);
    }
    text += u", Reflektor ";
    text += QLatin1Char(m_stand.Reflektor);
    text += u' ';
    text += buchstabe(Reflektor, dizuvo::Richtung::Hin);
    text += u", zurück ";
    walze(0, dizuvo::Richtung::Rueck);
    for (const int slot : {1, 2}) {
        text += u", ";
        walze(slot, dizuvo::Richtung::Rueck);
    }
    text += u", Steckerbrett ";
    text += buchstabe(Steckerbrett, dizuvo::Richtung::Rueck);
    text += u", Lampe ";
    text += buchstabe(Tastatur, dizuvo::Richtung::Rueck);
    text += u". ";
    text += Schritte(m_stand.Dreht);
    return text;
}

void Signalweg::Beschreiben() {
    setAccessibleDescription(Beschreibung());
}
