// The language of a piece of text, from the language byte of its character
// format.
#pragma once
#include <cstdint>

struct Document;

// 18 (not proofed) gives 0, 0 gives the default language's number (default
// table index + 1), any other value itself.
int LanguageOfFormatByte(int languageByte);
// LanguageOfFormatByte of a CharFormat of the document; an index outside
// the pool gives the default language's number.
int GetCharFormatLanguage(const Document* document, int charFormat);
