#pragma once

#include <CLI/CLI.hpp>

#include <string_view>

// Exit statuses that mean the same in every command-line program of Dizuvo.
constexpr int Erfolg = 0;
constexpr int Dateiproblem = 1;
constexpr int FalscherAufruf = 2;

// A wrong call on standard error: the message, the line on what is allowed when given, and
// where help is. Gives FalscherAufruf.
int AufruffehlerMelden(std::string_view programm, std::string_view text,
                       std::string_view erlaubt = {});

// CLI11 words its errors in English; the usual ones get a German sentence.
int ParserfehlerMelden(std::string_view programm, const CLI::ParseError& e);
