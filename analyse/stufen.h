#pragma once

// The key search's stages, each in a file of its own, for Suchen and for the tests that reach
// each stage directly. Not installed: suche.h is the search's interface.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "koinzidenzklettern.h"
#include "sprache.h"
#include "suche.h"

namespace dizuvo {
class Schnellgang;
}

namespace dizuvo::analyse {

using Steckbrett = std::array<std::uint8_t, 26>;
using Drei = std::array<std::int32_t, 3>;
using Text = std::vector<std::uint8_t>;

// --- Key and settings, through the core (schluessel.cpp) ---

// The machine of a key with another plugboard.
Zustand Maschine(const Schluessel& s, const Steckbrett& stecker);

// The rows that the machine of `s` without plugs keys at each letter of a text of `laenge`.
Text Zeilen(const Schluessel& s, std::size_t laenge);

// The plaintext that the plugboard `stecker` gives from the rows of the machine without plugs.
void Klartext(const Text& zeilen, const Text& geheim, const Steckbrett& stecker, Text& aus);

// The core's rotors key by position minus ring: the offset of a rotor at window letter
// `stellung` with ring `ring`, the window letter that shows offset `versatz` with ring `ring`,
// and the ring with which window letter `fenster` shows offset `versatz`. All 0 to 25.
std::int32_t Versatz(std::int32_t stellung, std::int32_t ring);
std::int32_t Fenster(std::int32_t versatz, std::int32_t ring);
std::int32_t RingFuer(std::int32_t fenster, std::int32_t versatz);

// --- The search's context, read only, and each candidate's state ---

// The first stage's method, chosen once from what the Auftrag knows.
enum class Verfahren {
    MitStecker,         // plugs known, no crib: every setting deciphered and scored
    Koinzidenz,         // plugs unknown, no crib, rings or start known: plugs climbed by index
    OhneRinge,          // nothing known: every offset, in passes over the rings; see Ringwahlen
    KrippeMitStecker,   // a crib, the plugs known: the crib's letters counted
    KrippenMenue,       // a crib, the start known: the crib's menu carried at each setting
    Krippenanfang,      // a crib, the start unknown, the rings known: from the crib's start
    KrippenanfangRinge, // a crib, the start and rings unknown: from the crib's start
};

Verfahren VerfahrenVon(const Auftrag& a);

// Which steps of the second stage a candidate takes.
struct Ausarbeitungsplan {
    bool SteckerFrei; // the plugs are climbed
    bool RingeFrei;   // the turnover is refined
    // With the rings and start positions given and no crib, each rotor order and reflector
    // has a single candidate, and each is worth climbing as far as it goes.
    bool Gruendlich;
};

Ausarbeitungsplan PlanVon(const Auftrag& a);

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

// Everything a search shares among its threads: what is asked, how it is searched, and the
// counters that only grow. Built once by Kontext and never changed while the search runs.
struct Suchkontext {
    const Auftrag& A;
    const Sprache& S;
    const Abbruch& Halt;
    std::atomic<std::uint64_t>& Versuche;

    Verfahren Erste;
    Ausarbeitungsplan Zweite;
    std::vector<Drei> Lagen;
    std::vector<std::size_t> Stellen;          // crib positions; one 0 without crib
    std::vector<Menue> Menues;                 // the crib's menu at each of them
    std::optional<Koinzidenzklettern> Stecker; // the plug climb, for plugs unknown and no crib

    bool Gestoppt() const { return Halt.Angefordert.load(std::memory_order_relaxed); }
    void Gezaehlt(std::uint64_t versuche) const {
        Versuche.fetch_add(versuche, std::memory_order_relaxed);
    }

    // The first stage's units per rotor order and reflector: one, or one per left position or
    // ring where the start or the rings are searched; and per rotor order.
    std::size_t JeReflektor() const;
    std::size_t JeLage() const { return A.Reflektoren.size() * JeReflektor(); }
};

Suchkontext Kontext(const Auftrag& a, const Sprache& s, const Abbruch& halt,
                    std::atomic<std::uint64_t>& versuche);

// What the second stage knows of one candidate beyond its key.
struct Kandidatenstand {
    std::optional<std::size_t> KrippenStelle;
    // The letters whose plugs the crib's menu proved at the first stage, one bit each; the
    // climbs leave their pairs alone, so that they search only the plugs still unknown.
    std::uint32_t Bewiesen = 0;

