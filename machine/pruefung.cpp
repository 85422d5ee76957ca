/*
 * Throws the range error for the inline guards in the header.
 */
#include "pruefung.h"

namespace dizuvo {

void Bereichsverletzung() {
    throw Bereichsfehler();
}

} // namespace dizuvo
