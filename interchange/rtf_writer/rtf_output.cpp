/*
 * Puts RTF syntax into the output stream byte by byte, keeping two facts in the state: the column
 * reached and whether the last word still needs a delimiter. A keyword leaves that delimiter owed,
 * and the next text or brace pays it with a blank or a line end. Opening a group pushes the
 * formats written so far and closing it pops them, so the state matches what a reader holds after
 * the brace. Nonzero means failure throughout, which lets callers chain calls with ||.
 */
#include "interchange/rtf_writer/rtf_output.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/numbers/muldiv.h"
#include "base/resources/message_reports.h"
#include "base/text/format_text.h"
#include "interchange/rtf_words.h"
#include "interchange/rtf_writer/rtf_converter_tags.h"
#include "resources/resource_ids.h"

namespace {

const char kHexDigits[] = "0123456789abcdef";

// Byte 0xE4 goes out as \'e4, four columns wide. The separator flag is left alone, so a caller
// that follows a keyword settles the separator first.
int PutHexEscape(RtfWriteState* state, uint8_t byte) {
    const uint8_t escape[4] = {'\\', '\'', static_cast<uint8_t>(kHexDigits[byte >> 4]),
                               static_cast<uint8_t>(kHexDigits[byte & 15])};
    state->column += 4;
    return PutOutputBytes(&state->output, escape, 4);
}

}  // namespace

// 1200 units and 1440 twips both make an inch, so 100 units give 120 twips.
int32_t TwipsOfUnits(int32_t units) { return MulDivRound(units, 1440, 1200); }
// A size of 200 units is a sixth of an inch: 24 half-points, or 12 points.
int32_t HalfPointsOfSize(int32_t size) { return MulDivRound(size, 144, 1200); }

// Backslashes and braces pass through unescaped, because the syntax itself is written here too;
// text has to be escaped by the caller.
int PutRtfByte(RtfWriteState* state, uint8_t byte) {
    if (byte == '\n') {
        state->column = 0;
        return PutOutputBytes(&state->output, "\r\n", 2);
    }
    if (byte > 0x7F) return PutHexEscape(state, byte);
    state->column++;
    return PutOutputByte(&state->output, byte);
}

int WriteRtfLineEnd(RtfWriteState* state) {
    state->separatorNotNeeded = 1;
    return PutRtfByte(state, '\n');
}

int BreakRtfLineIfLong(RtfWriteState* state) { return state->column > kRtfLineWidth ? WriteRtfLineEnd(state) : 0; }

// The flag is raised before writing, so one keyword gets one delimiter. A line end ends a control
// word as well as a blank does, so long lines break here without adding to the text.
int WriteRtfSeparator(RtfWriteState* state) {
    if (state->separatorNotNeeded) return 0;
    state->separatorNotNeeded = 1;
    if (state->column > kRtfLineWidth) return PutRtfByte(state, '\n');
    return PutRtfByte(state, ' ');
}

int PutRtfChar(RtfWriteState* state, uint8_t byte, bool separate) {
    if (separate && WriteRtfSeparator(state)) return 1;
    state->separatorNotNeeded = 1;
    return PutRtfByte(state, byte);
}

// The text must hold no line feed: it would go out unconverted and leave the column count running
// on.
int WriteRtfRaw(RtfWriteState* state, const char* text) {
    uint32_t length = static_cast<uint32_t>(std::strlen(text));
    state->column += static_cast<int32_t>(length);
    return PutOutputBytes(&state->output, text, length);
}

// The separator is written even for a length of zero.
int WriteRtfTextItemN(RtfWriteState* state, const char* text, uint32_t length) {
    if (WriteRtfSeparator(state)) return 1;
    for (uint32_t i = 0; i < length; ++i) {
        auto byte = static_cast<uint8_t>(text[i]);
        int failed;
        if (byte == '\\' || byte == '{' || byte == '}')
            failed = PutRtfByte(state, '\\') || PutRtfByte(state, byte);
        else if (byte < 0x20 || byte > 0x7F || byte == ';')
            failed = PutHexEscape(state, byte);
        else
            failed = PutRtfByte(state, byte);
        if (failed) return 1;
    }
    return 0;
}

int WriteRtfTextItem(RtfWriteState* state, const char* text) {
    return WriteRtfTextItemN(state, text, static_cast<uint32_t>(std::strlen(text)));
}

// The backslash needs no separator, since it ends the word before it.
int RtfWriteKeyword(RtfWriteState* state, int word, bool hasParameter, int32_t parameter) {
    const char* spelling = word >= 0 && word < state->wordCount ? state->words[word] : nullptr;
    if (!spelling || !spelling[0]) return 1;  // a word list without the word cannot be written
    const int32_t length = static_cast<int32_t>(std::strlen(spelling));
    // Parameter digits are not counted. A four-letter word at column 215 comes to 220 and stays on
    // the line; at column 216 it comes to 221 and a line end follows, which also serves as its
    // delimiter.
    const bool breakAfter = state->column + length + 1 > kRtfLineWidth;
    if (PutRtfByte(state, '\\') || WriteRtfRaw(state, spelling)) return 1;
    if (hasParameter) {
        char digits[16];
        FormatText(digits, sizeof digits, "%d", parameter);
        if (WriteRtfRaw(state, digits)) return 1;
    }
    if (breakAfter) return WriteRtfLineEnd(state);
    state->separatorNotNeeded = 0;
    return 0;
}

int OpenRtfGroup(RtfWriteState* state) {
    if (PutRtfChar(state, '{', true)) return 1;
    if (IsEmergencyReserveUsed()) {
        ReportError(nullptr, kTextNotEnoughMemory);
        return 1;
    }
    if (state->groupCount == state->groupCapacity) {
        int32_t capacity = state->groupCapacity ? state->groupCapacity * 2 : 16;
        // The old pointer stays in the state until the new block is known to exist, so a failed
        // growth loses no entries. Capacity runs 16, 32, 64 and so on.
        void* grown = MemRealloc(state->groups, static_cast<uint32_t>(capacity) * sizeof(RtfGroupEntry));
        if (!grown) return 1;
        state->groups = static_cast<RtfGroupEntry*>(grown);
        state->groupCapacity = capacity;
    }
    state->groups[state->groupCount++] = {state->currentParaFormat, state->currentCharFormat,
                                          state->currentColumnLayout, state->currentSection, state->tableDepthWritten};
    return 0;
}

// The pending character format is not among the restored values; a caller that needs it back saves
// it itself.
int CloseRtfGroup(RtfWriteState* state) {
    // A hyperlink field whose text this group ends is closed first.
    if (CloseRtfHyperlinkFieldHere(state)) return 1;
    if (PutRtfChar(state, '}', true)) return 1;
    if (state->groupCount == 0) return 1;
    const RtfGroupEntry& entry = state->groups[--state->groupCount];
    state->currentParaFormat = entry.paraFormat;
    state->currentCharFormat = entry.charFormat;
    state->currentColumnLayout = entry.columnLayout;
    state->currentSection = entry.section;
    // Readers end the table words a group gives with it, as they do its paragraph's format.
    state->tableDepthWritten = entry.tableDepthWritten;
    return 0;
}

int OpenRtfDestination(RtfWriteState* state, int word) {
    return OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfIgnorable) || RtfWriteKeyword(state, word);
}
