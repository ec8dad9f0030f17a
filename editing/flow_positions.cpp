// Interim service: positions at the ends of a flow and of a selection, until the editing engine is built.
#include "editing/flow_positions.h"

#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "layout/layout.h"
#include "views/views.h"

namespace {

// A null paragraph is accepted and gives ordinal 0; GetSelectedParagraphs depends on this when the
// selection reaches the last paragraph and there is no next one.
TextPosition At(Paragraph* paragraph, uint16_t offset) {
    TextPosition position{};
    position.paragraph = paragraph;
    position.ordinal = paragraph ? paragraph->ordinal : 0;
    position.offset = offset;
    return position;
}

// True when b does not come before a (same paragraph: by offset; else b
// lies further along the chain).
bool InTextOrder(const TextPosition& a, const TextPosition& b) {
    if (a.paragraph == b.paragraph) return a.offset <= b.offset;
    // Only next links are followed, so an earlier b is recognised by running off the end of the
    // chain. A null b.paragraph also ends in false.
    for (const Paragraph* p = a.paragraph; p; p = p->next) {
        if (p == b.paragraph) return true;
    }
    return false;
}

}  // namespace

int FlowStartPosition(TextFlow* flow, DocumentView*, TextPosition* out) {
    if (!flow->firstParagraph) return kPositionFailed;
    *out = At(flow->firstParagraph, 0);
    return 1;
}

int FlowEndPosition(TextFlow* flow, DocumentView*, TextPosition* out, int) {
    if (!flow->firstParagraph) return kPositionFailed;
    // With paragraphs A, B and C the result is B at B's length. A flow of one paragraph has
    // nothing before it, so that paragraph's own length is used.
    Paragraph* last = GetLastParagraph(flow->firstParagraph);
    // The final paragraph is the flow's closing mark; the text ends before it.
    if (last->previous) last = last->previous;
    *out = At(last, last->length);
    return 1;
}

void OrderedSelection(const DocumentView* view, TextPosition* start, TextPosition* end) {
    const TextPosition& cursor = view->cursor.position;
    // Outside a text selection the anchor is replaced by the cursor, so start and end come out
    // equal.
    const TextPosition& anchor = view->selectionKind == kSelectionText ? view->anchor.position : cursor;
    // With the anchor at 9 and the cursor at 4 of one paragraph this is false, and the range
    // becomes 4 to 9.
    const bool anchorFirst = InTextOrder(anchor, cursor);
    *start = anchorFirst ? anchor : cursor;
    *end = anchorFirst ? cursor : anchor;
}

int GetSelectedParagraphs(DocumentView* view, TextPosition* first, TextPosition* end) {
    TextPosition start, stop;
    OrderedSelection(view, &start, &stop);
    // On 0 neither output is written. Offsets play no part below: a selection that stops at offset
    // 0 of a paragraph still includes that paragraph.
    if (!start.paragraph || !stop.paragraph) return 0;
    *first = At(start.paragraph, 0);
    *end = At(stop.paragraph->next, 0);
    return 1;
}

int ReflowStartPosition(TextFlow*, DocumentView* view, TextPosition* out, int paragraphMode) {
    Paragraph* paragraph = view->cursor.position.paragraph;
    if (!paragraph) return 0;
    // Without laid-out rows the paragraph's start is the earliest row start.
    if (paragraphMode && paragraph->previous) paragraph = paragraph->previous;
    *out = At(paragraph, 0);
    return 1;
}

int IsParagraphStartPosition(const TextPosition* position) {
    const Paragraph* paragraph = position->paragraph;
    uint16_t offset = 0;
    // The walk goes by whole units and tests the first byte of each, so it stops at the first unit
    // that is not an attribute code. Offset 0 succeeds at once, and an offset past the text is cut
    // to its length.
    while (offset < position->offset && offset < paragraph->length) {
        const uint8_t byte = static_cast<uint8_t>(paragraph->text[offset]);
        if (byte != kCodeAttribute) return 0;
        offset = NextUnitOffset(paragraph->text, paragraph->length, offset);
    }
    return 1;
}

int CharFormatAtOffset(Document* document, const Paragraph* paragraph, uint16_t offset) {
    const int paraFormat = ValidParaFormat(document, paragraph->paraFormat) ? paragraph->paraFormat : 0;
    const int base = BaseCharFormatOf(document, -1, paraFormat);
    CharFormat running = document->charFormats.records[base];
    int applied = 0;
    uint16_t at = 0;
    // Codes that begin before this limit are replayed; one that begins exactly at the offset is
    // not, so the result is the format in front of it.
    const uint16_t stop = offset < paragraph->length ? offset : paragraph->length;
    while (at < stop) {
        char* code = paragraph->text + at;
        const size_t step = InlineUnitLength(code, paragraph->length - at);
        // A code cut short by the end of the text has another unit length and is stepped over
        // without being applied.
        if (step == kAttributeCodeLength && static_cast<uint8_t>(code[0]) == kCodeAttribute) {
            ApplyAttributeCode(document, paragraph, code, &running);
            applied = 1;
        }
        at = NextUnitOffset(paragraph->text, paragraph->length, at);
    }
    // Without a code the base index is the answer, and nothing has to be interned.
    if (!applied) return base;
    running.mixed = 0;
    return InternCharFormat(document, &running, base);
}

void SkipCodesForward(TextPosition* position) {
    const Paragraph* paragraph = position->paragraph;
    if (!paragraph) return;
    while (position->offset < paragraph->length) {
        const char* unit = paragraph->text + position->offset;
        const size_t step = InlineUnitLength(unit, paragraph->length - position->offset);
        const auto first = static_cast<uint8_t>(unit[0]);
        // The length checks also guarantee progress, since a unit of length 0 ends the loop. Other
        // kinds of field stop it as text does. Only the offset moves; the format cached in the
        // position is left as it was.
        const bool code = (first == kCodeAttribute && step == kAttributeCodeLength) ||
                          (first == kCodeField && step > 0 && FieldKind(unit) == kFieldSpellingMark);
        if (!code) return;
        position->offset = static_cast<uint16_t>(position->offset + step);
    }
}
