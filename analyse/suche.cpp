#include "suche.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <span>
#include <string>
#include <thread>
#include <tuple>

#include "einrichtung.h"
#include "koinzidenzklettern.h"
#include "konstanten.h"
#include "pruefung.h"
#include "schnellgang.h"
#include "sprache.h"
#include "urteil.h"
#include "zustand.h"

namespace dizuvo::analyse {

namespace {

using Steckbrett = std::array<std::uint8_t, 26>;
using Drei = std::array<std::int32_t, 3>;
using Text = std::vector<std::uint8_t>;

// How much a crib counts beside the language score while climbing: the whole crib right
// weighs about as much as the gap between random letters and German.
constexpr double KrippenGewicht = 3.0;

// How many first-stage candidates each unit of the first stage hands on at most.
constexpr std::size_t BehaltenJeEinheit = 100;

// Rounds over all pairs that the first stage's plug climb makes at most. Wrong rotor settings
// climb about as far in two rounds as in all, and so, mostly, does the right one.
constexpr unsigned KletterRunden = 2;

// Without a crib, every setting of a unit gets one round of the plug climb, and only this
// many of the best climb on. Where the right setting is not among them after one round, it
// was mostly not among the best after more either.
constexpr std::size_t WeiterJeEinheit = 100;
// A unit hands on every setting that climbed on, so that each measure of Auswaehlen has them all.
static_assert(WeiterJeEinheit <= BehaltenJeEinheit);

// Without a crib, the first stage tries at each setting two right rings, and where the middle
// rotor carries the left one along, in passes: where a pass over all rotor orders finds
// nothing German, the next one tries others. The right ring decides at which letters the
// middle rotor moves on; with one of two rings half a turn apart, that happens within a
// quarter of 26 letters of where it does in the message, so at least three quarters of the
// letters are keyed with the right middle offset; the two a quarter turn from them halve the
// gap. The middle ring sets where in the message the middle rotor carries the left one along,
// given here in quarters of the message, 0 for nowhere; see OhneRinge. Wherever the left rotor
// moves on, it is near one of these four places. Most messages keep their left rotor still,
// so that is tried on its own first, in half the time, and the right ring's gap is halved
// before the left rotor's.
constexpr std::array<std::size_t, 1> Still = {0};
constexpr std::array<std::size_t, 1> Haelfte = {2};
constexpr std::array<std::size_t, 2> Viertel = {1, 3};
struct Ringwahl {
    std::array<std::int32_t, 2> RechteRinge;
    std::span<const std::size_t> LinksWeiter;
};
constexpr std::array<Ringwahl, 6> Ringwahlen = {{
    {{0, 13}, Still},
    {{0, 13}, Haelfte},
    {{7, 20}, Still},
    {{7, 20}, Haelfte},
    {{7, 20}, Viertel},
    {{0, 13}, Viertel},
}};

// The middle rotor moves on every 26 letters, the first time after 13 on average: how often
// it has before a quarter `viertel` of the message is keyed. It carries the left rotor along
// there if it starts that many steps before its notch; a rotor that must move on at once or
// after its first step is as good as one that does not move on at all.
std::size_t BisKerbe(std::size_t viertel, std::size_t laenge) {
    return (laenge * viertel / 4 + 13) / 26;
}
bool Erreichbar(std::size_t viertel, std::size_t laenge) {
    return viertel == 0 || BisKerbe(viertel, laenge) >= 2;
}

// Mean trigram log10-probability after the plugs have climbed, below which a candidate is
// dropped: wrong rotor settings end near -5.4, a right one with its turnover still wrong
// near -5.1 and German itself near -3.3.
constexpr double HoffnungAb = -5.3;

// Steps of a rotor's start position, nearest first: none, one either way, two either way.
constexpr std::array<std::int32_t, 5> Nachbarn = {0, 1, 25, 2, 24};

// None, or one step back.
constexpr std::array<std::int32_t, 2> Zurueck = {0, 25};

std::string Buchstaben(const Drei& d) {
    return {char('A' + d[0]), char('A' + d[1]), char('A' + d[2])};
}

// The index of coincidence of a text of `laenge` letters from the sum of n(n - 1) over its
// letter counts n, as the plug climb gives it.
double KoinzidenzAusSumme(std::uint32_t summe, std::size_t laenge) {
    return double(summe) / (double(laenge) * double(laenge - 1));
}

// The machine of a key, built by the core's set-up from the settings as the window holds them.
Zustand Maschine(const Schluessel& s, const Steckbrett& stecker) {
    const std::string walzenlage = {char('0' + s.Walzenlage[0]), char('0' + s.Walzenlage[1]),
                                    char('0' + s.Walzenlage[2])};
    std::string paare;
    for (std::uint8_t i = 0; i < 26; ++i) {
        if (stecker[i] > i) {
            paare += char('A' + i);
            paare += char('A' + stecker[i]);
        }
    }
    const std::string ringe = Buchstaben(s.Ringe);
    const std::string grund = Buchstaben(s.Grund);
    Zustand z;
    Einrichten(z, {walzenlage, ringe, paare, grund, s.Reflektor});
    return z;
}

// The rows that the machine of `s` without plugs keys at each letter of a text of `laenge`.
Text Zeilen(const Schluessel& s, std::size_t laenge) {
    Schnellgang gang(Maschine(s, OhneStecker()));
    Text zeilen(laenge * 26);
    gang.Zeilen(laenge, zeilen.data());
    return zeilen;
}

void Klartext(const Text& zeilen, const Text& geheim, const Steckbrett& stecker, Text& aus) {
    aus.resize(geheim.size());
    for (std::size_t i = 0; i < geheim.size(); ++i) {
        aus[i] = Gesteckt(&zeilen[i * 26], stecker.data(), geheim[i]);
    }
}

std::size_t Paare(const Steckbrett& s) {
    std::size_t n = 0;
    for (std::uint8_t i = 0; i < 26; ++i) {
        n += s[i] > i;
    }
    return n;
}

// Everything the second stage needs of one search.
struct Lage {
    const Auftrag& A;
    const Sprache& S;
    std::atomic<std::uint64_t>& Versuche;
    const Abbruch& Halt;

    bool Gestoppt() const { return Halt.Angefordert.load(std::memory_order_relaxed); }

    double Wert(Massstab m, const Text& klar) const {
        double wert = S.Bewerten(m, klar.data(), klar.size());
        if (!A.Krippe.empty() && m != Massstab::Koinzidenz) {
            wert += KrippenGewicht * Krippenanteil(klar);
        }
        return wert;
    }

    // The share of crib letters the plaintext has at the crib's position.
    double Krippenanteil(const Text& klar) const { return Krippenanteil(klar, *KrippenStelle); }
    double Krippenanteil(const Text& klar, std::size_t stelle) const {
        std::size_t gleich = 0;
        for (std::size_t i = 0; i < A.Krippe.size(); ++i) {
            gleich += klar[stelle + i] == A.Krippe[i];
        }
        return static_cast<double>(gleich) / static_cast<double>(A.Krippe.size());
    }

