#include "zeichensatz.h"

#include <QKeyEvent>
#include <QString>
#include <array>

#include "pruefung.h"

namespace Zeichensatz {

namespace {

// 0x80 to 0x9F; the five unassigned bytes map to the C1 controls of the same value.
constexpr std::array<char16_t, 32> Oberbereich = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char Gross(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char Grossbuchstabe(QChar c) {
    const char gross = c.unicode() < 0x80 ? Gross(static_cast<char>(c.unicode())) : 0;
    return dizuvo::Buchstabenindex(gross) >= 0 ? gross : 0;
}

QChar AusCp1252(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 && b < 0xA0) {
        return QChar(Oberbereich[b - 0x80u]);
    }
    return QChar(b);
}

char NachCp1252(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        return static_cast<char>(u);
    }
    for (std::size_t i = 0; i < Oberbereich.size(); ++i) {
        if (Oberbereich[i] == u) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

std::string NachCp1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        bytes += NachCp1252(c);
    }
    return bytes;
}

bool Kuerzel(const QKeyEvent& e) {
    const auto mods = e.modifiers();
    const bool altGr = mods & (Qt::ControlModifier | Qt::GroupSwitchModifier);
    return (mods & Qt::AltModifier) && !altGr && !e.text().isEmpty() && e.text().front().isPrint();
}

char TastenZeichen(const QKeyEvent& e) {
    if (Kuerzel(e)) {
        return 0;
    }
    const int key = e.key();
    const auto mods = e.modifiers();
    // Ctrl+letter types the control character even where Qt's text holds the plain letter;
    // Ctrl+Alt is AltGr on some keyboards and types what the text says.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && key >= Qt::Key_A &&
        key <= Qt::Key_Z) {
        return static_cast<char>(key - Qt::Key_A + 1);
    }
    switch (key) {
    case Qt::Key_Backspace:
        // Ctrl+Backspace types DEL, which no settings filter takes, not a word-deleting
        // Backspace.
        return (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) ? '\x7f' : '\b';
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return '\r';
    case Qt::Key_Escape:
        return '\x1b';
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return 0;
    default:
        break;
    }
    const QString text = e.text();
    if (text.isEmpty()) {
        return 0;
    }
    return NachCp1252(text.front());
}

} // namespace Zeichensatz
