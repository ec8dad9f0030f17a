#include "views/cursor_state.h"

#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_position.h"
#include "layout/formatter/layout_records.h"

uint8_t PendingCursorScroll;

int SnapPositionToField(TextPosition* position) {
    const Paragraph* p = position->paragraph;
    if (!p || position->lineIndex >= p->lineCount) return 0;
    const LineRecord& line = p->lines[position->lineIndex];
    if ((line.flags & (kLineNotText | kLineObject)) != kLineNotText) return 0;
    // The field is found by walking whole codes from the paragraph's start,
    // never by scanning for bytes that a damaged field need not have.
    for (uint16_t at = 0; at < p->length; at = NextUnitOffset(p->text, p->length, at)) {
        const size_t length =
            static_cast<uint8_t>(p->text[at]) == kCodeField ? InlineUnitLength(p->text + at, p->length - at) : 0;
        if (length != 0 && line.textOffset >= at && line.textOffset < at + length) {
            position->offset = at;
            return 0;
        }
        if (at > line.textOffset) break;
    }
    return 0;
}