    std::optional<std::size_t> KrippenStelle;
    // The letters whose plugs the crib's menu proved at the first stage, one bit each; the
    // climbs leave their pairs alone, so that they search only the plugs still unknown.
    std::uint32_t Bewiesen = 0;
};

bool IstBewiesen(const Lage& l, std::uint8_t u) {
    return (l.Bewiesen >> u) & 1U;
}

// Hill-climbs the plugboard: joins, parts and exchanges pairs while the score rises.
double Klettern(const Lage& l, Massstab m, const Text& zeilen, Steckbrett& stecker) {
    const Text& geheim = l.A.Geheimtext;
    Text klar;
    Klartext(zeilen, geheim, stecker, klar);
    double bester = l.Wert(m, klar);
    const auto versuchen = [&](const Steckbrett& neu) {
        if (Paare(neu) > l.A.SteckerPaare) {
            return false;
        }
        Klartext(zeilen, geheim, neu, klar);
        const double wert = l.Wert(m, klar);
        if (wert > bester + 1e-9) {
            bester = wert;
            stecker = neu;
            return true;
        }
        return false;
    };
    std::uint64_t versuche = 0;
    for (bool besser = true; besser && !l.Gestoppt();) {
        besser = false;
        for (std::uint8_t a = 0; a < 26; ++a) {
            for (std::uint8_t b = a + 1; b < 26; ++b) {
                // A proven letter's partner is proven too, so moves among the others keep
                // every proven pair.
                if (IstBewiesen(l, a) || IstBewiesen(l, b)) {
                    continue;
                }
                Steckbrett neu = stecker;
                const std::uint8_t x = stecker[a], y = stecker[b];
                ++versuche;
                if (x == b) {
                    neu[a] = a;
                    neu[b] = b;
                    besser |= versuchen(neu);
                    continue;
                }
                neu[x] = x;
                neu[y] = y;
                neu[a] = b;
                neu[b] = a;
                if (versuchen(neu)) {
                    besser = true;
                    continue;
                }
                if (x != a && y != b) {
                    neu[x] = y;
                    neu[y] = x;
                    ++versuche;
                    besser |= versuchen(neu);
                }
            }
        }
    }
    l.Versuche.fetch_add(versuche, std::memory_order_relaxed);
    return bester;
}

// Moves the ring of slot k together with its start position, which keeps the letters keyed
// between turnovers and moves only the turnover. The rotors to its left may then have been
// found off, from the letters keyed after the wrong turnover: with the right ring, the middle
// rotor one step either way, or two with `weit`; with the middle ring, the middle rotor one
// step back; with either, the left rotor one step either way. Keeps the best.
void RingeVerfeinern(const Lage& l, Massstab m, Schluessel& s, bool weit) {
    const std::size_t laenge = l.A.Geheimtext.size();
    Text zeilen(laenge * 26), klar;
    const auto wert = [&](Schnellgang& gang, const Schluessel& k) {
        gang.Stellen(k.Grund[0], k.Grund[1], k.Grund[2]);
        gang.Zeilen(laenge, zeilen.data());
        Klartext(zeilen, l.A.Geheimtext, k.Stecker, klar);
        return l.Wert(m, klar);
    };
    for (const std::size_t k : {std::size_t{2}, std::size_t{1}}) {
        // The middle rotor moves on once more when it carries the left one along, so with its
        // own ring it may have been found one step on.
        const std::span<const std::int32_t> mitte =
            k == 1 ? std::span<const std::int32_t>(Zurueck)
                   : std::span<const std::int32_t>(Nachbarn).first(weit ? 5 : 3);
        const std::span<const std::int32_t> links =
            std::span<const std::int32_t>(Nachbarn).first(k == 1 || weit ? 3 : 1);
        Schluessel bester = s;
        double besterWert = 0;
        for (std::int32_t d = 0; d < 26 && !l.Gestoppt(); ++d) {
            Schluessel neu = s;
            neu.Ringe[k] = (s.Ringe[k] + d) % 26;
            neu.Grund[k] = (s.Grund[k] + d) % 26;
            // One machine for the ring; the positions only move its start.
            Schnellgang gang(Maschine(neu, OhneStecker()));
            const std::int32_t mittelGrund = neu.Grund[1];
            for (std::size_t j = 0; j < mitte.size(); ++j) {
                neu.Grund[1] = (mittelGrund + mitte[j]) % 26;
                for (std::size_t i = 0; i < links.size(); ++i) {
                    neu.Grund[0] = (s.Grund[0] + links[i]) % 26;
                    const double w = wert(gang, neu);
                    if ((d == 0 && j == 0 && i == 0) || w > besterWert + 1e-9) {
                        besterWert = w;
                        bester = neu;
                    }
                }
            }
        }
        l.Versuche.fetch_add(26 * mitte.size() * links.size(), std::memory_order_relaxed);
        s = bester;
    }
}

// The second stage for one candidate of the first.
Kandidat Ausarbeiten(const Lage& l, Schluessel s) {
    const std::size_t laenge = l.A.Geheimtext.size();
    const bool steckerFrei = !l.A.Stecker.has_value();
    // With the rings and start positions given and no crib, each rotor order and reflector has
    // a single candidate, and each is worth climbing as far as it goes.
    const bool gruendlich = l.A.Ringe && l.A.Grund && l.A.Krippe.empty();
    Text klar;
    {
        const Text zeilen = Zeilen(s, laenge);
        double tri;
        if (steckerFrei) {
            Klettern(l, Massstab::Bigramme, zeilen, s.Stecker);
            tri = Klettern(l, Massstab::Trigramme, zeilen, s.Stecker);
        } else {
            Klartext(zeilen, l.A.Geheimtext, s.Stecker, klar);
            tri = l.Wert(Massstab::Trigramme, klar);
        }
        // Most candidates of the first stage are wrong, and their plugs climb no further
        // than this; only the others are worth the turnover and quadgrams.
        if (l.A.Krippe.empty() && tri < HoffnungAb && !gruendlich) {
            Klartext(zeilen, l.A.Geheimtext, s.Stecker, klar);
            return {s, l.S.Lesbarkeit(klar.data(), klar.size()), klar};
        }
    }
    const bool ringeFrei = !l.A.Ringe && !l.A.Grund;
    if (ringeFrei) {
        RingeVerfeinern(l, Massstab::Trigramme, s, false);
    }
    Text zeilen = Zeilen(s, laenge);
    if (steckerFrei) {
        Klettern(l, Massstab::Quadgramme, zeilen, s.Stecker);
    }
    // Moves the turnover where the plaintext reads best, and climbs the plugs again from there
    // if it moved.
    const auto umschaltungNachbessern = [&](bool weit) {
        if (!ringeFrei) {
            return;
        }
        const Schluessel vorher = s;
        RingeVerfeinern(l, Massstab::Quadgramme, s, weit);
        if (!(s == vorher)) {
            zeilen = Zeilen(s, laenge);
            if (steckerFrei) {
                Klettern(l, Massstab::Quadgramme, zeilen, s.Stecker);
            }
        }
    };
    // The plugs are better now, and so is the judgement of the turnover.
    umschaltungNachbessern(false);
    Klartext(zeilen, l.A.Geheimtext, s.Stecker, klar);
    // A climb can end on a wrong pair that no single move mends. Once the plaintext reads
    // as German, or where there are few candidates, each pair is taken out in turn and the
    // plugs climbed again from there.
    if (steckerFrei &&
        (gruendlich || l.S.Lesbarkeit(klar.data(), klar.size()) >= Sprache::DeutschAb)) {
        double bester = l.Wert(Massstab::Quadgramme, klar);
        for (bool besser = true; besser && !l.Gestoppt();) {
            besser = false;
            for (std::uint8_t a = 0; a < 26 && !besser; ++a) {
                if (s.Stecker[a] <= a || IstBewiesen(l, a)) {
                    continue;
                }
                Steckbrett neu = s.Stecker;
                neu[neu[a]] = neu[a];
                neu[a] = a;
                const double wert = Klettern(l, Massstab::Quadgramme, zeilen, neu);
                if (wert > bester + 1e-9) {
                    bester = wert;
                    s.Stecker = neu;
                    besser = true;
                }
            }
        }
        // Wrong plugs may have hidden where the middle rotor moves on; few candidates get here,
        // and the middle rotor is looked for further off.
        umschaltungNachbessern(true);
        // With a crib, few letters are left unproven: each pair of them is put in and held
        // while the others climb, which mends two wrong pairs at once as well. Where there are
        // few candidates, every pair is, until the plaintext reads plainly as German.
        const auto deutlich = [&] {
            Klartext(zeilen, l.A.Geheimtext, s.Stecker, klar);
            return l.S.Lesbarkeit(klar.data(), klar.size()) >= SicherDeutschAb(l.A);
        };
        if (l.Bewiesen != 0 || (gruendlich && !deutlich())) {
            Steckbrett erzwungen = s.Stecker;
            for (std::uint8_t a = 0; a < 26 && !l.Gestoppt(); ++a) {
                for (std::uint8_t b = a + 1; b < 26; ++b) {
                    if (IstBewiesen(l, a) || IstBewiesen(l, b) || s.Stecker[a] == b) {
                        continue;
                    }
                    Lage gehalten = l;
                    gehalten.Bewiesen |= (1U << a) | (1U << b);
                    Steckbrett neu = s.Stecker;
                    neu[neu[a]] = neu[a];
                    neu[neu[b]] = neu[b];
                    neu[a] = b;
                    neu[b] = a;
                    if (Paare(neu) > l.A.SteckerPaare) {
                        continue;
                    }
                    const double wert = Klettern(gehalten, Massstab::Quadgramme, zeilen, neu);
                    if (wert > bester + 1e-9) {
                        bester = wert;
                        erzwungen = neu;
                    }
                }
            }
            if (!(erzwungen == s.Stecker)) {
                Klettern(l, Massstab::Quadgramme, zeilen, erzwungen);
                s.Stecker = erzwungen;
                umschaltungNachbessern(true);
            }
        }
        Klartext(zeilen, l.A.Geheimtext, s.Stecker, klar);
    }
    return {s, l.S.Lesbarkeit(klar.data(), klar.size()), klar};
}

// A first-stage result: the key without plugs (or with the known ones), and where the crib
// stands.
struct Vorauswahl {
    double Wert;
    std::uint64_t Nummer; // the trial's place in the order's search space, for a total order
    analyse::Schluessel Schluessel;
    std::size_t KrippenStelle;
    std::uint32_t Bewiesen = 0; // as in Lage
    double Index = 0;           // where the plugs climbed by it, the index of coincidence
};

bool Besser(const Vorauswahl& a, const Vorauswahl& b) {
    return a.Wert != b.Wert ? a.Wert > b.Wert : a.Nummer < b.Nummer;
}

std::vector<Drei> Walzenlagen(const Auftrag& a) {
    if (a.Walzenlage) {
        return {*a.Walzenlage};
    }
    std::vector<Drei> lagen;
    for (const std::int32_t l : a.Walzen) {
        for (const std::int32_t m : a.Walzen) {
            for (const std::int32_t r : a.Walzen) {
                if (l != m && m != r && l != r) {
                    lagen.push_back({l, m, r});
                }
            }
        }
    }
    return lagen;
}

std::vector<std::size_t> KrippenStellen(const Auftrag& a) {
    std::vector<std::size_t> stellen;
    if (a.Krippe.empty() || a.Krippe.size() > a.Geheimtext.size()) {
        return stellen;
    }
    const auto passt = [&](std::size_t p) {
        for (std::size_t i = 0; i < a.Krippe.size(); ++i) {
            if (a.Geheimtext[p + i] == a.Krippe[i]) {
                return false;
            }
        }
        return true;
    };
    if (a.Stelle) {
        if (*a.Stelle + a.Krippe.size() <= a.Geheimtext.size() && passt(*a.Stelle)) {
            stellen.push_back(*a.Stelle);
        }
        return stellen;
    }
    for (std::size_t p = 0; p + a.Krippe.size() <= a.Geheimtext.size(); ++p) {
        if (passt(p)) {
            stellen.push_back(p);
        }
    }
    return stellen;
}

// The crib as a menu of links between letters: at crib letter i the machine without plugs
// keys the plugged crib letter to the plugged ciphertext letter, S(geheim) = E_i(S(klar)), and
// since E_i pairs letters, S(klar) = E_i(S(geheim)) as well. So each link carries a known
// partner of one of its letters to the other. The links of the largest connected part are
// kept in the order in which a guess at its best-linked letter reaches them; a link whose far
// letter is known by then is a check.
struct Menue {
    struct Glied {
        std::uint32_t Zeile; // the link's row, as an offset into the crib's rows
        std::uint8_t Von, Nach;
    };
    std::vector<Glied> Kette;
    std::uint8_t Anfang = 0;
    std::array<std::vector<Glied>, 26> Nachbarn; // every link, from each of its letters
};

Menue MenueAn(const Auftrag& a, std::size_t stelle) {
    struct Kante {
        std::size_t Schritt;
        std::uint8_t Anderer;
    };
    std::array<std::vector<Kante>, 26> kanten;
    for (std::size_t i = 0; i < a.Krippe.size(); ++i) {
        const std::uint8_t k = a.Krippe[i], g = a.Geheimtext[stelle + i];
        kanten[k].push_back({i, g});
        kanten[g].push_back({i, k});
    }
    Menue bestes;
    std::array<bool, 26> erreicht{};
    for (std::uint8_t anfang = 0; anfang < 26; ++anfang) {
        if (erreicht[anfang] || kanten[anfang].empty()) {
            continue;
        }
        // The best-linked letter of this part leads.
        std::vector<std::uint8_t> teil = {anfang};
        erreicht[anfang] = true;
        for (std::size_t k = 0; k < teil.size(); ++k) {
            for (const Kante& kante : kanten[teil[k]]) {
                if (!erreicht[kante.Anderer]) {
                    erreicht[kante.Anderer] = true;
                    teil.push_back(kante.Anderer);
                }
            }
        }
        Menue m;
        m.Anfang = *std::max_element(teil.begin(), teil.end(), [&](std::uint8_t x, std::uint8_t y) {
            return kanten[x].size() < kanten[y].size();
        });
        std::array<bool, 26> bekannt{};
        std::vector<bool> benutzt(a.Krippe.size());
        std::vector<std::uint8_t> folge = {m.Anfang};
        bekannt[m.Anfang] = true;
        for (std::size_t k = 0; k < folge.size(); ++k) {
            for (const Kante& kante : kanten[folge[k]]) {
                if (benutzt[kante.Schritt]) {
                    continue;
                }
                benutzt[kante.Schritt] = true;
                m.Kette.push_back(
                    {static_cast<std::uint32_t>(kante.Schritt * 26), folge[k], kante.Anderer});
                if (!bekannt[kante.Anderer]) {
                    bekannt[kante.Anderer] = true;
                    folge.push_back(kante.Anderer);
                }
            }
        }
        if (m.Kette.size() > bestes.Kette.size()) {
            bestes = std::move(m);
        }
    }
    for (std::uint8_t u = 0; u < 26; ++u) {
        for (const Kante& kante : kanten[u]) {
            bestes.Nachbarn[u].push_back(
                {static_cast<std::uint32_t>(kante.Schritt * 26), u, kante.Anderer});
        }
    }
    return bestes;
}

constexpr std::uint8_t Offen = 255;

// Carries the guess S(Anfang) = x through the links at the crib's rows. False as soon as a
// letter would be plugged two ways or more pairs than allowed are needed; then the guess, and
// if every guess fails the rotor setting, cannot be right.
bool Tragen(const Menue& m, const std::uint8_t* zeilen, std::size_t paare, std::uint8_t x,
            Steckbrett& partner) {
    partner.fill(Offen);
    std::size_t gesteckt = 0;
    const auto stecken = [&](std::uint8_t u, std::uint8_t v) {
        if (partner[u] != Offen || partner[v] != Offen) {
            return partner[u] == v;
        }
        partner[u] = v;
        partner[v] = u;
        gesteckt += u != v;
        return gesteckt <= paare;
    };
    if (!stecken(m.Anfang, x)) {
        return false;
    }
    for (const Menue::Glied& g : m.Kette) {
        if (!stecken(g.Nach, zeilen[g.Zeile + partner[g.Von]])) {
            return false;
        }
    }
    // The plugs found reach letters of the menu's other parts as well, whose links check more.
    std::array<std::uint8_t, 26> stapel;
    std::size_t oben = 0;
    for (std::uint8_t u = 0; u < 26; ++u) {
        if (partner[u] != Offen && !m.Nachbarn[u].empty()) {
            stapel[oben++] = u;
        }
    }
    while (oben > 0) {
        const std::uint8_t u = stapel[--oben];
        for (const Menue::Glied& g : m.Nachbarn[u]) {
            const std::uint8_t v = zeilen[g.Zeile + partner[u]];
            const bool neu = partner[g.Nach] == Offen && partner[v] == Offen;
            if (!stecken(g.Nach, v)) {
                return false;
            }
            if (neu) {
                stapel[oben++] = g.Nach;
                if (v != g.Nach) {
                    stapel[oben++] = v;
                }
            }
        }
    }
    return true;
}

// Calls `je` with each plugboard that the menu leaves at these rows, Offen for the letters
// whose plugs the links do not reach.
template <typename Je>
void Steckungen(const Menue& m, const std::uint8_t* zeilen, std::size_t paare, Je&& je) {
    Steckbrett partner;
    for (std::uint8_t x = 0; x < 26; ++x) {
        if (Tragen(m, zeilen, paare, x, partner)) {
            je(partner);
        }
    }
}

// The plaintext that partly known plugs give: 26 where a plug it needs is unknown.
void TeilKlartext(const Text& zeilen, const Text& geheim, const Steckbrett& partner, Text& aus) {
    aus.resize(geheim.size());
    for (std::size_t i = 0; i < geheim.size(); ++i) {
        const std::uint8_t rein = partner[geheim[i]];
        const std::uint8_t raus = rein == Offen ? Offen : partner[zeilen[i * 26 + rein]];
        aus[i] = raus == Offen ? 26 : raus;
    }
}

std::uint32_t BekannteBuchstaben(const Steckbrett& partner) {
    std::uint32_t bits = 0;
    for (std::uint8_t i = 0; i < 26; ++i) {
        bits |= std::uint32_t{partner[i] != Offen} << i;
    }
    return bits;
}

// Partly known plugs, the others left out.
Steckbrett Vervollstaendigt(Steckbrett partner) {
    for (std::uint8_t i = 0; i < 26; ++i) {
        partner[i] = partner[i] == Offen ? i : partner[i];
    }
    return partner;
}

// The first stage's search space: rotor orders and reflectors, and either the start positions
// or, with those known, the rings. One unit is one order, reflector and left position or ring;
// with neither the rings nor the positions known, and no crib, one order, reflector and offset
// of the middle rotor.
// A crib whose plugs are unknown is searched from the positions at its start instead, with
// the right ring, so that the middle rotor may move on at any letter of the crib; one unit is
// then one order, reflector and right ring (or left position, with the rings known).
struct Raum {
    std::vector<Drei> Lagen;
    std::vector<std::int32_t> Reflektoren;
    std::vector<std::size_t> Stellen; // crib positions; one 0 without crib
    std::vector<Menue> Menues;        // the crib's menu at each of them
    bool GrundFrei, RingeFrei, AmKrippenanfang;
    std::optional<Koinzidenzklettern> Stecker; // the plug climb, for plugs unknown and no crib

