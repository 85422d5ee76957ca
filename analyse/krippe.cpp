// The crib: where it may stand, its menu, and the plugs the menu carries.

#include <algorithm>

#include "schnellgang.h"
#include "stufen.h"

namespace dizuvo::analyse {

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

// The plaintext that partly known plugs give: 26 where a plug it needs is unknown.
void TeilKlartext(const Text& zeilen, const Text& geheim, const Steckbrett& partner, Text& aus) {
    aus.resize(geheim.size());
    for (std::size_t i = 0; i < geheim.size(); ++i) {
        if (partner[geheim[i]] == Offen) {
            aus[i] = 26;
            continue;
        }
        const std::uint8_t raus = Gesteckt(&zeilen[i * 26], partner.data(), geheim[i]);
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

} // namespace dizuvo::analyse
