// The three exports of the hyphenation library, as the program binds them by
// name. Words are zero-terminated texts in code page 437.
#pragma once
#include <cstdint>

#define QWK_HYPH_EXPORT extern "C" __attribute__((visibility("default")))

// Keeps the dictionary path and the language number; opens nothing. The
// first two arguments carry nothing. Returns the stored language number.
QWK_HYPH_EXPORT int16_t* InitHyph(void* unused1, void* unused2, const char* dictionaryPath, int language);
// The number of characters before the rightmost permitted break that leaves
// at most `limit` characters before it; -1 when there is none (or the word
// cannot be hyphenated), -2 when the dictionary cannot be used.
QWK_HYPH_EXPORT int ExecHyph(const char* word, unsigned limit);
// Does nothing; called before the library is unloaded.
QWK_HYPH_EXPORT int ExitHyph(int value);

typedef int16_t* (*InitHyphProc)(void*, void*, const char*, int);
typedef int (*ExecHyphProc)(const char*, unsigned);
typedef int (*ExitHyphProc)(int);
