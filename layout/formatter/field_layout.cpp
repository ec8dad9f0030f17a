/*
 * Sends a field code to the function for its kind and hands back a pointer to the result, or to
 * the end of the code for kinds that show nothing. For database fields of a document with
 * replacement on, the result then takes the field's place in the paragraph. That can shorten the
 * text or remove the paragraph altogether, so callers must expect a null return. BeginFieldPass
 * starts a pass by counting it and clearing the live numbering.
 */
#include "layout/formatter/field_layout.h"

#include <cstring>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "fields/fields.h"
#include "layout/formatter/formatter_state.h"

namespace {

constexpr int kResultOffset = 8;

uint32_t fieldPass;

char* AfterCode(char* code) { return code + FieldDataLength(code) + kFieldOverhead; }

// Nothing in the text would show: only attribute codes, tabs, line breaks and blanks.
bool ShowsNothing(const Paragraph* p) {
    // Walks by whole units, so the bytes inside an attribute code are not taken for characters. An
    // empty text, or one that begins with a zero byte, counts as showing nothing.
    for (uint16_t at = 0; at < p->length && p->text[at];) {
        const auto c = static_cast<uint8_t>(p->text[at]);
        if (c != kCodeAttribute && c != kCharTab && c != kCharLineBreak && c != ' ') return false;
        at = NextUnitOffset(p->text, p->length, at);
    }
    return true;
}

// Takes the paragraph out of its flow; the layout starts again from the
// flow's start, and nothing keeps pointing at the paragraph.
void RemoveParagraph(TextFlow* flow, Paragraph* p) {
    FormatterState& f = formatterState;
    Document* d = flow->document;
    if (p->previous)
        p->previous->next = p->next;
    else
        flow->firstParagraph = p->next;
    // There must be a following paragraph; the caller checks this before the call.
    p->next->previous = p->previous;
    for (int i = 0; i < flow->pageCount; ++i) {
        if (flow->pageRecords[i].firstPosition.paragraph == p) flow->pageRecords[i].firstPosition = TextPosition{};
    }
    flow->restartPosition = TextPosition{};
    flow->layoutExtent = 0;
    for (DocumentView* view = d->firstView; view; view = view->nextOfDocument) {
        // One end in the paragraph is enough to move both to the flow's start; firstParagraph is
        // already updated by the unlinking above.
        if (view->cursor.position.paragraph == p || view->anchor.position.paragraph == p) {
            view->cursor.position = TextPosition{};
            view->cursor.position.paragraph = flow->firstParagraph;
            view->cursor.state = 0;
            view->anchor = view->cursor;
        }
    }
    f.live.position.paragraph = p->previous;
    f.saved.position.paragraph = p->previous;
    f.paragraphRemoved = 1;
    // Freed last, after the links, page records, views and formatter positions have let go of it.
    FreeParagraph(d, p, 0);
}

}  // namespace

void BeginFieldPass(int32_t numberingDepth) {
    ++fieldPass;
    formatterState.live.numbering = NumberingState{};
    formatterState.live.numbering.depth = numberingDepth;
}

uint32_t FieldPassNumber() { return fieldPass; }

char* EvaluateFieldInFlow(TextFlow* flow, Paragraph* paragraph, char* code, int32_t*, int language,
                          uint16_t* lineFlags) {
    switch (FieldKind(code)) {
        case kFieldKindDatabase: {
            char* next = MergeFieldResult(flow, paragraph, code, lineFlags);
            if (!flow->document->fieldReplacement) return next;
            return ReplaceFieldByResult(flow, paragraph, code, lineFlags, next);
        }
        case kFieldKindPageNumber:
            return PageNumberFieldResult(flow, code, lineFlags);
        case kFieldKindDateTime:
            return DateTimeFieldResult(flow, code, lineFlags, language);
        case kFieldKindNumbering:
            return NumberingFieldResult(flow, paragraph, code, lineFlags);
        case kFieldKindFileName:
            return FileNameFieldResult(flow, code, lineFlags);
        case kFieldKindUserData:
            return UserInfoFieldResult(flow, code, lineFlags);
        case kFieldKindSummary:
            return SummaryFieldResult(flow, code, lineFlags);
        case kFieldKindPageCount:
            return PageCountFieldResult(flow, code, lineFlags);
        case kFieldKindFormula:
            return FormulaFieldResult(flow, paragraph, code, lineFlags);
        case kFieldKindRecordInfo:
            return RecordFieldResult(flow, code, lineFlags);
        case kFieldKindNamePart:
            return NamePartFieldResult(flow, code, lineFlags);
        case kFieldFootnote:
            return EvaluateFootnoteField(flow, paragraph, code, lineFlags);
        case kFieldIndexEntry:
            return EvaluateIndexField(flow, code, lineFlags);
        case kFieldKindBookmark:
            return EvaluateBookmarkField(flow, paragraph, code, lineFlags);
        default:
            // The other kinds (misspelling marks among them) show nothing.
            return AfterCode(code);
    }
}

char* ReplaceFieldByResult(TextFlow* flow, Paragraph* p, char* code, uint16_t* lineFlags, char* result) {
    const auto at = static_cast<uint16_t>(code - p->text);
    const uint16_t length = p->length;
    const uint16_t fieldLength = FieldDataLength(code) + kFieldOverhead;
    // Without a result the blanks after the field go too, so "A [field] B" keeps the one blank
    // before the field instead of two.
    uint16_t removedTo = at + fieldLength;
    uint16_t kept = 0;
    const bool produced = result != AfterCode(code);
    if (produced) {
        // The result can fill the data less 4 bytes: 16 of 20. strnlen stops there when no zero
        // ends it earlier.
        const size_t capacity = FieldDataLength(code) - (kResultOffset - 4);
        kept = static_cast<uint16_t>(strnlen(result, capacity));
        std::memmove(p->text + at, result, kept);
    } else {
        code[3] = static_cast<char>(kFieldKindEmptiedDatabase);
        while (removedTo < length && p->text[removedTo] == ' ') ++removedTo;
    }
    *lineFlags &= static_cast<uint16_t>(~(kLineNotText | kLineVariable));
    // Text of 100 bytes, a field of 30 at 10 and a result of 6: the cut is 24, the 60 bytes from
    // 40 move to 16, and the freed bytes 76 to 99 are zeroed.
    const uint16_t cut = removedTo - at - kept;
    std::memmove(p->text + at + kept, p->text + removedTo, length - removedTo);
    std::memset(p->text + length - cut, 0, cut);
    SetParagraphTextLength(p, static_cast<uint16_t>(length - cut));
    // The last paragraph stays even if it shows nothing, since the removal needs a successor.
    if (!produced && p->next && ShowsNothing(p)) {
        RemoveParagraph(flow, p);
        // Null tells the caller that the paragraph and its text are gone.
        return nullptr;
    }
    return p->text + at;
}
