#pragma once

#include <QChar>
#include <string>

class QKeyEvent;
class QString;

// Typed characters are single bytes of Windows code page 1252.
namespace Zeichensatz {

// The character a key press types, or 0 when it types none (arrows, Tab, Delete, ...).
char TastenZeichen(const QKeyEvent& e);

QChar AusCp1252(char c);

// Characters outside the code page become '?', which is no letter and no digit.
char NachCp1252(QChar c);

std::string NachCp1252(const QString& text);

} // namespace Zeichensatz
