// The search space: rotor orders, and the passes over the rings from the ciphertext alone.

#include <algorithm>

#include "stufen.h"

namespace dizuvo::analyse {

namespace {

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
constexpr std::array<Ringwahl, 6> Ringwahlen = {{
    {{0, 13}, Still},
    {{0, 13}, Haelfte},
    {{7, 20}, Still},
    {{7, 20}, Haelfte},
    {{7, 20}, Viertel},
    {{0, 13}, Viertel},
}};

} // namespace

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

// It carries the left rotor along there if it starts that many steps before its notch; a
// rotor that must move on at once or after its first step is as good as one that does not
// move on at all.
std::size_t BisKerbe(std::size_t viertel, std::size_t laenge) {
    return (laenge * viertel / 4 + 13) / 26;
}

bool Erreichbar(std::size_t viertel, std::size_t laenge) {
    return viertel == 0 || BisKerbe(viertel, laenge) >= 2;
}

std::vector<const Ringwahl*> Durchgaenge(const Suchkontext& k) {
    if (k.Erste != Verfahren::OhneRinge) {
        return {Ringwahlen.data()};
    }
    std::vector<const Ringwahl*> d;
    for (const Ringwahl& w : Ringwahlen) {
        if (std::any_of(w.LinksWeiter.begin(), w.LinksWeiter.end(),
                        [&](std::size_t v) { return Erreichbar(v, k.A.Geheimtext.size()); })) {
            d.push_back(&w);
        }
    }
    return d;
}

} // namespace dizuvo::analyse
