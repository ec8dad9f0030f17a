// Hyphenation through the hyphenation library of the word's language, loaded
// from the program folder on first use; one library is loaded at a time.
#pragma once

#include "wince/api/types.h"

struct LanguageRecord;

// Characters before the break chosen for the word (at most `limit`), or 0 or
// less for no break: -1 for a language outside the table or no permitted
// break, -2 for an engine error, 0 once hyphenation has failed or when the
// library's answer exceeds the limit. The word is in the system code page;
// only its first 79 characters are used.
int Hyphenate(const char* word, int limit, int language);
// Loads and binds the library of a language; 0 on success, 1 on failure
// (hyphenation is then off until the program ends, with message 16324 when
// showMessage is set).
int LoadHyphenator(HINSTANCE instance, const LanguageRecord* record, int showMessage);
// Unloads the loaded library; 0 when unloaded or nothing was loaded, 1 when
// hyphenation has failed (then nothing is done).
int UnloadHyphenator();
// The start of a run: nothing loaded, no language tried, hyphenation on.
void ResetHyphenation();
