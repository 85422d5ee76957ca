#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace dizuvo::analyse {

// Capitals as letter indexes, as the search takes them.
inline std::vector<std::uint8_t> Indizes(std::string_view text) {
    std::vector<std::uint8_t> t;
    for (const char c : text) {
        t.push_back(static_cast<std::uint8_t>(c - 'A'));
    }
    return t;
}

} // namespace dizuvo::analyse
