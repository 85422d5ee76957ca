#pragma once

#include <array>
#include <string_view>

namespace dizuvo {

inline constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::string_view Walzenziffern = "12345";

// Rotor wirings, indexed by rotor number 1 to 5; entry 0 is never a rotor.
inline constexpr std::array<std::string_view, 6> Walzen = {
    "",
    "EKMFLGDQVZNTOWYHXUSPAIBRCJ",
    "AJDKSIRUXBLHWTMCQGZNPYFVOE",
    "BDFHJLCPRTXVZNYEIWGAKMUSQO",
    "ESOVPZJAYQUIRHXLNFTGKDCMWB",
    "VZBRGITYUPSDNHLXAWMJQOFECK",
};

// Character n is the notch letter of rotor n.
inline constexpr std::string_view Kerben = "QEVJZ";

inline constexpr std::string_view ReflektorB = "YRUHQSLDPXNGOKMIEBFZCWVJAT";
inline constexpr std::string_view ReflektorC = "FVPJIAOYEDRZXWGCTKUQSBNMHL";

} // namespace dizuvo
