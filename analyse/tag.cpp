// A day's search. Each message's own first and second stage give candidates; from each, the
// other messages' start positions are found under its plugs and rings, and the day's plugs and
// rings are climbed on all messages together. A message long enough to break alone so carries
// the others, and what the others read adds to the plugs of each. Only candidates whose own
// message reads at all (Sprache::DeutschAb) are made a day's key.

#include "tag.h"

#include <algorithm>
#include <memory>
#include <tuple>

#include "schnellgang.h"
#include "stufen.h"
#include "urteil.h"

namespace dizuvo::analyse {

namespace {

// Start positions of each further message tried under a candidate's plugs and rings: every one
// of the 26^3, by trigrams.
constexpr std::size_t Stellungen = 26 * 26 * 26;

// Each message's search as it would go alone; the contexts refer to the Auftraege.
struct Tag {
    std::vector<Auftrag> Auftraege;
    std::vector<std::unique_ptr<Suchkontext>> Kontexte;
    std::size_t Buchstaben = 0;
};

// One message's key and state on the way to a day's key.
struct Teilstand {
    Schluessel S;
    Kandidatenstand Stand;
    Text Zeilen;
};

// The start position from which message `k` reads best under the rotor order, reflector,
// rings and plugs of `s`.
Drei BesteGrundstellung(const Suchkontext& k, const Schluessel& s) {
    const Text& geheim = k.A.Geheimtext;
    Schnellgang gang(Maschine(s));
    std::vector<char> aus(geheim.size());
    Text klar(geheim.size());
    Drei beste = s.Grund;
    double besterWert = -1e300;
    for (std::size_t n = 0; n < Stellungen && !k.Gestoppt(); ++n) {
        const Drei g{std::int32_t(n / 676), std::int32_t(n / 26 % 26), std::int32_t(n % 26)};
        gang.Stellen(g[0], g[1], g[2]);
        gang.Tasten(geheim.data(), geheim.size(), aus.data());
        for (std::size_t i = 0; i < geheim.size(); ++i) {
            klar[i] = static_cast<std::uint8_t>(aus[i] - 'A');
        }
        const double wert = k.S.Bewerten(Massstab::Trigramme, klar.data(), klar.size());
        if (wert > besterWert) {
            besterWert = wert;
            beste = g;
        }
    }
    k.Gezaehlt(Stellungen);
    return beste;
}

// Where a message's crib stands in its plaintext: its given place, or where most of its
// letters match.
Kandidatenstand StandIm(const Suchkontext& k, const Text& klar) {
    if (k.A.Krippe.empty()) {
        return {};
    }
    std::size_t beste = k.Stellen.front();
    for (const std::size_t stelle : k.Stellen) {
        if (Krippenanteil(k.A, klar, stelle) > Krippenanteil(k.A, klar, beste)) {
            beste = stelle;
        }
    }
    return {beste, 0};
}

std::vector<Stueck> Stuecke(const Tag& tag, const std::vector<Teilstand>& teile) {
    std::vector<Stueck> stuecke;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        stuecke.push_back({*tag.Kontexte[i], teile[i].Stand, teile[i].Zeilen});
    }
    return stuecke;
}

// Every further message's start under the candidate's key, and the crib's place in it.
void GrundstellungenFinden(const Tag& tag, std::size_t anker, std::vector<Teilstand>& teile) {
    for (std::size_t i = 0; i < teile.size(); ++i) {
        const Suchkontext& k = *tag.Kontexte[i];
        if (i != anker) {
            teile[i].S = teile[anker].S;
            teile[i].S.Grund = BesteGrundstellung(k, teile[anker].S);
            teile[i].Stand = StandIm(k, Entschluesseln(teile[i].S, k.A.Geheimtext));
        }
        teile[i].Zeilen = Zeilen(teile[i].S, k.A.Geheimtext.size());
    }
}

// The day's plugs climbed on all messages, and its rings moved where they all read best.
void GemeinsamVerbessern(const Tag& tag, std::vector<Teilstand>& teile) {
    const Suchkontext& erster = *tag.Kontexte.front();
    const std::vector<Stueck> stuecke = Stuecke(tag, teile);
    Steckbrett stecker = teile.front().S.Stecker;
    if (erster.Zweite.SteckerFrei) {
        Klettern(stuecke, Massstab::Quadgramme, stecker);
    }
    for (Teilstand& t : teile) {
        t.S.Stecker = stecker;
    }
    if (erster.Zweite.RingeFrei) {
        std::vector<Schluessel*> schluessel;
        for (Teilstand& t : teile) {
            schluessel.push_back(&t.S);
        }
        RingeVerfeinern(stuecke, Massstab::Quadgramme, schluessel, false);
    }
}

// A candidate of one message made a day's key: the others' starts found under its key, then
// the plugs and rings improved on all, and the starts found again under the better plugs.
Tageskandidat Verbinden(const Tag& tag, std::size_t anker, const Kandidat& kandidat,
                        const Kandidatenstand& stand) {
    std::vector<Teilstand> teile(tag.Auftraege.size());
    teile[anker] = {kandidat.Schluessel, stand, {}};
    // With the plugs and rings known, the starts found first are the last.
    const Ausarbeitungsplan& plan = tag.Kontexte.front()->Zweite;
    const int runden = plan.SteckerFrei || plan.RingeFrei ? 2 : 1;
    for (int runde = 0; runde < runden && !tag.Kontexte.front()->Gestoppt(); ++runde) {
        GrundstellungenFinden(tag, anker, teile);
        GemeinsamVerbessern(tag, teile);
    }
    Tageskandidat tk{teile.front().S, {}, 0, {}};
    for (std::size_t i = 0; i < teile.size(); ++i) {
        const Suchkontext& k = *tag.Kontexte[i];
        Text klar = Entschluesseln(teile[i].S, k.A.Geheimtext);
        tk.Bewertung += k.S.Lesbarkeit(klar.data(), klar.size()) *
                        (double(klar.size()) / double(tag.Buchstaben));
        tk.Grund.push_back(teile[i].S.Grund);
        tk.Klartexte.push_back(std::move(klar));
    }
    return tk;
}

// What a day's search and the search of each of its messages share: what is known of the key
// but the start, and how far to search.
template <typename Von, typename Nach> void Gemeinsames(const Von& von, Nach& nach) {
    nach.Walzenlage = von.Walzenlage;
    nach.Ringe = von.Ringe;
    nach.Stecker = von.Stecker;
    nach.Reflektoren = von.Reflektoren;
    nach.Walzen = von.Walzen;
    nach.SteckerPaare = von.SteckerPaare;
    nach.Behalten = von.Behalten;
    nach.AlleWalzenlagen = von.AlleWalzenlagen;
    nach.Threads = von.Threads;
    nach.Kandidaten = von.Kandidaten;
    nach.Teil = von.Teil;
    nach.Teile = von.Teile;
}

// One message's candidate of an order, worked out and made a day's key.
struct Anker {
    std::size_t Spruch;
    Vorauswahl Auswahl;
};

} // namespace

