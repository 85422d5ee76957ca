#pragma once

#include <CLI/CLI.hpp>

#include <string>

// CLI11's help in German, each line at most 79 columns wide, a blank line after the
// description and none at the end.
class Hilfe : public CLI::Formatter {
public:
    Hilfe();

    std::string make_description(const CLI::App* app) const override;
    std::string make_help(const CLI::App* app, std::string name,
                          CLI::AppFormatMode mode) const override;
};
