// Control words by name: one hash table over the whole control-word list,
// the sorted words and those the writer adds after the two texts alike, so
// that every word the writer writes is read back.
#include "base/text/strings.h"
#include "interchange/rtf_reader/rtf_reader_state.h"

namespace {

// The letters of a word ignoring case; the list's words are letters (and "*").
uint32_t WordHash(const char* word) {
    uint32_t hash = 2166136261u;
    for (; *word; ++word) hash = (hash ^ static_cast<uint8_t>(*word | 0x20)) * 16777619u;
    return hash;
}

bool IsWordEntry(int index) { return index != kRtfHeadingNamePattern && index != kRtfContentsLevelSwitch; }

}  // namespace

void RtfBuildWordIndex(RtfReaderState* state) {
    for (uint16_t& slot : state->wordSlots) slot = 0;
    for (int i = 0; i < state->wordCount && i < kRtfWordSlots / 2; ++i) {
        if (!IsWordEntry(i)) continue;
        uint32_t at = WordHash(state->wordList[i]) & (kRtfWordSlots - 1);
        while (state->wordSlots[at]) at = (at + 1) & (kRtfWordSlots - 1);
        state->wordSlots[at] = static_cast<uint16_t>(i + 1);
    }
}

int RtfFindControlWord(const RtfReaderState* state, const char* word) {
    for (uint32_t at = WordHash(word) & (kRtfWordSlots - 1);; at = (at + 1) & (kRtfWordSlots - 1)) {
        const int entry = state->wordSlots[at];
        if (entry == 0) return -1;
        if (StrCmpNoCase(word, state->wordList[entry - 1]) == 0) return entry - 1;
    }
}