Auftrag AuftragVon(const Tagesauftrag& t, std::size_t spruch) {
    Auftrag a;
    const Spruch& s = t.Sprueche.at(spruch);
    a.Geheimtext = s.Geheimtext;
    a.Krippe = s.Krippe;
    a.Stelle = s.Stelle;
    Gemeinsames(t, a);
    return a;
}

Tagesauftrag TagVon(const Auftrag& a, std::vector<Spruch> sprueche) {
    Tagesauftrag t;
    t.Sprueche = std::move(sprueche);
    Gemeinsames(a, t);
    return t;
}

Tagesfehler Pruefen(const Tagesauftrag& t) {
    if (t.Sprueche.empty()) {
        return {Auftragsfehler::ZuKurz, 0};
    }
    for (std::size_t i = 0; i < t.Sprueche.size(); ++i) {
        if (const Auftragsfehler f = Pruefen(AuftragVon(t, i)); f != Auftragsfehler::Keiner) {
            return {f, i};
        }
    }
    return {};
}

double SicherDeutschAb(const Tagesauftrag& t) {
    double ab = -1e300;
    for (std::size_t i = 0; i < t.Sprueche.size(); ++i) {
        ab = std::max(ab, SicherDeutschAb(AuftragVon(t, i)));
    }
    return ab;
}

Schluessel SchluesselVon(const Tageskandidat& k, std::size_t spruch) {
    Schluessel s = k.Schluessel;
    s.Grund = k.Grund.at(spruch);
    return s;
}

void Ordnen(std::vector<Tageskandidat>& kandidaten) {
    NachBewertungOrdnen(
        kandidaten,
        [](const Tageskandidat& k) {
            const Schluessel& s = k.Schluessel;
            return std::tie(s.Walzenlage, s.Reflektor, s.Ringe, k.Grund, s.Stecker);
        },
        [](const Tageskandidat& k) -> const std::vector<Text>& { return k.Klartexte; });
}

