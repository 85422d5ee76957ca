#pragma once

#include <QObject>
#include <thread>
#include <vector>

#include "suche.h"
#include "tag.h"

// One key search at a time on a thread of its own, of one message or of a day's. The thread
// touches no widget: it reports its progress and its result through queued calls, which
// arrive on the thread that owns this object as the signals below.
class Suchlauf : public QObject {
    Q_OBJECT

public:
    explicit Suchlauf(QObject* parent = nullptr);
    // Stops a running search and waits for its thread.
    ~Suchlauf() override;

    // Starts the search of `auftrag`; a search still running is stopped first.
    void Starten(const dizuvo::analyse::Auftrag& auftrag);
    void Starten(const dizuvo::analyse::Tagesauftrag& auftrag);
    // Asks the running search to stop; it ends soon with the best it has found.
    void Abbrechen();
    bool Laeuft() const { return m_laeuft; }

signals:
    void Fortgeschritten(const dizuvo::analyse::Fortschritt& stand);
    // `abgebrochen`: stopped by Abbrechen before the search was through.
    void Beendet(const std::vector<dizuvo::analyse::Kandidat>& kandidaten, bool abgebrochen);
    void TagBeendet(const std::vector<dizuvo::analyse::Tageskandidat>& kandidaten,
                    bool abgebrochen);

private:
    void Warten();
    // The search of either kind, and the signal that hands over its result.
    template <class Auftrag, class Kandidat>
    void Laufen(const Auftrag& auftrag,
                void (Suchlauf::*beendet)(const std::vector<Kandidat>&, bool));

    dizuvo::analyse::Abbruch m_abbruch;
    std::jthread m_faden;
    bool m_laeuft = false;
    unsigned m_nummer = 0;
};
