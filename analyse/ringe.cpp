// The turnover refined: rings moved with their start positions.

#include "schnellgang.h"
#include "stufen.h"

namespace dizuvo::analyse {

namespace {

// Steps of a rotor's start position, nearest first: none, one either way, two either way.
constexpr std::array<std::int32_t, 5> Nachbarn = {0, 1, 25, 2, 24};

// None, or one step back.
constexpr std::array<std::int32_t, 2> Zurueck = {0, 25};

} // namespace

// Moving the ring of slot k together with its start position keeps the letters keyed between
// turnovers and moves only the turnover. The rotors to its left may then have been found off,
// from the letters keyed after the wrong turnover: with the right ring, the middle rotor one
// step either way, or two with `weit`; with the middle ring, the middle rotor one step back;
// with either, the left rotor one step either way. Gives for each move of the ring the best
// key and its score.
std::array<Ringzug, 26> Ringzuege(const Suchkontext& k, const Kandidatenstand& st, Massstab m,
                                  const Schluessel& s, std::size_t r, bool weit) {
    const std::size_t laenge = k.A.Geheimtext.size();
    Text zeilen(laenge * 26), klar;
    const auto wert = [&](Schnellgang& gang, const Schluessel& n) {
        gang.Stellen(n.Grund[0], n.Grund[1], n.Grund[2]);
        gang.Zeilen(laenge, zeilen.data());
        Klartext(zeilen, k.A.Geheimtext, n.Stecker, klar);
        return Wert(k, st, m, klar);
    };
    // The middle rotor moves on once more when it carries the left one along, so with its
    // own ring it may have been found one step on.
    const std::span<const std::int32_t> mitte =
        r == 1 ? std::span<const std::int32_t>(Zurueck)
               : std::span<const std::int32_t>(Nachbarn).first(weit ? 5 : 3);
    const std::span<const std::int32_t> links =
        std::span<const std::int32_t>(Nachbarn).first(r == 1 || weit ? 3 : 1);
    const std::int32_t versatz = Versatz(s.Grund[r], s.Ringe[r]);
    std::array<Ringzug, 26> zuege;
    for (std::int32_t d = 0; d < 26 && !k.Gestoppt(); ++d) {
        Schluessel neu = s;
        neu.Ringe[r] = (s.Ringe[r] + d) % 26;
        neu.Grund[r] = Fenster(versatz, neu.Ringe[r]);
        // One machine for the ring; the positions only move its start.
        Schnellgang gang(Maschine(neu, OhneStecker()));
        const std::int32_t mittelGrund = neu.Grund[1];
        Ringzug& zug = zuege[std::size_t(d)];
        for (std::size_t j = 0; j < mitte.size(); ++j) {
            neu.Grund[1] = (mittelGrund + mitte[j]) % 26;
            for (std::size_t i = 0; i < links.size(); ++i) {
                neu.Grund[0] = (s.Grund[0] + links[i]) % 26;
                const double w = wert(gang, neu);
                if ((j == 0 && i == 0) || w > zug.Wert + 1e-9) {
                    zug = {w, neu};
                }
            }
        }
    }
    k.Gezaehlt(26 * mitte.size() * links.size());
    return zuege;
}

void RingeVerfeinern(const Suchkontext& k, const Kandidatenstand& st, Massstab m, Schluessel& s,
                     bool weit) {
    std::array<Schluessel*, 1> schluessel{&s};
    const Text ungelesen;
    const std::array<Stueck, 1> stueck{{{k, st, ungelesen}}};
    RingeVerfeinern(stueck, m, schluessel, weit);
}

void RingeVerfeinern(std::span<const Stueck> stuecke, Massstab m, std::span<Schluessel*> s,
                     bool weit) {
    std::size_t buchstaben = 0;
    for (const Stueck& t : stuecke) {
        buchstaben += t.K.A.Geheimtext.size();
    }
    for (const std::size_t r : {std::size_t{2}, std::size_t{1}}) {
        std::vector<std::array<Ringzug, 26>> zuege;
        for (std::size_t i = 0; i < stuecke.size(); ++i) {
            zuege.push_back(Ringzuege(stuecke[i].K, stuecke[i].Stand, m, *s[i], r, weit));
        }
        if (stuecke.front().K.Gestoppt()) {
            return;
        }
        // The rings are the day's: one move for all messages, the best by all their letters.
        std::size_t bestes = 0;
        double besterWert = 0;
        for (std::size_t d = 0; d < 26; ++d) {
            double w = 0;
            for (std::size_t i = 0; i < stuecke.size(); ++i) {
                w += zuege[i][d].Wert *
                     (double(stuecke[i].K.A.Geheimtext.size()) / double(buchstaben));
            }
            if (d == 0 || w > besterWert + 1e-9) {
                besterWert = w;
                bestes = d;
            }
        }
        for (std::size_t i = 0; i < stuecke.size(); ++i) {
            *s[i] = zuege[i][bestes].S;
        }
    }
}

} // namespace dizuvo::analyse
