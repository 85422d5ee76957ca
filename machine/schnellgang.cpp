#include "schnellgang.h"

#include <algorithm>
#include <array>

#include "pruefung.h"
#include "walzen.h"

// Not for Windows, where GCC does not align the stack for the wide registers' spills.
#if defined(__x86_64__) && !defined(_WIN32) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define DIZUVO_VEKTOR 1
#endif

namespace dizuvo {

namespace {

// Pairs of left and middle rotor positions; each block holds 26 permutations of 26 letters.
constexpr std::uint32_t Bloecke = 26 * 26;

std::uint32_t Stelle(std::int32_t wert) {
    if (wert < 0 || wert > 25) {
        Bereichsverletzung();
    }
    return static_cast<std::uint32_t>(wert);
}

#ifdef DIZUVO_VEKTOR

// Per offset of the right rotor at a run's first letter: the offsets of up to 32 letters.
constexpr auto Versaetze = [] {
    std::array<std::array<std::uint8_t, 32>, 26> v{};
    for (std::size_t d = 0; d < 26; ++d) {
        for (std::size_t k = 0; k < 32; ++k) {
            v[d][k] = static_cast<std::uint8_t>((d + k) % 26);
        }
    }
    return v;
}();

bool Vektorbefehle() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi");
}

#define DIZUVO_VEKTORZIEL __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi")))

DIZUVO_VEKTORZIEL __m256i Laden(const std::uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

#endif

} // namespace

Schnellgang::Schnellgang(const Zustand& z, Befehle befehle)
    : z_(z), s1_(Stelle(z.Stellung1)), s2_(Stelle(z.Stellung2)), s3_(Stelle(z.Stellung3)),
      k2_(Stelle(z.Kerbe2)), k3_(Stelle(z.Kerbe3)), tafeln_(new char[Bloecke * 26 * 26]),
      gefaltet_(new bool[Bloecke]()),
#ifdef DIZUVO_VEKTOR
      vektor_(befehle == Befehle::Schnellste && Vektorbefehle()),
#else
      vektor_((static_cast<void>(befehle), false)),
#endif
      versatz3_(static_cast<std::uint32_t>(26 - z.Ring3) % 26),
      innenV_(new std::uint8_t[std::size_t{Bloecke} * 64]()) {
    for (const std::int32_t ring : {z.Ring1, z.Ring2, z.Ring3}) {
        // -1 is what the set-up stores for a ring character outside A to Z.
        if (ring < -1 || ring > 25) {
            Bereichsverletzung();
        }
    }
    for (std::int32_t c = 0; c < 26; ++c) {
        const auto i = static_cast<std::size_t>(c);
        stecker_[i] = static_cast<std::uint8_t>(Stelle(Eintrag(z.SteckerTab, c)));
        for (std::int32_t p3 = 0; p3 < 26; ++p3) {
            const auto p = static_cast<std::size_t>(p3);
            rechtsVor_[p][i] =
                static_cast<std::uint8_t>(walzen::Stufe(c, p3, z.Ring3, z.WalzeVor3));
            rechtsRueck_[p][i] =
                static_cast<std::uint8_t>(walzen::Stufe(c, p3, z.Ring3, z.WalzeRueck3));
        }
    }
    for (std::size_t i = 0; i < 52; ++i) {
        const auto c = static_cast<std::int32_t>(i % 26);
        steckerV_[i] = stecker_[i % 26];
        vorV_[i] = static_cast<std::uint8_t>(Stelle(Eintrag(z.WalzeVor3, c)));
        rueckV_[i] = static_cast<std::uint8_t>(Stelle(Eintrag(z.WalzeRueck3, c)));
        ausgangV_[i] = static_cast<std::uint8_t>('A' + stecker_[i % 26]);
    }
}

std::array<std::int32_t, 3> Schnellgang::Stellungen() const {
    return {static_cast<std::int32_t>(s1_), static_cast<std::int32_t>(s2_),
            static_cast<std::int32_t>(s3_)};
}

Schnellgang::Strecke Schnellgang::Naechste(std::size_t rest) {
    std::tie(s1_, s2_, s3_) = walzen::Geschaltet(s1_, s2_, s3_, k2_, k3_);
    // The steps after this one move only the right rotor, and stay in this block, until the
    // right rotor reaches its notch, or at once when the middle rotor sits at its notch. A
    // block's rows start after the right rotor's notch, so that such a run, through Z and on,
    // reads consecutive rows: one run of up to 26 letters a block.
    const std::uint32_t bisKerbe = (k3_ + 26 - s3_) % 26;
    const std::size_t schritte = std::min<std::size_t>(s2_ != k2_ ? bisKerbe + 1 : 1, rest);
    const std::uint32_t block = s1_ * 26 + s2_;
    if (!gefaltet_[block]) {
        Falten(block);
    }
    const Strecke strecke{schritte, block, 25 - bisKerbe, s3_};
    s3_ = static_cast<std::uint32_t>((s3_ + schritte - 1) % 26);
    return strecke;
}

template <typename Lauf> void Schnellgang::Schalten(std::size_t anzahl, Lauf&& lauf) {
    for (std::size_t i = 0; i < anzahl;) {
        const Strecke s = Naechste(anzahl - i);
        lauf(i, s.Laenge, &tafeln_[(s.Block * 26 + s.Reihe) * 26]);
        i += s.Laenge;
    }
}

#ifdef DIZUVO_VEKTOR

// Each letter goes through the machine stage by stage, a run of up to 26 letters within one
// block at once; each 64-entry table is read as two halves.
DIZUVO_VEKTORZIEL void Schnellgang::TastenVektor(const std::uint8_t* indizes, std::size_t anzahl,
                                                 char* aus) {
    const __m256i steckerA = Laden(steckerV_.data()), steckerB = Laden(steckerV_.data() + 32);
    const __m256i vorA = Laden(vorV_.data()), vorB = Laden(vorV_.data() + 32);
    const __m256i rueckA = Laden(rueckV_.data()), rueckB = Laden(rueckV_.data() + 32);
    const __m256i ausA = Laden(ausgangV_.data()), ausB = Laden(ausgangV_.data() + 32);
    const __m256i sechsundzwanzig = _mm256_set1_epi8(26);
    for (std::size_t i = 0; i < anzahl;) {
        const Strecke s = Naechste(anzahl - i);
        const std::uint8_t* innen = &innenV_[std::size_t{s.Block} * 64];
        const auto maske = static_cast<__mmask32>((std::uint64_t{1} << s.Laenge) - 1);
        const __m256i d = Laden(Versaetze[(s.Stellung + versatz3_) % 26].data());
        const __m256i gegen = _mm256_sub_epi8(sechsundzwanzig, d);
        __m256i x = _mm256_maskz_loadu_epi8(maske, indizes + i);
        // An index outside 0 to 25 ends the keying after the letters before it, with the
        // rotors stepped for it, as the other path does.
        const __mmask32 falsch = _mm256_mask_cmpgt_epu8_mask(maske, x, _mm256_set1_epi8(25));
        x = _mm256_permutex2var_epi8(steckerA, x, steckerB);
        x = _mm256_permutex2var_epi8(vorA, _mm256_add_epi8(x, d), vorB);
        x = _mm256_permutex2var_epi8(Laden(innen), _mm256_add_epi8(x, gegen), Laden(innen + 32));
        x = _mm256_permutex2var_epi8(rueckA, _mm256_add_epi8(x, d), rueckB);
        x = _mm256_permutex2var_epi8(ausA, _mm256_add_epi8(x, gegen), ausB);
        if (falsch != 0) {
            const auto erster = static_cast<unsigned>(__builtin_ctz(falsch));
            _mm256_mask_storeu_epi8(aus + i, maske & ((1u << erster) - 1), x);
            s3_ = (s.Stellung + erster) % 26;
            Bereichsverletzung();
        }
        _mm256_mask_storeu_epi8(aus + i, maske, x);
        i += s.Laenge;
    }
}

#endif

void Schnellgang::Tasten(const std::uint8_t* indizes, std::size_t anzahl, char* aus) {
#ifdef DIZUVO_VEKTOR
    if (vektor_) {
        TastenVektor(indizes, anzahl, aus);
        return;
    }
#endif
    // One pass that vectorizes checks the indexes, so that the keying loop needs no branch.
    std::uint8_t groesster = 0;
    for (std::size_t i = 0; i < anzahl; ++i) {
        groesster = std::max(groesster, indizes[i]);
    }
    if (groesster >= 26) {
        const auto gueltig = static_cast<std::size_t>(
            std::find_if(indizes, indizes + anzahl, [](std::uint8_t i) { return i >= 26; }) -
            indizes);
        Tasten(indizes, gueltig, aus);
        std::tie(s1_, s2_, s3_) = walzen::Geschaltet(s1_, s2_, s3_, k2_, k3_);
        Bereichsverletzung();
    }
    Schalten(anzahl, [&](std::size_t erster, std::size_t laenge, const char* zeile) {
        const std::uint8_t* ein = indizes + erster;
        char* z = aus + erster;
        std::size_t k = 0;
        for (; k + 4 <= laenge; k += 4, zeile += 4 * 26) {
            z[k] = zeile[ein[k]];
            z[k + 1] = zeile[26 + ein[k + 1]];
            z[k + 2] = zeile[52 + ein[k + 2]];
            z[k + 3] = zeile[78 + ein[k + 3]];
        }
        for (; k < laenge; ++k, zeile += 26) {
            z[k] = zeile[ein[k]];
        }
    });
}

void Schnellgang::Zeilen(std::size_t anzahl, std::uint8_t* ziel) {
    Schalten(anzahl, [&](std::size_t erster, std::size_t laenge, const char* zeile) {
        std::uint8_t* z = ziel + erster * 26;
        for (std::size_t k = 0; k < laenge * 26; ++k) {
            z[k] = static_cast<std::uint8_t>(zeile[k] - 'A');
        }
    });
}

void Schnellgang::Weiterschalten(std::size_t anzahl) {
    for (std::size_t i = 0; i < anzahl; ++i) {
        std::tie(s1_, s2_, s3_) = walzen::Geschaltet(s1_, s2_, s3_, k2_, k3_);
    }
}

void Schnellgang::Stellen(std::int32_t s1, std::int32_t s2, std::int32_t s3) {
    const std::uint32_t n1 = Stelle(s1), n2 = Stelle(s2), n3 = Stelle(s3);
    s1_ = n1;
    s2_ = n2;
    s3_ = n3;
}

void Schnellgang::Falten(std::uint32_t block) {
    const auto p1 = static_cast<std::int32_t>(block / 26);
    const auto p2 = static_cast<std::int32_t>(block % 26);
    // From the middle rotor's entry on the way in to its exit on the way back: the same for
    // every position of the right rotor in this block.
    std::array<std::uint8_t, 26> innen{};
    for (std::int32_t c = 0; c < 26; ++c) {
        std::int32_t x = walzen::Stufe(c, p2, z_.Ring2, z_.WalzeVor2);
        x = walzen::Stufe(x, p1, z_.Ring1, z_.WalzeVor1);
        x = Eintrag(z_.ReflektorTab, x);
        x = walzen::Stufe(x, p1, z_.Ring1, z_.WalzeRueck1);
        x = walzen::Stufe(x, p2, z_.Ring2, z_.WalzeRueck2);
        innen[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(x);
    }
    for (std::size_t i = 0; i < 52; ++i) {
        innenV_[std::size_t{block} * 64 + i] = innen[i % 26];
    }
    char* zeile = &tafeln_[block * 26 * 26];
    for (std::size_t reihe = 0; reihe < 26; ++reihe, zeile += 26) {
        const std::size_t p3 = (k3_ + 1 + reihe) % 26;
        for (std::size_t c = 0; c < 26; ++c) {
            const std::uint8_t rein = rechtsVor_[p3][stecker_[c]];
            zeile[c] = static_cast<char>('A' + stecker_[rechtsRueck_[p3][innen[rein]]]);
        }
    }
    gefaltet_[block] = true;
}

} // namespace dizuvo
