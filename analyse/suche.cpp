// Suchen: the driver of the stages over passes, rotor orders and slices, with the deadline and
// the early stop.

#include "suche.h"

#include <algorithm>

#include "stufen.h"
#include "urteil.h"

namespace dizuvo::analyse {

namespace {

// With at least as many orders as slices, a slice searches every N-th order; with fewer,
// every slice runs the first stage whole and works out every N-th of its candidates.
bool NachLagen(const Suchkontext& k) {
    return k.Lagen.size() >= std::max<std::size_t>(k.A.Teile, 1);
}

// The rotor orders are searched one after another, each through both stages, and then again
// in each further pass.
std::vector<Schritt> Schritte(const Suchkontext& k) {
    const std::size_t teile = std::max<std::size_t>(k.A.Teile, 1);
    const bool nachLagen = NachLagen(k);
    std::vector<Schritt> schritte;
    for (const Ringwahl* d : Durchgaenge(k)) {
        for (std::size_t l = nachLagen ? k.A.Teil : 0; l < k.Lagen.size();
             l += nachLagen ? teile : 1) {
            schritte.push_back({d, l});
        }
    }
    return schritte;
}

// The first-stage candidates that go on from each order.
std::size_t JeLageWeiter(const Suchkontext& k) {
    const Auftrag& a = k.A;
    const bool allesBekannt = a.Stecker && (a.Ringe || a.Grund);
    const std::size_t behalten =
        a.Behalten.value_or(a.Krippe.empty() ? BehaltenOhneKrippe : BehaltenMitKrippe);
    const std::size_t insgesamt = allesBekannt ? std::min(behalten, a.Kandidaten * 4) : behalten;
    return (insgesamt + k.Lagen.size() - 1) / k.Lagen.size();
}

// This slice's share of an order's first-stage candidates.
std::vector<Vorauswahl> Anteil(const Suchkontext& k, const std::vector<Vorauswahl>& vorauswahl) {
    const bool nachLagen = NachLagen(k);
    const std::size_t teile = std::max<std::size_t>(k.A.Teile, 1);
    std::vector<Vorauswahl> anteil;
    for (std::size_t i = nachLagen ? 0 : k.A.Teil; i < vorauswahl.size();
         i += nachLagen ? 1 : teile) {
        anteil.push_back(vorauswahl[i]);
    }
    return anteil;
}

// Within an order, the first stage takes a tenth of the order's share of the progress bar, or
// nine tenths where it climbs plugs at every setting.
double ErsterAnteil(const Suchkontext& k) {
    return k.Stecker ? 0.9 : 0.1;
}

// The second stage for this slice's share of an order, on the threads; nothing for those not
// reached before a stop.
std::vector<Kandidat> ZweiteStufeDerLage(const Suchkontext& k,
                                         const std::vector<Vorauswahl>& anteil,
                                         const Merken& merken,
                                         const Lagenfortschritt& fortschritt) {
    std::vector<std::optional<Kandidat>> ergebnisse(anteil.size());
    Verteilen(
        anteil.size(), k.A.Threads,
        [&](std::size_t i) {
            if (k.Gestoppt()) {
                return;
            }
            Kandidat kandidat = Ausarbeiten(k, StandVon(k.A, anteil[i]), anteil[i].Schluessel);
            merken(kandidat.Bewertung);
            ergebnisse[i] = std::move(kandidat);
        },
        [&](std::size_t fertig) {
            fortschritt(double(fertig) / double(std::max<std::size_t>(anteil.size(), 1)));
        });
    std::vector<Kandidat> kandidaten;
    for (auto& kandidat : ergebnisse) {
        if (kandidat) {
            kandidaten.push_back(std::move(*kandidat));
        }
    }
    return kandidaten;
}

} // namespace

Kandidatenstand StandVon(const Auftrag& a, const Vorauswahl& v) {
    if (a.Krippe.empty()) {
        return {};
    }
    return {v.KrippenStelle, v.Bewiesen};
}

Kandidat Ausgelesen(const Suchkontext& k, const Vorauswahl& v) {
    Text klar = Entschluesseln(v.Schluessel, k.A.Geheimtext);
    const double bewertung = k.S.Lesbarkeit(klar.data(), klar.size());
    return Kandidat{v.Schluessel, bewertung, std::move(klar)};
}

std::vector<Vorauswahl> ErsteStufeDerLage(const Suchkontext& k, const Schritt& schritt,
                                          const Merken& merken,
                                          const Lagenfortschritt& fortschritt) {
    const std::size_t jeLage = k.JeLage();
    const std::size_t erste = schritt.Lage * jeLage;
    std::vector<std::vector<Vorauswahl>> jeEinheit(jeLage);
    Verteilen(
        jeLage, k.A.Threads,
        [&](std::size_t i) {
            jeEinheit[i] = ErsteStufe({k, *schritt.Durchgang, erste + i});
            if (!jeEinheit[i].empty()) {
                merken(Ausgelesen(k, jeEinheit[i].front()).Bewertung);
            }
        },
        [&](std::size_t fertig) { fortschritt(double(fertig) / double(jeLage)); });
    std::vector<Vorauswahl> vorauswahl;
    for (const auto& liste : jeEinheit) {
        vorauswahl.insert(vorauswahl.end(), liste.begin(), liste.end());
    }
    return Anteil(
        k, Auswaehlen(std::move(vorauswahl), JeLageWeiter(k), k.Erste == Verfahren::OhneRinge));
}

void Durchlaufen(
    const Suchkontext& k, Abbruch& abbruch, const std::function<void(const Fortschritt&)>& melden,
    double sicherAb,
    const std::function<double(const Schritt&, const Merken&, const Lagenfortschritt&)>& schritt) {
    const auto beginn = std::chrono::steady_clock::now();
    const std::vector<Schritt> schritte = Schritte(k);
    const std::size_t schritteGesamt = std::max<std::size_t>(schritte.size(), 1);
    const std::size_t jeDurchgang =
        std::max<std::size_t>(schritte.size() / std::max<std::size_t>(Durchgaenge(k).size(), 1), 1);
    // When this pass and the current rotor order began; the passes' orders take alike long,
    // but a pass's share of the whole says little where the search stops after one order.
    auto durchgangBeginn = beginn;
    auto lageBeginn = beginn;
    std::atomic<double> beste{-1e300};
    const auto bericht = [&](std::size_t n, double inLage) {
        const auto jetzt = std::chrono::steady_clock::now();
        if (abbruch.Frist && jetzt >= *abbruch.Frist) {
            abbruch.Angefordert = true;
        }
        if (!melden) {
            return;
        }
        const std::chrono::duration<double> vergangen = jetzt - beginn;
        Fortschritt f{(double(n) + inLage) / double(schritteGesamt),
                      k.Versuche.load() / std::max(vergangen.count(), 1e-3), std::nullopt,
                      std::nullopt};
        f.Walzenlagen = n % jeDurchgang;
        f.JeDurchgang = jeDurchgang;
        f.Durchgang = n / jeDurchgang + 1;
        f.Durchgaenge = schritteGesamt / jeDurchgang;
        if (beste.load() > -1e299) {
            f.Beste = beste.load();
        }
        if (f.Walzenlagen > 0) {
            const std::chrono::duration<double> fertig = lageBeginn - durchgangBeginn;
            const std::chrono::duration<double> laufend = jetzt - lageBeginn;
            const double rest =
                fertig.count() / double(f.Walzenlagen) * double(jeDurchgang - f.Walzenlagen) -
                laufend.count();
            f.Rest = std::chrono::seconds(static_cast<long>(std::max(rest, 0.0) + 0.5));
        }
        melden(f);
    };
    const Merken merken = [&](double bewertung) {
        for (double b = beste.load();
             bewertung > b && !beste.compare_exchange_weak(b, bewertung);) {
        }
    };
    for (std::size_t n = 0; n < schritte.size() && !abbruch.Angefordert; ++n) {
        lageBeginn = std::chrono::steady_clock::now();
        if (n % jeDurchgang == 0) {
            durchgangBeginn = lageBeginn;
        }
        const double gefunden =
            schritt(schritte[n], merken, [&](double inLage) { bericht(n, inLage); });
        // Once a plaintext reads plainly as German, the orders still to come cannot do better.
        if (!k.A.AlleWalzenlagen && gefunden >= sicherAb) {
            break;
        }
    }
}

Auftragsfehler Pruefen(const Auftrag& a) {
    const bool mitKrippe = !a.Krippe.empty();
    const std::size_t mindestens =
        mitKrippe || a.Stecker ? MindestlaengeMitKrippe : MindestlaengeOhneKrippe;
    if (a.Geheimtext.size() < mindestens) {
        return Auftragsfehler::ZuKurz;
    }
    if (a.Krippe.size() > a.Geheimtext.size()) {
        return Auftragsfehler::KrippeZuLang;
    }
    if (mitKrippe && a.Stelle && *a.Stelle > a.Geheimtext.size() - a.Krippe.size()) {
        return Auftragsfehler::KrippeUeberDasEnde;
    }
    if (mitKrippe && KrippenStellen(a).empty()) {
        return Auftragsfehler::KrippePasstNirgends;
    }
    if (Walzenlagen(a).empty()) {
        return Auftragsfehler::KeineWalzenlage;
    }
    return Auftragsfehler::Keiner;
}

std::vector<Kandidat> Suchen(const Auftrag& a, Abbruch& abbruch,
                             const std::function<void(const Fortschritt&)>& melden) {
    if (Pruefen(a) != Auftragsfehler::Keiner) {
        return {};
    }
    const Sprache sprache;
    std::atomic<std::uint64_t> versuche{0};
    const Suchkontext kontext = Kontext(a, sprache, abbruch, versuche);

    std::vector<Kandidat> kandidaten;
    double gefunden = -1e300;
    std::vector<Vorauswahl> anteil;
    const double erster = ErsterAnteil(kontext);
    Durchlaufen(
        kontext, abbruch, melden, SicherDeutschAb(a),
        [&](const Schritt& schritt, const Merken& merken, const Lagenfortschritt& fortschritt) {
            anteil = ErsteStufeDerLage(kontext, schritt, merken,
                                       [&](double t) { fortschritt(erster * t); });
            for (Kandidat& k : ZweiteStufeDerLage(kontext, anteil, merken, [&](double t) {
                     fortschritt(erster + (1 - erster) * t);
                 })) {
                gefunden = std::max(gefunden, k.Bewertung);
                kandidaten.push_back(std::move(k));
            }
            return gefunden;
        });

    // Stopped before the second stage worked any out: the best of the first stage as they
    // decipher are the best found so far.
    if (kandidaten.empty() && abbruch.Angefordert) {
        for (std::size_t i = 0; i < std::min(anteil.size(), a.Kandidaten); ++i) {
            kandidaten.push_back(Ausgelesen(kontext, anteil[i]));
        }
    }
    Ordnen(kandidaten);
    kandidaten.resize(std::min(kandidaten.size(), a.Kandidaten));
    return kandidaten;
}

} // namespace dizuvo::analyse
