// Tokens of the resource source language (see resources/README.md).
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// A fault in a source, with the place where it was found.
struct SourceError : std::runtime_error {
    SourceError(const std::string& file, int line, const std::string& reason)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + reason) {}
};

struct Token {
    enum Kind { Word, Number, String, Open, Close, End };
    Kind kind = End;
    std::string text;  // a word, or a string already in code page 1252
    int64_t number = 0;
    int line = 0;
};

// Splits a whole source into tokens; throws SourceError on a malformed one.
std::vector<Token> LexSource(const std::string& file, const std::string& text);