    bool IstBewiesen(std::uint8_t u) const { return (Bewiesen >> u) & 1U; }
};

// --- Search space and passes (raum.cpp) ---

std::vector<Drei> Walzenlagen(const Auftrag& a);

// Without a crib, the first stage tries at each setting two right rings, and where the middle
// rotor carries the left one along, in passes; see raum.cpp.
struct Ringwahl {
    std::array<std::int32_t, 2> RechteRinge;
    std::span<const std::size_t> LinksWeiter; // quarters of the message, 0 for nowhere
};

// The middle rotor moves on every 26 letters, the first time after 13 on average: how often
// it has before a quarter `viertel` of the message is keyed, and whether it carries the left
// rotor along there at all.
std::size_t BisKerbe(std::size_t viertel, std::size_t laenge);
bool Erreichbar(std::size_t viertel, std::size_t laenge);

// The Ringwahlen of the passes, only those that key the message in a way of their own; a
// single pass where the rings are not searched this way.
std::vector<const Ringwahl*> Durchgaenge(const Suchkontext& k);

// --- Plugboard climb by language and the crib (klettern.cpp) ---

// The score of a plaintext by `m`, with the crib's share at its place where there is one.
double Wert(const Suchkontext& k, const Kandidatenstand& st, Massstab m, const Text& klar);

// The share of crib letters the plaintext has at `stelle`.
double Krippenanteil(const Auftrag& a, const Text& klar, std::size_t stelle);

// Hill-climbs the plugboard: joins, parts and exchanges pairs while the score rises, the proven
// pairs left alone; gives the score reached.
double Klettern(const Suchkontext& k, const Kandidatenstand& st, Massstab m, const Text& zeilen,
                Steckbrett& stecker);

// One message's share of a plug climb for several messages keyed with one plugboard: its
// context and state, and the rows its rotors key.
struct Stueck {
    const Suchkontext& K;
    const Kandidatenstand& Stand;
    const Text& Zeilen;
};

// Climbs one plugboard for all messages by the mean of their scores, each weighed by its
// letters; the letters any of them has proven are left alone.
double Klettern(std::span<const Stueck> stuecke, Massstab m, Steckbrett& stecker);

// --- Turnover and ring refinement (ringe.cpp) ---

// Moves the ring of the right and then the middle rotor together with its start position, and
// the rotors to its left a step or two; keeps the best. See ringe.cpp.
void RingeVerfeinern(const Suchkontext& k, const Kandidatenstand& st, Massstab m, Schluessel& s,
                     bool weit);

// The same for the keys of several messages of one day, which share their rings: each ring
// moves for all of them alike, the start positions of each as its own letters read best. The
// rows of the Stuecke are not read.
void RingeVerfeinern(std::span<const Stueck> stuecke, Massstab m, std::span<Schluessel*> s,
                     bool weit);

// A move of a ring: the best key with it, and its score.
struct Ringzug {
    double Wert = 0;
    Schluessel S;
};
std::array<Ringzug, 26> Ringzuege(const Suchkontext& k, const Kandidatenstand& st, Massstab m,
                                  const Schluessel& s, std::size_t r, bool weit);

// --- Crib positions and propagation (krippe.cpp) ---

std::vector<std::size_t> KrippenStellen(const Auftrag& a);

Menue MenueAn(const Auftrag& a, std::size_t stelle);

// A letter whose plug the menu has not reached.
constexpr std::uint8_t Offen = 255;

// Carries the guess S(Anfang) = x through the links at the crib's rows. False as soon as a
// letter would be plugged two ways or more pairs than allowed are needed.
bool Tragen(const Menue& m, const std::uint8_t* zeilen, std::size_t paare, std::uint8_t x,
            Steckbrett& partner);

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
void TeilKlartext(const Text& zeilen, const Text& geheim, const Steckbrett& partner, Text& aus);

// The letters whose plugs are known, one bit each, and the plugs with the others left out.
std::uint32_t BekannteBuchstaben(const Steckbrett& partner);
Steckbrett Vervollstaendigt(Steckbrett partner);

// --- Stepping probes (schaltung.cpp) ---

// The right rotor's window letters at the crib's start whose rows over a crib of `laenge`
// differ in more than the right rotor's offset; see schaltung.cpp.
std::vector<std::int32_t> RechteFenster(Schnellgang& gang, std::size_t laenge);

// The middle rotor's window letter at which it carries the left one along.
std::int32_t Mittelkerbe(Schnellgang& gang);

// The start positions from which the stepping reaches `dort` after `schritte` letters.
std::optional<Drei> Rueckwaerts(Schnellgang& gang, const Drei& dort, std::size_t schritte);

// --- Rankings (rangfolge.cpp) ---

// Sorts by Bewertung, best first, then by `schluessel`, and keeps only the first of those whose
// `klartext` is the same: so every search and every merge of slices ranks alike.
template <typename K, typename Schluessel, typename Klartext>
void NachBewertungOrdnen(std::vector<K>& kandidaten, Schluessel schluessel, Klartext klartext) {
    std::sort(kandidaten.begin(), kandidaten.end(), [&](const K& a, const K& b) {
        if (a.Bewertung != b.Bewertung) {
            return a.Bewertung > b.Bewertung;
        }
        return schluessel(a) < schluessel(b);
    });
    std::vector<K> verschieden;
    for (K& k : kandidaten) {
        if (std::none_of(verschieden.begin(), verschieden.end(),
                         [&](const K& v) { return klartext(v) == klartext(k); })) {
            verschieden.push_back(std::move(k));
        }
    }
    kandidaten = std::move(verschieden);
}

// A first-stage result: the key without plugs (or with the known ones), and where the crib
// stands.
struct Vorauswahl {
    double Wert;
    std::uint64_t Nummer; // the trial's place in the order's search space, for a total order
    analyse::Schluessel Schluessel;
    std::size_t KrippenStelle;
    std::uint32_t Bewiesen = 0; // as in Kandidatenstand
    double Index = 0;           // where the plugs climbed by it, the index of coincidence
};

bool Besser(const Vorauswahl& a, const Vorauswahl& b);

// How many first-stage candidates each unit of the first stage hands on at most.
constexpr std::size_t BehaltenJeEinheit = 100;

// Keeps the best first-stage results of one unit, best first.
struct Bestenliste {
    std::vector<Vorauswahl> Beste;

