// Writes thesaurus-format files (".thn"): headwords with meaning records of
// a class byte and a comma-separated text.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ThesaurusMeaning {
    uint8_t wordClass;
    std::string text;  // 8-bit, the system code page
};

struct ThesaurusEntry {
    std::string headword;
    std::vector<ThesaurusMeaning> meanings;
};

// The file's bytes; the entries in any order. Entries whose headword or
// text does not fit the format are left out.
std::vector<uint8_t> WriteThesaurusFile(std::vector<ThesaurusEntry> entries);
// The order of headwords in the file: by their lower-case forms, then by bytes.
bool ThesaurusOrder(const std::string& a, const std::string& b);
