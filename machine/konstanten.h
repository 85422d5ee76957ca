#pragma once

#include <array>
#include <string_view>

namespace dizuvo {

// The letters; a letter's index is its position here, from 0.
inline constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// The digits of the rotor order; a rotor's number is its position here, from 1.
inline constexpr std::string_view Walzenziffern = "12345";

// Rotor wirings, indexed by rotor number 1 to 5; entry 0 is never a rotor. Letter k of a
// wiring is where the contact of letter k leads on the way to the reflector.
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

// The reflectors; letter k is the partner of letter k of the alphabet.
inline constexpr std::string_view ReflektorB = "YRUHQSLDPXNGOKMIEBFZCWVJAT";
inline constexpr std::string_view ReflektorC = "FVPJIAOYEDRZXWGCTKUQSBNMHL";

} // namespace dizuvo
