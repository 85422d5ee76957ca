#pragma once

class QWidget;

// Places the top-level window `fenster`, before it is first shown, wholly on the screen of
// `haupt` and covering as little of `haupt` as can be: beside it, right or left, made
// narrower down to `schmalst` pixels if need be; where neither side has room but the screen
// has for both, `haupt` moves over as far as it takes; else below or above `haupt`, made
// lower as far; else where it covers the least of it. A window larger than the screen's free
// area is made smaller first. Once the window manager has framed `fenster`, the place is
// worked out again with the frame it really has.
void Daneben(QWidget* fenster, QWidget* haupt, int schmalst);