    std::size_t JeLage() const { return (GrundFrei || RingeFrei) ? 26 : 1; }
    std::size_t Einheiten() const { return Lagen.size() * Reflektoren.size() * JeLage(); }

    // From the ciphertext alone with rings and positions unknown, the first stage climbs the
    // plugs at every offset, in a pass for each Ringwahl.
    bool OhneRinge(const Auftrag& a) const { return Stecker && GrundFrei && !a.Ringe; }

    // The Ringwahlen of the passes, only those that key the message in a way of their own;
    // a single pass where the rings are not searched this way.
    std::vector<const Ringwahl*> Durchgaenge(const Auftrag& a) const {
        if (!OhneRinge(a)) {
            return {Ringwahlen.data()};
        }
        std::vector<const Ringwahl*> d;
        for (const Ringwahl& w : Ringwahlen) {
            if (std::any_of(w.LinksWeiter.begin(), w.LinksWeiter.end(),
                            [&](std::size_t v) { return Erreichbar(v, a.Geheimtext.size()); })) {
                d.push_back(&w);
            }
        }
        return d;
    }
};

struct Einheit {
    const Raum& R;
    const Lage& L;
    const Ringwahl& Ringe; // the pass's, where the rings are unknown
};

// Keeps the best first-stage results of one unit, best first.
struct Bestenliste {
    std::vector<Vorauswahl> Beste;

