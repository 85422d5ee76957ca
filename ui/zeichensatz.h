#pragma once

#include <QChar>
#include <string>

class QKeyEvent;
class QString;

// Typed characters are single bytes of Windows code page 1252.
namespace Zeichensatz {

// The character a key press types, or 0 when it types none (arrows, Tab, Delete, a
// shortcut, ...).
char TastenZeichen(const QKeyEvent& e);

// A character key pressed with Alt is a shortcut, not a typed character. AltGr, which
// Windows reports as Ctrl+Alt and X11 as the group switch, still types its character.
bool Kuerzel(const QKeyEvent& e);

// 'a' to 'z' become 'A' to 'Z'; every other character stays as it is, with no locale rules.
char Gross(char c);

// 'a' to 'z' and 'A' to 'Z' give the capital, as a typed letter does; every other character 0.
char Grossbuchstabe(QChar c);

QChar AusCp1252(char c);

// Characters outside the code page become '?', which is no letter and no digit.
char NachCp1252(QChar c);

std::string NachCp1252(const QString& text);

} // namespace Zeichensatz
