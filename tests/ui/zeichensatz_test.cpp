// Which 8-bit character a key press types.
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "zeichensatz.h"

namespace {

// Checks the mapping in both directions: each row builds a key event and names the byte it must
// give, and a second test sends all 256 byte values to characters and back.
struct Fall {
    Qt::Key taste;
    Qt::KeyboardModifiers mods;
    QString text;
    // Zero marks a press that gives no character, as for the arrow key or a letter with Alt alone.
    unsigned char zeichen;
};

TEST(Zeichensatz, MapsKeyPressesToCodePage1252) {
    // The event's text alone does not settle the result: Ctrl+X carries none yet gives 24, X's
    // place in the alphabet, while Tab and Delete carry one yet give 0.
    const Fall faelle[] = {
        {Qt::Key_A, Qt::NoModifier, "a", 'a'},
        {Qt::Key_A, Qt::ShiftModifier, "A", 'A'},
        {Qt::Key_1, Qt::NoModifier, "1", '1'},
        {Qt::Key_C, Qt::ControlModifier, "c", 3},
        {Qt::Key_V, Qt::ControlModifier, "v", 22},
        {Qt::Key_X, Qt::ControlModifier, "", 24},
        {Qt::Key_Z, Qt::ControlModifier, "z", 26},
        {Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "@", '@'},
        {Qt::Key_Q, Qt::GroupSwitchModifier, "@", '@'},
        {Qt::Key_A, Qt::AltModifier, "a", 0},
        {Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier, "A", 0},
        {Qt::Key_1, Qt::AltModifier, "1", 0},
        {Qt::Key_Backspace, Qt::AltModifier, "\b", 8},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
        {Qt::Key_Backspace, Qt::ControlModifier, "\x7f", 127},
        {Qt::Key_Backspace, Qt::ControlModifier | Qt::ShiftModifier, "\b", 127},
        {Qt::Key_Backspace, Qt::ShiftModifier, "\b", 8},
        {Qt::Key_Return, Qt::NoModifier, "\r", 13},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27},
        {Qt::Key_Adiaeresis, Qt::NoModifier, QStringLiteral("ä"), 0xE4},
        {Qt::Key_unknown, Qt::NoModifier, QStringLiteral("€"), 0x80},
        {Qt::Key_unknown, Qt::NoModifier, QStringLiteral("Ω"), '?'},
        {Qt::Key_Tab, Qt::NoModifier, "\t", 0},
        {Qt::Key_Left, Qt::NoModifier, "", 0},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", 0},
        {Qt::Key_Shift, Qt::ShiftModifier, "", 0},
    };
    for (const Fall& f : faelle) {
        const QKeyEvent e(QEvent::KeyPress, f.taste, f.mods, f.text);
        // Without the cast, a signed char holding 0xE4 would compare as -28 against 228.
        EXPECT_EQ(static_cast<unsigned char>(Zeichensatz::TastenZeichen(e)), f.zeichen)
            << f.text.toStdString();
    }
}

TEST(Zeichensatz, EveryByteSurvivesTheRoundTrip) {
    // An int counter can reach 256 and end the loop; an unsigned char would wrap from 255 to 0.
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        // Passes only if no two bytes share a character, including those code page 1252 leaves
        // unassigned, such as 0x81.
        EXPECT_EQ(Zeichensatz::NachCp1252(Zeichensatz::AusCp1252(c)), c) << b;
    }
}

} // namespace
