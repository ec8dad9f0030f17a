// Reading the column layout of a selection and applying a layout request to
// the whole text, the text from the cursor on, the selected text or the
// region at the cursor.
#include "editing/formatting/column_apply.h"

#include "document/formats/column_layout.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/selection_range.h"
#include "document/model/text_flow.h"
#include "editing/editing.h"
#include "layout/layout.h"

namespace {

enum ColumnAction { kWholeText, kFromHere, kSelectedText, kThisRegion };

// By selection code (0-4) and the chosen entry of its apply-to list (0, 1, other).
constexpr ColumnAction kActions[5][3] = {
    {kWholeText, kFromHere, kFromHere},    {kSelectedText, kWholeText, kWholeText},
    {kThisRegion, kFromHere, kWholeText},  {kSelectedText, kThisRegion, kWholeText},
    {kThisRegion, kWholeText, kWholeText},
};
constexpr int kOutsideMainText = 5;
constexpr uint32_t kInvalidateRegion = 0x4001;

bool OpensRegion(const TextFlow* flow, const Paragraph* paragraph) {
    return (paragraph->flags & (kParaColumnRegion | kParaSectionStart)) || paragraph == flow->firstParagraph;
}

bool OnlyFirstLayout(const Document* document) {
    for (int i = 1; i < document->columnLayouts.count; ++i) {
        if (!(document->columnLayouts.records[i].flags & kColumnLayoutFree)) return false;
    }
    return true;
}

// Nothing but attribute codes stands before the position in its paragraph.
bool AtParagraphStart(const TextPosition& position) {
    const Paragraph* p = position.paragraph;
    for (uint16_t at = 0; at < position.offset && at < p->length; at = NextUnitOffset(p->text, p->length, at)) {
        if (static_cast<uint8_t>(p->text[at]) != kCodeAttribute) return false;
    }
    return true;
}

TextPosition StartOf(Paragraph* paragraph) {
    TextPosition position{};
    position.paragraph = paragraph;
    position.ordinal = paragraph->ordinal;
    return position;
}

// Makes the paragraph open a region of its own, on layout 0 until the
// request is merged in. A paragraph that opens one already keeps its record.
void OpenRegionForNow(Paragraph* paragraph) {
    if (paragraph->flags & (kParaColumnRegion | kParaSectionStart)) return;
    paragraph->flags |= kParaColumnRegion;
    paragraph->columnLayout = 0;
}

// Splits at the position unless it stands at its paragraph's start; the
// paragraph that begins at the position, or NULL when the split failed.
Paragraph* ParagraphStartingAt(TextFlow* flow, const TextPosition& position) {
    if (AtParagraphStart(position)) return position.paragraph;
    TextPosition split = position;
    if (!SplitParagraph(flow, &split, 0)) return nullptr;
    return position.paragraph->next;
}

// The text after the selection keeps the columns it had: the paragraph that
// follows the selection opens a region with a copy of that layout.
int KeepLayoutAfter(Document* document, Paragraph* after) {
    if (!after || (after->flags & (kParaColumnRegion | kParaSectionStart))) return 1;
    const ColumnLayout inForce = document->columnLayouts.records[RegionStartParagraph(after)->columnLayout];
    const int index = AddColumnLayout(document, &inForce);
    if (index < 0) return 0;
    after->flags |= kParaColumnRegion;
    after->columnLayout = static_cast<uint16_t>(index);
    return 1;
}

// Merges the request into every region that opens in first..last; a region
// equal to the one before it in the range joins it.
int MergeIntoRegions(Document* document, TextFlow* flow, Paragraph* first, Paragraph* last,
                     const ColumnLayout* request) {
    int previous = -1;
    ColumnLayout previousLayout{};
    for (Paragraph* p = first; p; p = p->next) {
        if (OpensRegion(flow, p)) {
            const int h = p->columnLayout;
            ColumnLayout merged = document->columnLayouts.records[h];
            MergeColumnLayout(request, &merged);
            // A section start owns its layout whatever it holds, so only a
            // plain region joins the one before it.
            const bool joins = previous >= 0 && !(p->flags & kParaSectionStart) && p != flow->firstParagraph &&
                               ColumnLayoutsEqual(&merged, &previousLayout);
            if (joins) {
                p->flags &= ~kParaColumnRegion;
                p->columnLayout = static_cast<uint16_t>(previous);
                ReleaseColumnLayout(document, h);
            } else {
                if (h != 0) {
                    document->columnLayouts.records[h] = merged;
                } else {
                    const int added = AddColumnLayout(document, &merged);
                    if (added < 0) return 0;
                    p->columnLayout = static_cast<uint16_t>(added);
                }
                previous = p->columnLayout;
                previousLayout = merged;
            }
        } else if (previous >= 0) {
            p->columnLayout = static_cast<uint16_t>(previous);
        }
        if (p == last) break;
    }
    return 1;
}

}  // namespace

