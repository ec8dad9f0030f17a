// Interim service: no hyphenation dictionaries, until the proofing and language tools are built.
// Words break only at the optional hyphens in the text.
#include "language/hyphenation.h"

#include "document/formats/char_formats.h"
#include "document/model/document.h"
#include "language/language_table.h"

namespace {
constexpr int kDefaultLanguage = 1;
}  // namespace

int Hyphenate(const char*, int, int) { return 0; }

int GetCharFormatLanguage(const Document* document, int charFormat) {
    if (!ValidCharFormat(document, charFormat)) return kDefaultLanguage;
    const int language = document->charFormats.records[charFormat].language;
    if (language == 0) return kDefaultLanguage;
    return language == kNoProofingLanguage ? 0 : language;
}
