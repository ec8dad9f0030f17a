// Interim service: splitting a paragraph at a position, until the editing engine is built.
#include "editing/paragraph_split.h"

#include <cstring>

#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "layout/formatter/format_queue.h"

namespace {

constexpr uint32_t kInvalidateParagraph = 0x0001;

// The attribute codes before `end` that reproduce the running format there:
// the last style code (it resets every field) and after it the last code of
// each other kind. Returns the bytes written to out.
uint32_t CarriedCodes(const char* text, uint16_t end, char* out) {
    const char* last[kAttributeKindCount] = {};
    for (uint16_t at = 0; at < end; at = NextUnitOffset(text, end, at)) {
        const char* code = text + at;
        if (static_cast<uint8_t>(code[0]) != kCodeAttribute) continue;
        const uint8_t kind = static_cast<uint8_t>(code[1]);
        if (kind >= kAttributeKindCount) continue;
        if (kind == kKindStyle) std::memset(last, 0, sizeof last);
        last[kind] = code;
    }
    uint32_t written = 0;
    for (const char* code : last) {
        if (!code) continue;
        std::memcpy(out + written, code, kAttributeCodeLength);
        out[written + 4] = out[written + 5] = 0;  // the format cache is the formatter's
        written += kAttributeCodeLength;
    }
    return written;
}

bool OnUnitBoundary(const Paragraph* paragraph, uint16_t offset) {
    uint16_t at = 0;
    while (at < offset) at = NextUnitOffset(paragraph->text, paragraph->length, at);
    return at == offset;
}

}  // namespace

int SplitParagraph(TextFlow* flow, const TextPosition* position, int) {
    Paragraph* paragraph = position->paragraph;
    const uint16_t offset = position->offset;
    if (!paragraph || (paragraph->flags & kParaTable) || offset > paragraph->length) return 0;
    if (!OnUnitBoundary(paragraph, offset)) return 0;

    Document* document = flow->document;
    char codes[kAttributeKindCount * kAttributeCodeLength];
    const uint32_t carried = CarriedCodes(paragraph->text, offset, codes);
    const uint32_t rest = paragraph->length - offset;
    if (carried + rest > kMaxParagraphLength) return 0;
    Paragraph* split = AllocParagraph(document, static_cast<uint16_t>(carried + rest), 1);
    if (!split) return 0;
    std::memcpy(split->text, codes, carried);
    std::memcpy(split->text + carried, paragraph->text + offset, rest);
    split->paraFormat = paragraph->paraFormat;
    split->flags2 = paragraph->flags2;
    split->columnLayout = paragraph->columnLayout;
    split->section = paragraph->section;
    split->ordinal = static_cast<uint16_t>(paragraph->ordinal + 1);
    // Ownership of anchored objects and marked fields moves with the text.
    split->flags |= paragraph->flags & (kParaHasAnchors | kParaHeadingNumbers | kParaHasMarks);
    for (uint16_t at = 0; at < split->length; at = NextUnitOffset(split->text, split->length, at)) {
        if (DocObject* object = ReadObjectAnchor(document, split->text + at, split->length - at))
            object->anchorParagraph = split;
    }

    paragraph->text[offset] = 0;
    SetParagraphTextLength(paragraph, offset);  // shrinking never fails
    split->next = paragraph->next;
    split->previous = paragraph;
    if (paragraph->next) paragraph->next->previous = split;
    paragraph->next = split;

    TextPosition from{};
    from.paragraph = paragraph;
    from.ordinal = paragraph->ordinal;
    InvalidateFlowLayout(flow, &from, kInvalidateParagraph);
    MarkDocumentChanged(document);
    return 1;
}
