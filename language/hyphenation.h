// Interim service: no hyphenation dictionaries, until the proofing and language tools are built.
// Words break only at the optional hyphens in the text.
#pragma once
#include <cstdint>

struct Document;

// Letters before the chosen hyphen of the word (at most `limit`); 0 or less
// when the word is not hyphenated.
int Hyphenate(const char* word, int limit, int language);
// The language number of a CharFormat's language byte: 0 gives the default
// language, 18 gives 0, an invalid index the default.
int GetCharFormatLanguage(const Document* document, int charFormat);
