// Language table files ("language.inf") for tests: records with a display
// name and the file names of their dictionaries.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct LanguageImage {
    std::string displayName;
    std::string spelling;     // spelling dictionary file
    std::string hyphenation;  // hyphenation dictionary file
    std::string thesaurus;
    uint16_t windowsId = 0;
};

inline std::string LanguageTableImage(const std::vector<LanguageImage>& languages) {
    auto put16 = [](std::string& s, size_t at, uint16_t v) {
        s[at] = static_cast<char>(v);
        s[at + 1] = static_cast<char>(v >> 8);
    };
    auto text = [](std::string& s, size_t at, const std::string& value) { s.replace(at, value.size(), value); };
    std::string file(16 + 100 * 88, '\0');
    put16(file, 0, 0x564D);
    put16(file, 2, 0xFF00);
    put16(file, 6, 21);
    put16(file, 12, static_cast<uint16_t>(languages.size()));
    put16(file, 14, 0xFFFF);
    for (const LanguageImage& language : languages) {
        std::string record(950, '\0');
        put16(record, 40, language.windowsId);
        text(record, 44, language.displayName);
        text(record, 84, language.spelling);
        text(record, 130, language.hyphenation);
        text(record, 190, language.thesaurus);
        file += record;
    }
    return file;
}
