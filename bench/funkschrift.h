#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The benchmarks' German: the texts of Debian's fortunes-de that the language tables were not
// counted from, as radio traffic wrote them.
namespace bank {

using Text = std::vector<std::uint8_t>;

// Radio-traffic letters of UTF-8 German text: capitals, umlauts as AE OE UE, "ß" as SS.
inline Text Funkschrift(const std::string& utf8) {
    Text t;
    const auto anhaengen = [&](const char* s) {
        for (; *s != 0; ++s) {
            t.push_back(static_cast<std::uint8_t>(*s - 'A'));
        }
    };
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 'a' && c <= 'z') {
            t.push_back(static_cast<std::uint8_t>(c - 'a'));
        } else if (c >= 'A' && c <= 'Z') {
            t.push_back(static_cast<std::uint8_t>(c - 'A'));
        } else if (c == 0xC3 && i + 1 < utf8.size()) {
            switch (static_cast<unsigned char>(utf8[++i])) {
            case 0xA4:
            case 0x84:
                anhaengen("AE");
                break;
            case 0xB6:
            case 0x96:
                anhaengen("OE");
                break;
            case 0xBC:
            case 0x9C:
                anhaengen("UE");
                break;
            case 0x9F:
                anhaengen("SS");
                break;
            default:
                break;
            }
        }
    }
    return t;
}

// The files' text in radio letters, one after another.
inline Text Lesen(const std::vector<std::string>& dateien) {
    Text alle;
    for (const auto& d : dateien) {
        std::ifstream f(d, std::ios::binary);
        const Text t = Funkschrift(
            std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()));
        alle.insert(alle.end(), t.begin(), t.end());
    }
    return alle;
}

inline const std::vector<std::string> AndereTexte = {"/usr/share/games/fortunes/de/witze.u8",
                                                     "/usr/share/games/fortunes/de/anekdoten.u8"};

} // namespace bank
