/*
 * Builds the line records that a paragraph's rows consist of, placing each on the page and column
 * the global formatter state currently holds. A record is appended open and becomes the
 * paragraph's last one; closing works on that last record only, so a record has to be closed
 * before the next is added.
 */
#include "layout/formatter/formatter_state.h"

#include <cstring>

#include "base/memory/pool.h"
#include "document/model/paragraph.h"
#include "layout/formatter/font_cache.h"

FormatterState formatterState = {};

namespace {
constexpr int kSpaceCode = 32;
}

int AddLineRecord(MemoryPool* pool, Paragraph* paragraph, int32_t x, uint16_t textOffset, int16_t charFormat,
                  uint16_t flags) {
    const uint32_t need = (uint32_t{paragraph->lineCount} + 1) * sizeof(LineRecord);
    if (!paragraph->lines || PoolBlockSize(paragraph->lines) < need) {
        if (need > kMaxPoolBlock) return 0;
        auto* grown =
            static_cast<LineRecord*>(paragraph->lines ? PoolRealloc(paragraph->lines, need) : PoolAlloc(pool, need));
        // A refusal leaves the paragraph's array pointer and lineCount as they were, since both
        // change only after the memory is there.
        if (!grown) return 0;
        paragraph->lines = grown;
    }
    LineRecord& line = paragraph->lines[paragraph->lineCount++];
    std::memset(&line, 0, sizeof line);
    line.location = static_cast<uint16_t>((formatterState.pageIndex & kLinePageIndexMask) |
                                          (formatterState.columnIndex << kLineColumnShift));
    line.x = static_cast<int16_t>(x);
    line.textOffset = textOffset;
    line.charFormat = charFormat;
    line.flags = flags;
    line.textLength = kLineOpen;
    return 1;
}

void CloseLineRecord(Paragraph* paragraph, int32_t endX, uint16_t endOffset, uint16_t flags) {
    if (paragraph->lineCount == 0) return;
    LineRecord& line = paragraph->lines[paragraph->lineCount - 1];
    line.width = static_cast<int16_t>(endX - line.x);
    // A record already closed can only get shorter: with textOffset 10 and length 5, closing at 12
    // gives length 2, while closing at 20 keeps 5. The width is set anew each time.
    if (line.textLength == kLineOpen || endOffset < line.textOffset + line.textLength)
        line.textLength = static_cast<uint16_t>(endOffset - line.textOffset);
    line.flags |= flags;
    if (line.textLength == 0 && !(line.flags & kLineEndsAtMark)) paragraph->lineCount--;
}

int32_t MarkWidth(int code) {
    if (!measuringFont.widths) return 0;
    const int i = code - measuringFont.firstCode;
    // A code outside the table takes the width of the space: with firstCode 32 and codeCount 100,
    // code 182 gives index 150 and so widths[0].
    if (i < 0 || i >= measuringFont.codeCount) return measuringFont.widths[kSpaceCode - measuringFont.firstCode];
    return measuringFont.widths[i];
}

void ReleaseFormatterFlow(TextFlow* flow) {
    if (formatterState.flow == flow) formatterState.flow = nullptr;
}
