/*
 * Finds the break for a word by scanning the codes the engine writes for it. InitHyph has to run
 * first, because ExecHyph works with the path and language number it stored. The path, the number
 * and the codes are statics, and a later word overwrites the codes.
 */
#include "hyphenation_exports.h"

#include <cstring>

#include "hyphenation_engine.h"

namespace {

constexpr int kPathSize = 320;
constexpr int kCkLanguageOld = 8;
constexpr int kCkLanguageSwiss = 50;

char dictionaryPath[kPathSize];
int16_t languageNumber;
char codes[kHyphWordLimit + 1];

// Turns an 'h' into '9' in place, so that it passes the digit test below.
bool PermitsBreak(char* code) {
    if (*code == 'h') *code = '9';
    if (*code == 'c') return languageNumber == kCkLanguageOld || languageNumber == kCkLanguageSwiss;
    return *code >= '3' && *code <= '9';
}

}  // namespace

int16_t* InitHyph(void*, void*, const char* path, int language) {
    std::strncpy(dictionaryPath, path ? path : "", kPathSize - 1);
    dictionaryPath[kPathSize - 1] = 0;
    languageNumber = static_cast<int16_t>(language);
    return &languageNumber;
}

int ExecHyph(const char* word, unsigned limit) {
    const size_t n = word ? std::strlen(word) : 0;
    // An empty word has no place to break (and n - 1 would wrap).
    if (n == 0 || n > kHyphWordLimit) return -1;
    const int result = EngineHyphenate(dictionaryPath, word, codes);
    if (result == kEngineNotHyphenable) return -1;
    if (result < kEngineNotHyphenable) return -2;
    // A break after the last character is never offered.
    if (limit >= n - 1) limit = static_cast<unsigned>(n - 1);
    // Break i follows character i, whose code is codes[i - 1].
    for (unsigned i = limit; i > 0; --i)
        if (PermitsBreak(&codes[i - 1])) return static_cast<int>(i);
    return -1;
}

int ExitHyph(int value) { return value; }
