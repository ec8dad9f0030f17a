/*
 * Maps a language byte to its Windows identifier and back, with unproofed text handled apart from
 * the language table.
 */
#include "interchange/rtf_language.h"

#include "language/language.h"

namespace {
// The identifier of text that no language checks.
constexpr int32_t kNoProofingId = 0x0400;
}  // namespace

int32_t RtfLanguageId(uint8_t language) {
    if (language == kNoProofingLanguage) return kNoProofingId;
    return LanguageWindowsId(LanguageByIndex(language));
}

uint8_t RtfLanguageOfId(int32_t id) {
    if (id == kNoProofingId) return kNoProofingLanguage;
    // Checked before the cast to 16 bits: 0x10409 would otherwise wrap to 0x0409 and name a real
    // language.
    if (id <= 0 || id > 0xFFFF) return 0;
    return static_cast<uint8_t>(LanguageOfWindowsId(static_cast<uint16_t>(id)));
}