    bool Lohnt(double wert) const {
        return Beste.size() < BehaltenJeEinheit || wert >= Beste.back().Wert;
    }
    void Behalten(const Vorauswahl& v) {
        if (Beste.size() == BehaltenJeEinheit && !Besser(v, Beste.back())) {
            return;
        }
        if (Beste.size() == BehaltenJeEinheit) {
            Beste.pop_back();
        }
        Beste.insert(std::upper_bound(Beste.begin(), Beste.end(), v, Besser), v);
    }
};

// The right rotor's window letters at the crib's start whose rows over the crib differ in
// more than the right rotor's offset, which its ring sets: one for each letter of the crib at
// which the middle rotor moves on, and one for none. Found by stepping the core. For none,
// the letters outside the crib are keyed with the middle rotor one step off between where it
// moves on in the message and where this window has it move on; the window that has it move
// on half way between two cribs, as it were, keeps those letters fewest.
std::vector<std::int32_t> RechteFenster(Schnellgang& gang, std::size_t laenge) {
    std::vector<std::int32_t> fenster;
    std::vector<std::pair<std::size_t, std::int32_t>> ohne;
    for (std::int32_t rechts = 0; rechts < 26; ++rechts) {
        // The letter at which the middle rotor first moves on, seen from a middle position
        // off its own notch: one of two is.
        std::size_t schritt = 0;
        for (const std::int32_t mitte : {0, 13}) {
            gang.Stellen(0, mitte, rechts);
            std::size_t i = 0;
            for (; i < 26 && gang.Stellungen()[1] == mitte; ++i) {
                gang.Weiterschalten(1);
            }
            schritt = std::max(schritt, i - 1);
        }
        // Moving on at the first letter is the same as starting one middle position on.
        if ((schritt >= 1 && schritt < laenge) || laenge > 26) {
            fenster.push_back(rechts);
        } else {
            ohne.emplace_back((schritt + 26 - laenge) % 26, rechts);
        }
    }
    if (!ohne.empty()) {
        std::sort(ohne.begin(), ohne.end());
        fenster.push_back(ohne[ohne.size() / 2].second);
    }
    return fenster;
}

// The middle rotor's window letter at which it carries the left one along, found by stepping
// the core.
std::int32_t Mittelkerbe(Schnellgang& gang) {
    for (std::int32_t mitte = 0; mitte < 26; ++mitte) {
        gang.Stellen(0, mitte, 0);
        gang.Weiterschalten(1);
        if (gang.Stellungen()[0] != 0) {
            return mitte;
        }
    }
    return 0;
}

// The start positions from which the core's stepping reaches `dort` after `schritte` letters;
// only those that differ from it by the steps the rotors can have made are tried.
std::optional<Drei> Rueckwaerts(Schnellgang& gang, const Drei& dort, std::size_t schritte) {
    const auto zurueck = [](std::int32_t stelle, std::size_t um) {
        return static_cast<std::int32_t>(
            (static_cast<std::size_t>(stelle) + 26 * 26 * 26 - um % (26 * 26 * 26)) % 26);
    };
    const std::size_t mitte = std::min<std::size_t>(25, schritte / 26 + 3);
    const std::size_t links = std::min<std::size_t>(25, schritte / 676 + 2);
    for (std::size_t l = 0; l <= links; ++l) {
        for (std::size_t m = 0; m <= mitte; ++m) {
            const Drei start{zurueck(dort[0], l), zurueck(dort[1], m), zurueck(dort[2], schritte)};
            gang.Stellen(start[0], start[1], start[2]);
            gang.Weiterschalten(schritte);
            if (gang.Stellungen() == dort) {
                return start;
            }
        }
    }
    return std::nullopt;
}

// The crib's plugs unknown: every rotor setting at the crib's start that the crib's menu
// leaves a plugboard for, from the message's start.
std::vector<Vorauswahl> AmKrippenanfang(const Einheit& e, std::size_t nummer) {
    const Raum& r = e.R;
    const Auftrag& a = e.L.A;
    const std::size_t laenge = a.Geheimtext.size();
    const std::size_t krippe = a.Krippe.size();
    const auto frei = static_cast<std::int32_t>(nummer % 26);
    const std::int32_t reflektor = r.Reflektoren[(nummer / 26) % r.Reflektoren.size()];
    const Drei lage = r.Lagen[nummer / 26 / r.Reflektoren.size()];
    Schluessel s{lage, reflektor, a.Ringe.value_or(Drei{0, 0, frei}), {}, OhneStecker()};
    // The middle ring sets the window that shows each offset of the middle rotor. Where the
    // window at ring A would carry the left rotor along during the crib, as hardly any
    // message's window does, the ring goes half way round instead.
    Schluessel versetzt = s;
    versetzt.Ringe[1] = 13;
    Schnellgang gang(Maschine(s, OhneStecker())), gangVersetzt(Maschine(versetzt, OhneStecker()));

    struct Anfang {
        Drei Fenster;
        bool Versetzt;
    };
    std::vector<Anfang> anfaenge;
    if (a.Ringe) {
        for (std::int32_t i = 0; i < 26 * 26; ++i) {
            anfaenge.push_back({{frei, i / 26, i % 26}, false});
        }
    } else {
        const std::int32_t kerbe = Mittelkerbe(gang);
        const std::vector<std::int32_t> rechts = RechteFenster(gang, krippe);
        for (std::int32_t i = 0; i < 26 * 26; ++i) {
            const std::int32_t mitte = i % 26;
            const bool weg = mitte == kerbe || (mitte + 1) % 26 == kerbe;
            for (const std::int32_t r3 : rechts) {
                anfaenge.push_back({{i / 26, weg ? (mitte + 13) % 26 : mitte, r3}, weg});
            }
        }
    }

    Bestenliste liste;
    Text zeilen(krippe * 26), nachricht(laenge * 26), klar(laenge);
    std::uint64_t versuche = 0;
    for (std::size_t i = 0; i < anfaenge.size() && !e.L.Gestoppt(); ++i) {
        const Drei& anfang = anfaenge[i].Fenster;
        Schnellgang& g = anfaenge[i].Versetzt ? gangVersetzt : gang;
        g.Stellen(anfang[0], anfang[1], anfang[2]);
        g.Zeilen(krippe, zeilen.data());
        for (std::size_t j = 0; j < r.Stellen.size(); ++j) {
            ++versuche;
            const std::size_t stelle = r.Stellen[j];
            Steckungen(r.Menues[j], zeilen.data(), a.SteckerPaare, [&](const Steckbrett& stecker) {
                const std::optional<Drei> start = Rueckwaerts(g, anfang, stelle);
                if (!start) {
                    return;
                }
                g.Stellen((*start)[0], (*start)[1], (*start)[2]);
                g.Zeilen(laenge, nachricht.data());
                TeilKlartext(nachricht, a.Geheimtext, stecker, klar);
                const double wert = e.L.S.Teilweise(klar.data(), laenge);
                if (liste.Lohnt(wert)) {
                    Schluessel k = anfaenge[i].Versetzt ? versetzt : s;
                    k.Grund = *start;
                    k.Stecker = Vervollstaendigt(stecker);
                    const std::uint64_t nr = (nummer * anfaenge.size() + i) * r.Stellen.size() + j;
                    liste.Behalten({wert, nr, k, stelle, BekannteBuchstaben(stecker)});
                }
            });
        }
    }
    e.L.Versuche.fetch_add(versuche, std::memory_order_relaxed);
    return liste.Beste;
}

// Neither rings nor positions nor plugs known, and no crib: every offset of the three rotors
// at the message's start, with each of the pass's right rings, the plugs climbed for each. The
// middle ring sets where the middle rotor carries the left one along. In the first pass it is
// chosen so that this happens nowhere in the message, whose left offset then holds
// throughout; in the next, for messages long enough for the left rotor to move on in them,
// so that it happens half way. A message whose left rotor moves on near its middle is then
// keyed right on most of its letters by the one, and any other by the other. Later passes
// have it move on a quarter and three quarters of the way as well; see Ringwahlen.
std::vector<Vorauswahl> OhneRinge(const Einheit& e, std::size_t nummer) {
    const Raum& r = e.R;
    const Auftrag& a = e.L.A;
    const auto mitte = static_cast<std::int32_t>(nummer % 26);
    const std::int32_t reflektor = r.Reflektoren[(nummer / 26) % r.Reflektoren.size()];
    const Drei lage = r.Lagen[nummer / 26 / r.Reflektoren.size()];
    const std::size_t laenge = a.Geheimtext.size();
    Schluessel s{lage, reflektor, {}, {}, OhneStecker()};
    Schnellgang probe(Maschine(s, OhneStecker()));
    const std::int32_t kerbe = Mittelkerbe(probe);
    // The middle rotor carries the left one along at the letter after it reaches its notch.
    std::vector<std::int32_t> mittelFenster;
    for (const std::size_t viertel : e.Ringe.LinksWeiter) {
        if (viertel == 0) {
            mittelFenster.push_back((kerbe + 1) % 26);
        } else if (Erreichbar(viertel, laenge)) {
            mittelFenster.push_back(
                static_cast<std::int32_t>((kerbe + 26 - BisKerbe(viertel, laenge) % 26) % 26));
        }
    }
    struct Anfang {
        std::int32_t RechterRing, Mittelfenster;
    };
    std::vector<Anfang> anfaenge;
    for (const std::int32_t fenster : mittelFenster) {
        for (const std::int32_t ring : e.Ringe.RechteRinge) {
            anfaenge.push_back({ring, fenster});
        }
    }
    // The key of start k and left and right offsets i; the machine of the start keys it.
    const auto stellen = [&](std::size_t k, std::int32_t i) {
        s.Ringe[1] = (anfaenge[k].Mittelfenster + 26 - mitte) % 26;
        s.Ringe[2] = anfaenge[k].RechterRing;
        s.Grund = {i / 26, anfaenge[k].Mittelfenster, (i % 26 + s.Ringe[2]) % 26};
    };
    std::vector<Schnellgang> gaenge;
    for (std::size_t k = 0; k < anfaenge.size(); ++k) {
        stellen(k, 0);
        gaenge.emplace_back(Maschine(s, OhneStecker()));
    }
    Text zeilen(laenge * 26);
    const auto zeilenVon = [&](std::size_t k, std::int32_t i) {
        stellen(k, i);
        gaenge[k].Stellen(s.Grund[0], s.Grund[1], s.Grund[2]);
        gaenge[k].Zeilen(laenge, zeilen.data());
    };

    // One round for every setting; the best of the unit climb on.
    struct Runde {
        std::uint32_t Summe;
        std::uint32_t Nummer; // the start, then the left and right offsets
        Steckbrett Stecker;
    };
    std::vector<Runde> runden;
    runden.reserve(anfaenge.size() * 26 * 26);
    for (std::size_t k = 0; k < anfaenge.size(); ++k) {
        for (std::int32_t i = 0; i < 26 * 26 && !e.L.Gestoppt(); ++i) {
            zeilenVon(k, i);
            Runde runde{0, static_cast<std::uint32_t>(k * 26 * 26 + std::size_t(i)), OhneStecker()};
            runde.Summe = r.Stecker->Klettern(zeilen.data(), runde.Stecker, a.SteckerPaare, 1);
            runden.push_back(runde);
        }
    }
    const std::size_t weiter = std::min(runden.size(), WeiterJeEinheit);
    std::partial_sort(runden.begin(), runden.begin() + long(weiter), runden.end(),
                      [](const Runde& x, const Runde& y) {
                          return x.Summe != y.Summe ? x.Summe > y.Summe : x.Nummer < y.Nummer;
                      });
    Bestenliste liste;
    Text klar(laenge);
    for (std::size_t j = 0; j < weiter && !e.L.Gestoppt(); ++j) {
        Runde& runde = runden[j];
        const std::size_t k = runde.Nummer / (26 * 26);
        zeilenVon(k, static_cast<std::int32_t>(runde.Nummer % (26 * 26)));
        std::uint32_t summe =
            r.Stecker->Klettern(zeilen.data(), runde.Stecker, a.SteckerPaare, KletterRunden - 1);
        // A climb taken in by the first pairs it tries may miss a right setting; climbed again
        // from no plugs, the best moves first, it keeps the better end.
        Steckbrett geordnet = OhneStecker();
        r.Stecker->Geordnet(zeilen.data(), geordnet, a.SteckerPaare);
        if (const std::uint32_t neu =
                r.Stecker->Klettern(zeilen.data(), geordnet, a.SteckerPaare, KletterRunden - 1);
            neu > summe) {
            summe = neu;
            runde.Stecker = geordnet;
        }
        // Ranked by the letter pairs of the plaintext as well as by the index the plugs
        // climbed by; see Auswaehlen.
        Klartext(zeilen, a.Geheimtext, runde.Stecker, klar);
        const double wert = e.L.S.Bewerten(Massstab::Bigramme, klar.data(), laenge);
        if (liste.Lohnt(wert)) {
            Schluessel mit = s;
            mit.Stecker = runde.Stecker;
            const std::uint64_t nr = (nummer * anfaenge.size() * 26 * 26) + runde.Nummer;
            liste.Behalten({wert, nr, mit, 0, 0, KoinzidenzAusSumme(summe, r.Stecker->Laenge())});
        }
    }
    e.L.Versuche.fetch_add(runden.size() + 2 * weiter, std::memory_order_relaxed);
    return liste.Beste;
}

std::vector<Vorauswahl> Durchsuchen(const Einheit& e, std::size_t nummer) {
    const Raum& r = e.R;
    if (r.AmKrippenanfang) {
        return AmKrippenanfang(e, nummer);
    }
    if (r.OhneRinge(e.L.A)) {
        return OhneRinge(e, nummer);
    }
    const Auftrag& a = e.L.A;
    const std::size_t jeLage = r.JeLage();
    const std::size_t links = nummer % jeLage;
    const std::int32_t reflektor = r.Reflektoren[(nummer / jeLage) % r.Reflektoren.size()];
    const Drei lage = r.Lagen[nummer / jeLage / r.Reflektoren.size()];
    const Steckbrett stecker = a.Stecker.value_or(OhneStecker());
    const std::size_t laenge = a.Geheimtext.size();
    const bool krippe = !a.Krippe.empty();

    Bestenliste liste;
    Schluessel s{lage, reflektor, a.Ringe.value_or(Drei{}), a.Grund.value_or(Drei{}), stecker};
    const bool wechselnd = !r.GrundFrei && r.RingeFrei; // rings change the tables
    Drei& frei = r.GrundFrei ? s.Grund : s.Ringe;
    const std::size_t innen = (r.GrundFrei || r.RingeFrei) ? 26 * 26 : 1;
    if (jeLage == 26) {
        frei[0] = static_cast<std::int32_t>(links);
    }
    std::optional<Schnellgang> gang;
    std::vector<char> aus(laenge);
    Text klar(laenge), zeilen(laenge * 26);
    std::uint64_t versuche = 0;
    for (std::size_t i = 0; i < innen && !e.L.Gestoppt(); ++i) {
        if (innen > 1) {
            frei[1] = static_cast<std::int32_t>(i / 26);
            frei[2] = static_cast<std::int32_t>(i % 26);
        }
        if (!gang || wechselnd) {
            gang.emplace(Maschine(s, stecker));
        }
        const std::uint64_t nr = nummer * innen + i;
        if (!krippe && a.Stecker) {
            gang->Stellen(s.Grund[0], s.Grund[1], s.Grund[2]);
            gang->Tasten(a.Geheimtext.data(), laenge, aus.data());
            ++versuche;
            for (std::size_t k = 0; k < laenge; ++k) {
                klar[k] = static_cast<std::uint8_t>(aus[k] - 'A');
            }
            const double wert = e.L.S.Bewerten(Massstab::Quadgramme, klar.data(), laenge);
            if (liste.Lohnt(wert)) {
                liste.Behalten({wert, nr, s, 0});
            }
            continue;
        }
        gang->Stellen(s.Grund[0], s.Grund[1], s.Grund[2]);
        gang->Zeilen(laenge, zeilen.data());
        if (!krippe) {
            ++versuche;
            Steckbrett gefunden = OhneStecker();
            const std::uint32_t summe =
                r.Stecker->Klettern(zeilen.data(), gefunden, a.SteckerPaare, KletterRunden);
            const double wert = KoinzidenzAusSumme(summe, r.Stecker->Laenge());
            if (liste.Lohnt(wert)) {
                Schluessel mit = s;
                mit.Stecker = gefunden;
                liste.Behalten({wert, nr, mit, 0});
            }
            continue;
        }
        for (std::size_t j = 0; j < r.Stellen.size(); ++j) {
            ++versuche;
            const std::size_t stelle = r.Stellen[j];
            const auto behalten = [&](double wert, const Steckbrett& gefunden,
                                      std::uint32_t bewiesen) {
                if (liste.Lohnt(wert)) {
                    Schluessel mit = s;
                    mit.Stecker = gefunden;
                    liste.Behalten({wert, nr * r.Stellen.size() + j, mit, stelle, bewiesen});
                }
            };
            if (a.Stecker) {
                // The rows hold the plugs already. Among equal counts, the plaintext decides.
                Klartext(zeilen, a.Geheimtext, OhneStecker(), klar);
                behalten(e.L.Krippenanteil(klar, stelle) * double(a.Krippe.size()) +
                             e.L.S.Bewerten(Massstab::Trigramme, klar.data(), laenge) / 10,
                         stecker, 0);
            } else {
                Steckungen(r.Menues[j], &zeilen[stelle * 26], a.SteckerPaare,
                           [&](const Steckbrett& gefunden) {
                               TeilKlartext(zeilen, a.Geheimtext, gefunden, klar);
                               behalten(e.L.S.Teilweise(klar.data(), laenge),
                                        Vervollstaendigt(gefunden), BekannteBuchstaben(gefunden));
                           });
            }
        }
    }
    e.L.Versuche.fetch_add(versuche, std::memory_order_relaxed);
    return liste.Beste;
}

// The best `anzahl` of an order's first-stage results, best first. Where the plugs climbed by
// the index of coincidence, half are the best by the letter pairs of their plaintext and half
// the best of the others by the index: wrong settings climb as high an index as the right one
// now and then, while the right one's plugs, partly right, give it more German pairs; and
// now and then a right setting's plugs climbed too few pairs for that, and its index tells.
std::vector<Vorauswahl> Auswaehlen(std::vector<Vorauswahl> v, std::size_t anzahl, bool nachIndex) {
    std::sort(v.begin(), v.end(), Besser);
    if (!nachIndex || v.size() <= anzahl) {
        v.resize(std::min(v.size(), anzahl));
        return v;
    }
    const auto nachPaaren = static_cast<long>((anzahl + 1) / 2);
    std::partial_sort(v.begin() + nachPaaren, v.begin() + long(anzahl), v.end(),
                      [](const Vorauswahl& x, const Vorauswahl& y) {
                          return x.Index != y.Index ? x.Index > y.Index : x.Nummer < y.Nummer;
                      });
    v.resize(anzahl);
    std::sort(v.begin(), v.end(), Besser);
    return v;
}

// Runs `arbeit(i)` for i from 0 to `anzahl` - 1 on `threads` threads, and reports progress
// on the calling thread while they work.
template <typename Arbeit, typename Melden>
void Verteilen(std::size_t anzahl, unsigned threads, Arbeit&& arbeit, Melden&& melden) {
    std::atomic<std::size_t> naechste{0};
    std::size_t fertig = 0;
    std::mutex schutz;
    std::condition_variable alleFertig;
    {
        std::vector<std::jthread> arbeiter;
        for (unsigned t = 0; t < std::max(1u, threads); ++t) {
            arbeiter.emplace_back([&] {
                for (std::size_t i; (i = naechste.fetch_add(1)) < anzahl;) {
                    arbeit(i);
                    const std::lock_guard<std::mutex> sperre(schutz);
                    if (++fertig == anzahl) {
                        alleFertig.notify_one();
                    }
                }
            });
        }
        // A report every fifth of a second; woken at once when the last piece is done.
        std::unique_lock<std::mutex> sperre(schutz);
        while (fertig < anzahl) {
            const std::size_t stand = fertig;
            sperre.unlock();
            melden(stand);
            sperre.lock();
            alleFertig.wait_for(sperre, std::chrono::milliseconds(200),
                                [&] { return fertig >= anzahl; });
        }
    }
}

} // namespace

Zustand Maschine(const Schluessel& s) {
    return Maschine(s, s.Stecker);
}

Schluessel SchluesselVon(const Zustand& z) {
    Schluessel s;
    s.Walzenlage = {z.WalzenNr1, z.WalzenNr2, z.WalzenNr3};
    s.Reflektor = Buchstabe(Eintrag(z.ReflektorTab, 0)) == ReflektorB.front() ? 0 : 1;
    s.Ringe = {z.Ring1, z.Ring2, z.Ring3};
    s.Grund = {z.Stellung1, z.Stellung2, z.Stellung3};
    for (std::int32_t i = 0; i < 26; ++i) {
        s.Stecker[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(Eintrag(z.SteckerTab, i));
    }
    return s;
}

std::array<std::uint8_t, 26> OhneStecker() {
    Steckbrett s;
    std::iota(s.begin(), s.end(), std::uint8_t{0});
    return s;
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
    if (mitKrippe && KrippenStellen(a).empty()) {
        return Auftragsfehler::KrippePasstNirgends;
    }
    if (Walzenlagen(a).empty()) {
        return Auftragsfehler::KeineWalzenlage;
    }
    return Auftragsfehler::Keiner;
}

std::vector<std::uint8_t> Entschluesseln(const Schluessel& s,
                                         const std::vector<std::uint8_t>& text) {
    Schnellgang gang(Maschine(s, s.Stecker));
    std::vector<char> aus(text.size());
    gang.Tasten(text.data(), text.size(), aus.data());
    Text klar(text.size());
    std::transform(aus.begin(), aus.end(), klar.begin(),
                   [](char c) { return static_cast<std::uint8_t>(c - 'A'); });
    return klar;
}

void Ordnen(std::vector<Kandidat>& kandidaten) {
    const auto schluessel = [](const Kandidat& k) {
        const Schluessel& s = k.Schluessel;
        return std::tie(s.Walzenlage, s.Reflektor, s.Ringe, s.Grund, s.Stecker);
    };
    std::sort(kandidaten.begin(), kandidaten.end(), [&](const Kandidat& a, const Kandidat& b) {
        if (a.Bewertung != b.Bewertung) {
            return a.Bewertung > b.Bewertung;
        }
        return schluessel(a) < schluessel(b);
    });
    std::vector<Kandidat> verschieden;
    for (Kandidat& k : kandidaten) {
        if (std::none_of(verschieden.begin(), verschieden.end(),
                         [&](const Kandidat& v) { return v.Klartext == k.Klartext; })) {
            verschieden.push_back(std::move(k));
        }
    }
    kandidaten = std::move(verschieden);
}

std::vector<Kandidat> Suchen(const Auftrag& a, Abbruch& abbruch,
                             const std::function<void(const Fortschritt&)>& melden) {
    if (Pruefen(a) != Auftragsfehler::Keiner) {
        return {};
    }
    const Sprache sprache;
    std::atomic<std::uint64_t> versuche{0};
    Lage lage{a, sprache, versuche, abbruch, std::nullopt};
    Raum raum{Walzenlagen(a),
              a.Reflektoren,
              KrippenStellen(a),
              {},
              !a.Grund,
              !a.Ringe && a.Grund,
              !a.Krippe.empty() && !a.Grund && !a.Stecker,
              std::nullopt};
    for (const std::size_t stelle : raum.Stellen) {
        raum.Menues.push_back(MenueAn(a, stelle));
    }
    if (raum.Stellen.empty()) {
        raum.Stellen.push_back(0);
    }
    if (a.Krippe.empty() && !a.Stecker) {
        raum.Stecker.emplace(a.Geheimtext);
    }

    const auto beginn = std::chrono::steady_clock::now();
    // When this pass and the current rotor order began; the passes' orders take alike long,
    // but a pass's share of the whole says little where the search stops after one order.
    auto durchgangBeginn = beginn;
    auto lageBeginn = beginn;
    std::size_t jeDurchgang = 1;
    std::size_t schritteGesamt = 1;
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
                      versuche.load() / std::max(vergangen.count(), 1e-3), std::nullopt,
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

    const auto merken = [&](double bewertung) {
        for (double b = beste.load();
             bewertung > b && !beste.compare_exchange_weak(b, bewertung);) {
        }
    };
    // A first-stage result as it deciphers, its plugs not climbed further.
    const auto ausgelesen = [&](const Vorauswahl& v) {
        Text klar = Entschluesseln(v.Schluessel, a.Geheimtext);
        const double bewertung = sprache.Lesbarkeit(klar.data(), klar.size());
        return Kandidat{v.Schluessel, bewertung, std::move(klar)};
    };

    // The rotor orders are searched one after another, each through both stages, and then
    // again in each further pass: the first stage's best of an order go on to the second.
    // Within an order, the first stage takes a tenth of the order's share of the progress bar,
    // or nine tenths where it climbs plugs at every setting. Each unit's best, read as it
    // deciphers, gives the best score so far.
    const double ersteStufe = raum.Stecker ? 0.9 : 0.1;
    const std::size_t lagen = raum.Lagen.size();
    const std::size_t jeLage = raum.Einheiten() / lagen;
    const bool allesBekannt = a.Stecker && (a.Ringe || a.Grund);
    const std::size_t behalten =
        a.Behalten.value_or(a.Krippe.empty() ? BehaltenOhneKrippe : BehaltenMitKrippe);
    const std::size_t insgesamt = allesBekannt ? std::min(behalten, a.Kandidaten * 4) : behalten;
    const std::size_t jeLageWeiter = (insgesamt + lagen - 1) / lagen;
    // With at least as many orders as slices, a slice searches every N-th order; with fewer,
    // every slice runs the first stage whole and works out every N-th of its candidates.
    const std::size_t teile = std::max<std::size_t>(a.Teile, 1);
    const bool nachLagen = lagen >= teile;
    std::vector<std::pair<const Ringwahl*, std::size_t>> schritte; // pass, order
    for (const Ringwahl* d : raum.Durchgaenge(a)) {
        for (std::size_t l = nachLagen ? a.Teil : 0; l < lagen; l += nachLagen ? teile : 1) {
            schritte.emplace_back(d, l);
        }
    }
    const std::size_t durchgaenge = raum.Durchgaenge(a).size();
    schritteGesamt = std::max<std::size_t>(schritte.size(), 1);
    jeDurchgang = std::max<std::size_t>(schritte.size() / std::max<std::size_t>(durchgaenge, 1), 1);

    std::vector<Kandidat> kandidaten;
    double gefunden = -1e300;
    std::vector<Vorauswahl> anteil;
    for (std::size_t n = 0; n < schritte.size() && !abbruch.Angefordert; ++n) {
        lageBeginn = std::chrono::steady_clock::now();
        if (n % jeDurchgang == 0) {
            durchgangBeginn = lageBeginn;
        }
        const auto fortschritt = [&](double inLage) { bericht(n, inLage); };
        const Einheit einheit{raum, lage, *schritte[n].first};
        const std::size_t erste = schritte[n].second * jeLage;
        std::vector<std::vector<Vorauswahl>> jeEinheit(jeLage);
        Verteilen(
            jeLage, a.Threads,
            [&](std::size_t i) {
                jeEinheit[i] = Durchsuchen(einheit, erste + i);
                if (!jeEinheit[i].empty()) {
                    merken(ausgelesen(jeEinheit[i].front()).Bewertung);
                }
            },
            [&](std::size_t fertig) { fortschritt(ersteStufe * fertig / jeLage); });
        std::vector<Vorauswahl> vorauswahl;
        for (const auto& liste : jeEinheit) {
            vorauswahl.insert(vorauswahl.end(), liste.begin(), liste.end());
        }
        vorauswahl = Auswaehlen(std::move(vorauswahl), jeLageWeiter, raum.OhneRinge(a));

        anteil.clear();
        for (std::size_t i = nachLagen ? 0 : a.Teil; i < vorauswahl.size();
             i += nachLagen ? 1 : teile) {
            anteil.push_back(vorauswahl[i]);
        }
        std::vector<std::optional<Kandidat>> ergebnisse(anteil.size());
        Verteilen(
            anteil.size(), a.Threads,
            [&](std::size_t i) {
                if (abbruch.Angefordert) {
                    return;
                }
                Lage eigene = lage;
                if (!a.Krippe.empty()) {
                    eigene.KrippenStelle = anteil[i].KrippenStelle;
                    eigene.Bewiesen = anteil[i].Bewiesen;
                }
                Kandidat k = Ausarbeiten(eigene, anteil[i].Schluessel);
                merken(k.Bewertung);
                ergebnisse[i] = std::move(k);
            },
            [&](std::size_t fertig) {
                fortschritt(ersteStufe +
                            (1 - ersteStufe) * fertig / std::max<std::size_t>(anteil.size(), 1));
            });
        for (auto& k : ergebnisse) {
            if (k) {
                gefunden = std::max(gefunden, k->Bewertung);
                kandidaten.push_back(std::move(*k));
            }
        }
        // Once a plaintext reads plainly as German, the orders still to come cannot do better.
        if (!a.AlleWalzenlagen && gefunden >= SicherDeutschAb(a)) {
            break;
        }
    }

    // Stopped before the second stage worked any out: the best of the first stage as they
    // decipher are the best found so far.
    if (kandidaten.empty() && abbruch.Angefordert) {
        for (std::size_t i = 0; i < std::min(anteil.size(), a.Kandidaten); ++i) {
            kandidaten.push_back(ausgelesen(anteil[i]));
        }
    }
    Ordnen(kandidaten);
    kandidaten.resize(std::min(kandidaten.size(), a.Kandidaten));
    return kandidaten;
}

} // namespace dizuvo::analyse
