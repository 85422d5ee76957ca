#pragma once

class QWidget;

// Moves the top-level window `fenster`, at its size, to where it is wholly on the screen of
// `haupt` and covers as little of `haupt` as can be: beside it, right or left, where there is
// room, made narrower down to its smallest size if need be; else below or above it, made
// lower as far; else where it covers the least of it. A window larger than the screen's free
// area is made smaller first.
void Daneben(QWidget* fenster, const QWidget* haupt);
