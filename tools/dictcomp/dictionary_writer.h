// Writes main spelling dictionaries (".dcn") from a list of words.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct DictionaryStats {
    size_t words = 0;    // words the dictionary holds
    size_t stems = 0;    // stored stems; the other words are stems with a suffix
    size_t dropped = 0;  // words that cannot be stored (too long, or of a rare character)
    size_t blocks = 0;
};

// The file's bytes for the words (8-bit texts in the system code page, in any
// order, duplicates allowed).
std::vector<uint8_t> WriteSpellingDictionary(std::vector<std::string> words, DictionaryStats* stats);
