#pragma once

#include <array>
#include <string>

namespace dizuvo {

struct Zustand;

// The seven lines of the wiring display: letter header, index header, an empty line, the
// forward wirings of slots 3, 2 and 1, and the reflector.
std::array<std::string, 7> Anzeige(const Zustand& z);

} // namespace dizuvo
