/*
 * Builds paragraph chains by hand and gives them the line records a formatter would leave, so that
 * model code can run without a layout. A flow is made first and a view is then bound to it, since
 * positions copy the ordinals that the flow's numbering pass sets.
 */
#include "tests/support/test_flow.h"

#include <cstring>

#include "document/model/layout_records.h"
#include "document/model/paragraph.h"

namespace {
const int16_t kWideGeometry[kFlowGeometryWords] = {0, 0, 9600, 12000, 0, 0, 0, 0};
}  // namespace

TextFlow* MakeTextFlow(Document* document, uint16_t kind, std::initializer_list<std::string> texts, void* owner) {
    TextFlow* flow = CreateTextFlow(document, 0, kWideGeometry, kind, owner, 0);
    if (!flow) return nullptr;
    // The first text fills the paragraph the new flow already has; later ones are linked in before
    // its final paragraph. Texts {"a", "b"} give a, b and the final one, with ordinals 0, 1 and 2.
    Paragraph* at = flow->firstParagraph;
    bool first = true;
    for (const std::string& text : texts) {
        Paragraph* p = at;
        if (!first) {
            p = AllocParagraph(document, 0, 1);
            p->next = at->next;
            p->previous = at;
            at->next->previous = p;
            at->next = p;
        }
        // The length is 16 bits wide, so a text must stay below 65536 bytes. The closing zero is
        // not counted in it.
        SetParagraphTextLength(p, static_cast<uint16_t>(text.size()));
        std::memcpy(p->text, text.data(), text.size());
        p->text[text.size()] = 0;
        at = p;
        first = false;
    }
    uint16_t ordinal = 0;
    for (Paragraph* p = flow->firstParagraph; p; p = p->next) {
        p->ordinal = ordinal++;
        // One line record per paragraph, as a layout without page width gives.
        p->lineCount = 1;
        p->lines[0] = LineRecord{};
        p->lines[0].flags = kLineSegmentStart | kLineRowStart | kLineEndsAtMark | kLineLastRow;
        p->lines[0].textLength = p->length;
    }
    return flow;
}

Paragraph* NthParagraph(TextFlow* flow, int i) {
    // Null when i is past the end of the chain.
    Paragraph* p = flow->firstParagraph;
    while (p && i-- > 0) p = p->next;
    return p;
}

std::string ParagraphText(const Paragraph* paragraph) { return std::string(paragraph->text, paragraph->length); }

DocumentView MakeView(Document* document, TextFlow* flow) {
    DocumentView view{};
    view.document = document;
    view.tool = 1;
    view.currentFlow = flow;
    view.cursor.position = PositionIn(flow->firstParagraph, 0);
    // Anchor and cursor coincide, so the view starts with nothing selected.
    view.anchor.position = view.cursor.position;
    return view;
}

TextPosition PositionIn(Paragraph* paragraph, uint16_t offset) {
    TextPosition position{};
    position.paragraph = paragraph;
    position.ordinal = paragraph->ordinal;
    position.offset = offset;
    return position;
}