    bool Lohnt(double wert) const;
    void Behalten(const Vorauswahl& v);
};

// The best `anzahl` of an order's first-stage results, best first; half of them by Index
// where `nachIndex`.
std::vector<Vorauswahl> Auswaehlen(std::vector<Vorauswahl> v, std::size_t anzahl, bool nachIndex);

// --- The first stage (erste_stufe.cpp, ohne_ringe.cpp, krippenanfang.cpp) ---

// One unit of the first stage: `Nummer` counts the rotor orders, reflectors and left positions
// or rings of the search space, as JeLage tells.
struct Einheit {
    const Suchkontext& K;
    const Ringwahl& Ringe; // the pass's, where the rings are unknown
    std::size_t Nummer;
};

// The rotor order, reflector and, where searched, left position or ring of a unit.
struct Einheitsort {
    Drei Lage;
    std::int32_t Reflektor;
    std::int32_t Frei;
};
Einheitsort Ort(const Einheit& e);

// The unit's best settings by its method.
std::vector<Vorauswahl> ErsteStufe(const Einheit& e);

std::vector<Vorauswahl> MitStecker(const Einheit& e);
std::vector<Vorauswahl> Koinzidenz(const Einheit& e);
std::vector<Vorauswahl> OhneRinge(const Einheit& e);
std::vector<Vorauswahl> KrippeMitStecker(const Einheit& e);
std::vector<Vorauswahl> KrippenMenue(const Einheit& e);
std::vector<Vorauswahl> Krippenanfang(const Einheit& e);
std::vector<Vorauswahl> KrippenanfangRinge(const Einheit& e);

// Rounds over all pairs that the first stage's plug climb makes at most.
constexpr unsigned KletterRunden = 2;

// The index of coincidence of a text of `laenge` letters from the sum of n(n - 1) over its
// letter counts n, as the plug climb gives it.
double KoinzidenzAusSumme(std::uint32_t summe, std::size_t laenge);

// --- The second stage (zweite_stufe.cpp) ---

Kandidat Ausarbeiten(const Suchkontext& k, const Kandidatenstand& st, Schluessel s);

// --- The driver of the passes and rotor orders (suche.cpp) ---

// One order of one pass.
struct Schritt {
    const Ringwahl* Durchgang;
    std::size_t Lage;
};

using Merken = std::function<void(double)>;           // a score reached
using Lagenfortschritt = std::function<void(double)>; // the share of the order done

// The first stage over the units of one order, on the threads: this slice's share of their
// best, by Auswaehlen. Each unit's best, read as it deciphers, is a score reached.
std::vector<Vorauswahl> ErsteStufeDerLage(const Suchkontext& k, const Schritt& schritt,
                                          const Merken& merken,
                                          const Lagenfortschritt& fortschritt);

// What the second stage knows of a first-stage result.
Kandidatenstand StandVon(const Auftrag& a, const Vorauswahl& v);

// A first-stage result as it deciphers, its plugs not climbed further.
Kandidat Ausgelesen(const Suchkontext& k, const Vorauswahl& v);

// Works out the steps of `k`'s passes and orders, this slice's, one after another, each by
// `schritt`, which gives the best score it reached; reports progress by `melden`, stops at the
// deadline or when asked, and after the first order that reaches `sicherAb` unless the search
// is to go through every order.
void Durchlaufen(
    const Suchkontext& k, Abbruch& abbruch, const std::function<void(const Fortschritt&)>& melden,
    double sicherAb,
    const std::function<double(const Schritt&, const Merken&, const Lagenfortschritt&)>& schritt);

// --- Threads (verteilen.cpp) ---

// Runs `arbeit(i)` for i from 0 to `anzahl` - 1 on `threads` threads, and calls `melden` with
// the number done about five times a second on the calling thread while they work.
void Verteilen(std::size_t anzahl, unsigned threads, const std::function<void(std::size_t)>& arbeit,
               const std::function<void(std::size_t)>& melden);

} // namespace dizuvo::analyse