int ReadSelectionColumnLayout(DocumentView* view, ColumnLayout* layout) {
    TextPosition first, end;
    if (!GetSelectedParagraphs(view, &first, &end)) return -1;
    const Document* document = view->document;
    const Paragraph* region = RegionStartParagraph(first.paragraph);
    *layout = document->columnLayouts.records[region->columnLayout];
    int regions = 1;
    int differed = 0;
    for (const Paragraph* p = first.paragraph->next; p && p != end.paragraph; p = p->next) {
        if (!(p->flags & (kParaColumnRegion | kParaSectionStart))) continue;
        differed |= MarkColumnLayoutDifferences(&document->columnLayouts.records[p->columnLayout], layout);
        ++regions;
    }
    int code;
    if (view->selectionKind == kSelectionText) {
        code = regions == 1 ? (OnlyFirstLayout(document) ? 1 : 3) : (differed ? 4 : 3);
    } else {
        code = OnlyFirstLayout(document) ? 0 : 2;
    }
    if ((view->currentFlow->flags & kFlowKindMask) != kFlowMain) code += kOutsideMainText;
    return code;
}

int ApplyColumnLayout(DocumentView* view, const ColumnLayout* layout, int code, int choice) {
    if (code >= kOutsideMainText) code -= kOutsideMainText;
    if (code < 0 || code > 4 || choice < 0) return 0;
    const ColumnAction action = kActions[code][choice < 2 ? choice : 2];
    Document* document = view->document;
    TextFlow* flow = view->currentFlow;
    Paragraph* first = nullptr;
    Paragraph* last = nullptr;
    TextPosition restart{};
    bool restarts = false;

    switch (action) {
        case kWholeText:
            first = flow->firstParagraph;
            last = GetLastParagraph(first);
            restarts = true;
            break;
        case kFromHere: {
            restarts = ReflowStartPosition(flow, view, &restart, 0) != 0;
            first = last = ParagraphStartingAt(flow, view->cursor.position);
            if (!first) return 0;
            view->cursor.position = StartOf(first);
            view->anchor.position = view->cursor.position;
            view->selectionKind = kSelectionCaret;
            if (!SaveParagraphRangeUndo(view, first, last)) return 0;
            OpenRegionForNow(first);
            break;
        }
        case kSelectedText: {
            TextPosition start, stop;
            GetSelectionRange(view, &start, &stop);
            if (!start.paragraph || !stop.paragraph) return 0;
            // The end is split first, so that the start's offset stays valid.
            Paragraph* after;
            if (stop.paragraph != start.paragraph && AtParagraphStart(stop)) {
                after = stop.paragraph;
                last = stop.paragraph->previous;
            } else if (stop.offset >= stop.paragraph->length) {
                after = stop.paragraph->next;
                last = stop.paragraph;
            } else {
                Paragraph* head = stop.paragraph;
                if (!SplitParagraph(flow, &stop, 0)) return 0;
                after = head->next;
                last = head;
            }
            first = ParagraphStartingAt(flow, start);
            if (!first) return 0;
            if (last == start.paragraph && first != start.paragraph) last = first;
            if (!SaveParagraphRangeUndo(view, first, last)) return 0;
            if (!KeepLayoutAfter(document, after)) return 0;
            OpenRegionForNow(first);
            view->anchor.position = StartOf(first);
            view->cursor.position = StartOf(last);
            view->cursor.position.offset = last->length;
            view->selectionKind = kSelectionText;
            // The regions change from the selection's first paragraph on.
            restart = StartOf(first);
            restarts = true;
            break;
        }
        case kThisRegion: {
            TextPosition selected, end;
            if (!GetSelectedParagraphs(view, &selected, &end)) return 0;
            first = RegionStartParagraph(selected.paragraph);
            last = end.paragraph ? end.paragraph->previous : GetLastParagraph(first);
            restart = StartOf(first);
            restarts = true;
            break;
        }
    }
    if (action == kWholeText || action == kThisRegion) {
        if (!SaveParagraphRangeUndo(view, first, last)) return 0;
    }
    if (!MergeIntoRegions(document, flow, first, last, layout)) return 0;
    if (restarts) InvalidateFlowLayout(flow, action == kWholeText ? nullptr : &restart, kInvalidateRegion);
    MarkDocumentChanged(document);
    return 1;
}
