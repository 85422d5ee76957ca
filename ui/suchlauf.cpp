#include "suchlauf.h"

Suchlauf::Suchlauf(QObject* parent) : QObject(parent) {}

Suchlauf::~Suchlauf() {
    Abbrechen();
    Warten();
}

void Suchlauf::Warten() {
    if (m_faden.joinable()) {
        m_faden.join();
    }
}

template <class Auftrag, class Kandidat>
void Suchlauf::Laufen(const Auftrag& auftrag,
                      void (Suchlauf::*beendet)(const std::vector<Kandidat>&, bool)) {
    Abbrechen();
    Warten();
    m_abbruch.Angefordert = false;
    m_laeuft = true;
    // What an earlier search posted but was not delivered yet is dropped on arrival.
    const unsigned nummer = ++m_nummer;
    m_faden = std::jthread([this, auftrag, beendet, nummer] {
        const auto melden = [this, nummer](const dizuvo::analyse::Fortschritt& stand) {
            QMetaObject::invokeMethod(
                this,
                [this, stand, nummer] {
                    if (nummer == m_nummer) {
                        emit Fortgeschritten(stand);
                    }
                },
                Qt::QueuedConnection);
        };
        auto kandidaten = dizuvo::analyse::Suchen(auftrag, m_abbruch, melden);
        const bool abgebrochen = m_abbruch.Angefordert;
        QMetaObject::invokeMethod(
            this,
            [this, kandidaten = std::move(kandidaten), abgebrochen, beendet, nummer] {
                if (nummer == m_nummer) {
                    m_laeuft = false;
                    emit(this->*beendet)(kandidaten, abgebrochen);
                }
            },
            Qt::QueuedConnection);
    });
}

void Suchlauf::Starten(const dizuvo::analyse::Auftrag& auftrag) {
    Laufen(auftrag, &Suchlauf::Beendet);
}

void Suchlauf::Starten(const dizuvo::analyse::Tagesauftrag& auftrag) {
    Laufen(auftrag, &Suchlauf::TagBeendet);
}

void Suchlauf::Abbrechen() {
    m_abbruch.Angefordert = true;
}
