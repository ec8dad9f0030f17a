// The hyphenation engine behind the exports: libhyphen with a pattern file.
#pragma once

constexpr int kHyphWordLimit = 255;
constexpr int kEngineNotHyphenable = -1;
constexpr int kEngineNoDictionary = -2;

// Writes one code per character of the word into codes: '5' where a break is
// permitted after that character, '0' elsewhere. Hard hyphens split the word
// into parts hyphenated one by one. Opens the dictionary on its first use
// (again after a failed open, or for another path). 0 when the codes were
// written, kEngineNotHyphenable or kEngineNoDictionary otherwise.
int EngineHyphenate(const char* dictionaryPath, const char* word, char* codes);