std::vector<Tageskandidat> Suchen(const Tagesauftrag& t, Abbruch& abbruch,
                                  const std::function<void(const Fortschritt&)>& melden) {
    if (Pruefen(t).Fehler != Auftragsfehler::Keiner) {
        return {};
    }
    const Sprache sprache;
    std::atomic<std::uint64_t> versuche{0};
    Tag tag;
    for (std::size_t i = 0; i < t.Sprueche.size(); ++i) {
        tag.Auftraege.push_back(AuftragVon(t, i));
        tag.Buchstaben += t.Sprueche[i].Geheimtext.size();
    }
    std::size_t laengster = 0;
    for (std::size_t i = 0; i < tag.Auftraege.size(); ++i) {
        tag.Kontexte.push_back(
            std::make_unique<Suchkontext>(Kontext(tag.Auftraege[i], sprache, abbruch, versuche)));
        if (tag.Auftraege[i].Geheimtext.size() > tag.Auftraege[laengster].Geheimtext.size()) {
            laengster = i;
        }
    }
    // The longest message has the most passes over the rings; a message searched otherwise
    // than by passes gives its candidates in the first.
    const Suchkontext& fuehrend = *tag.Kontexte[laengster];
    const Ringwahl* ersterDurchgang = Durchgaenge(fuehrend).front();

    std::vector<Tageskandidat> kandidaten;
    double gefunden = -1e300;
    Durchlaufen(
        fuehrend, abbruch, melden, SicherDeutschAb(t),
        [&](const Schritt& schritt, const Merken& merken, const Lagenfortschritt& fortschritt) {
            std::vector<Anker> anker;
            const double jeSpruch = 0.5 / double(tag.Kontexte.size());
            for (std::size_t i = 0; i < tag.Kontexte.size(); ++i) {
                const Suchkontext& k = *tag.Kontexte[i];
                if (k.Erste != Verfahren::OhneRinge && schritt.Durchgang != ersterDurchgang) {
                    continue;
                }
                for (const Vorauswahl& v : ErsteStufeDerLage(
                         k, schritt, [](double) {},
                         [&](double anteil) { fortschritt(jeSpruch * (i + anteil)); })) {
                    anker.push_back({i, v});
                }
            }
            // Each candidate worked out for its own message first; many end on one key.
            std::vector<std::optional<Kandidat>> einzeln(anker.size());
            Verteilen(
                anker.size(), t.Threads,
                [&](std::size_t n) {
                    const Suchkontext& k = *tag.Kontexte[anker[n].Spruch];
                    if (!k.Gestoppt()) {
                        einzeln[n] = Ausarbeiten(k, StandVon(k.A, anker[n].Auswahl),
                                                 anker[n].Auswahl.Schluessel);
                    }
                },
                [&](std::size_t fertig) {
                    fortschritt(0.5 + 0.3 * double(fertig) /
                                          double(std::max<std::size_t>(anker.size(), 1)));
                });
            // Wrong keys are the most by far, and their message does not read at all; finding
            // the others' starts under them would take most of the time. A key is made a
            // day's key once.
            std::vector<std::size_t> lesbar;
            for (std::size_t n = 0; n < anker.size(); ++n) {
                if (einzeln[n] && einzeln[n]->Bewertung >= Sprache::DeutschAb &&
                    std::none_of(lesbar.begin(), lesbar.end(), [&](std::size_t m) {
                        return anker[m].Spruch == anker[n].Spruch &&
                               einzeln[m]->Schluessel == einzeln[n]->Schluessel;
                    })) {
                    lesbar.push_back(n);
                }
            }
            std::vector<std::optional<Tageskandidat>> ergebnisse(lesbar.size());
            Verteilen(
                lesbar.size(), t.Threads,
                [&](std::size_t i) {
                    const Anker& a = anker[lesbar[i]];
                    const Suchkontext& k = *tag.Kontexte[a.Spruch];
                    if (k.Gestoppt()) {
                        return;
                    }
                    Tageskandidat tk =
                        Verbinden(tag, a.Spruch, *einzeln[lesbar[i]], StandVon(k.A, a.Auswahl));
                    merken(tk.Bewertung);
                    ergebnisse[i] = std::move(tk);
                },
                [&](std::size_t fertig) {
                    fortschritt(0.8 + 0.2 * double(fertig) /
                                          double(std::max<std::size_t>(lesbar.size(), 1)));
                });
            for (auto& e : ergebnisse) {
                if (e) {
                    gefunden = std::max(gefunden, e->Bewertung);
                    kandidaten.push_back(std::move(*e));
                }
            }
            return gefunden;
        });
    Ordnen(kandidaten);
    kandidaten.resize(std::min(kandidaten.size(), t.Kandidaten));
    return kandidaten;
}

} // namespace dizuvo::analyse
