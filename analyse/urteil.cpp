#include "urteil.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "sprache.h"
#include "suche.h"

namespace dizuvo::analyse {

namespace {

// Per length: the score that the best wrong key of one search in a thousand reaches, from the
// extreme-value fit of the best candidates of every rotor order and reflector of searches on
// random letters with every order and pass searched; and that fit's scale, by which more
// trials (a crib at each of several places) raise it.
struct Messpunkt {
    std::size_t Laenge;
    double Schwelle;
    double Beta;
};

// Measured by bench/falsche_schluessel in two runs of other random letters: the higher of
// their fits and of the fit of both together, each with two standard errors to spare, and
// never lower than at a greater length. Below 40 letters a twelve-letter crib is most of the
// message, and so is no proof.
constexpr Messpunkt Geheimtext[] = {{40, -3.391, 0.089},
                                    {60, -4.141, 0.073},
                                    {100, -4.864, 0.058},
                                    {150, -5.418, 0.040},
                                    {250, -5.885, 0.029}};
constexpr Messpunkt Krippe[] = {{20, -0.803, 0.294},
                                {30, -2.800, 0.161},
                                {40, -3.713, 0.128},
                                {60, -4.749, 0.084},
                                {100, -5.187, 0.079}};
constexpr Messpunkt Stecker[] = {{10, -1.937, 0.181}, {15, -2.739, 0.170}, {20, -3.289, 0.161},
                                 {30, -4.255, 0.117}, {40, -4.705, 0.101}, {60, -5.304, 0.075},
                                 {100, -5.883, 0.047}};
constexpr Messpunkt Tagesschluessel[] = {
    {40, -3.599, 0.106}, {60, -4.471, 0.076}, {100, -5.181, 0.056}, {150, -5.629, 0.040}};

// The cribs measured were twelve letters long.
constexpr std::size_t GemesseneKrippe = 12;

std::span<const Messpunkt> Tafel(Kenntnis k) {
    switch (k) {
    case Kenntnis::Geheimtext:
        return Geheimtext;
    case Kenntnis::Krippe:
        return Krippe;
    case Kenntnis::Stecker:
        return Stecker;
    case Kenntnis::Tagesschluessel:
        return Tagesschluessel;
    }
    return {};
}

} // namespace

Kenntnis KenntnisVon(const Auftrag& a) {
    if (a.Stecker) {
        return Kenntnis::Stecker;
    }
    if (!a.Krippe.empty()) {
        return Kenntnis::Krippe;
    }
    if (a.Ringe && a.Grund) {
        return Kenntnis::Tagesschluessel;
    }
    return Kenntnis::Geheimtext;
}

double SicherDeutschAb(const Auftrag& a) {
    const Kenntnis k = KenntnisVon(a);
    const auto tafel = Tafel(k);
    // A longer crib makes more of a wrong plaintext German: it counts as the length that
    // holds a twelve-letter crib in the same share, which is shorter and so reads wrong keys
    // no worse.
    double laenge = double(a.Geheimtext.size());
    // The searches measured worked out the candidates they keep by default; more candidates
    // are more trials for a wrong key, as more places of a crib are.
    const std::size_t ueblich = a.Krippe.empty() ? BehaltenOhneKrippe : BehaltenMitKrippe;
    double stellen = std::max(1.0, double(a.Behalten.value_or(ueblich)) / double(ueblich));
    if (k == Kenntnis::Krippe) {
        laenge =
            laenge * double(GemesseneKrippe) / double(std::max(a.Krippe.size(), GemesseneKrippe));
        if (!a.Stelle) {
            stellen *= double(a.Geheimtext.size() - a.Krippe.size() + 1);
        }
    }
    if (tafel.empty() || laenge < double(tafel.front().Laenge)) {
        return 0;
    }
    // Between two lengths measured, the line between them, which lies above the scores of
    // wrong keys as these fall ever more slowly with the length; beyond the longest, its own.
    const auto danach = std::find_if(tafel.begin(), tafel.end(),
                                     [&](const Messpunkt& m) { return double(m.Laenge) > laenge; });
    double schwelle, beta;
    if (danach == tafel.end()) {
        schwelle = tafel.back().Schwelle;
        beta = tafel.back().Beta;
    } else {
        const Messpunkt& v = *(danach - 1);
        const double t = (laenge - double(v.Laenge)) / double(danach->Laenge - v.Laenge);
        schwelle = v.Schwelle + t * (danach->Schwelle - v.Schwelle);
        beta = v.Beta + t * (danach->Beta - v.Beta);
    }
    return std::min(0.0, std::max(Sprache::DeutschAb, schwelle + beta * std::log(stellen)));
}

Urteil Beurteilen(double bewertung, double sicherAb) {
    if (bewertung >= sicherAb && sicherAb < 0) {
        return Urteil::Deutsch;
    }
    return bewertung >= Sprache::DeutschAb ? Urteil::Unsicher : Urteil::Unlesbar;
}

Urteil Beurteilen(const Auftrag& a, double bewertung) {
    return Beurteilen(bewertung, SicherDeutschAb(a));
}

} // namespace dizuvo::analyse
