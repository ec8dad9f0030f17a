/*
 * The lookup by format index checks the index first and then leaves the byte to the plain
 * conversion, so both agree on unproofed and unset bytes.
 */
#include "language/char_language.h"

#include "document/formats/char_formats.h"
#include "document/model/document.h"
#include "language/language_table.h"

int LanguageOfFormatByte(int languageByte) {
    if (languageByte == kNoProofingLanguage) return 0;
    if (languageByte == 0) return DefaultLanguageIndex() + 1;
    return languageByte;
}

int GetCharFormatLanguage(const Document* document, int charFormat) {
    if (!ValidCharFormat(document, charFormat)) return DefaultLanguageIndex() + 1;
    return LanguageOfFormatByte(document->charFormats.records[charFormat].language);
}
