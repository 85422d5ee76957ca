#pragma once

#include <string>

namespace dizuvo::analyse {

struct Auftrag;
enum class Auftragsfehler;

// Why the search cannot take `a`, in German, as the window and the command line say it; empty
// for Auftragsfehler::Keiner.
std::string Meldung(Auftragsfehler fehler, const Auftrag& a);

} // namespace dizuvo::analyse
