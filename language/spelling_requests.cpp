/*
 * Sets and looks for the pending mark on paragraphs. VisitFlows walks the main flow, then the
 * object list, going down into nested tables, and stops at the first flow for which the visitor
 * answers true. Marking uses a visitor that answers false each time and so reaches all of these
 * flows, while the search answers true at the first marked paragraph. The search for a view leaves
 * the object list out and scans the main flow from the first visible page.
 */
#include "language/spelling_requests.h"

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "tables/model/table.h"
#include "views/cursor/scrolling.h"

namespace {

// A device window shows at most two pages of the main text.
constexpr int kShownPages = 2;

// Calls visit for each flow of the document until it answers true; that flow.
template <typename Visit>
TextFlow* VisitTable(const Table* table, Visit& visit) {
    if (!table) return nullptr;
    for (int32_t i = 0; i < table->cellCount; ++i) {
        // A cell's own flow comes before the table nested in it, and a hit at any depth ends the
        // outer loops too.
        if (table->cells[i].flow && visit(table->cells[i].flow)) return table->cells[i].flow;
        if (TextFlow* found = VisitTable(table->cells[i].nested, visit)) return found;
    }
    return nullptr;
}

template <typename Visit>
TextFlow* VisitFlows(Document* document, Visit visit) {
    if (!document) return nullptr;
    if (document->mainFlow && visit(document->mainFlow)) return document->mainFlow;
    for (int32_t i = 0; i < document->objectCount; ++i) {
        DocObject* object = document->objectList[i];
        if (!object) continue;
        if (object->kind == kObjectTextFrame) {
            // Linked frames share one flow, owned by the first of the chain.
            TextFlow* flow = static_cast<TextFrameObject*>(object)->flow;
            if (flow && flow->owner == object && visit(flow)) return flow;
        } else if (object->kind == kObjectTable) {
            if (TextFlow* found = VisitTable(static_cast<TableObject*>(object)->table, visit)) return found;
        }
    }
    return nullptr;
}

}  // namespace

void MarkDocumentForSpelling(Document* document) {
    VisitFlows(document, [](TextFlow* flow) {
        for (Paragraph* p = flow->firstParagraph; p; p = p->next) p->flags |= kParaSpellingPending;
        return false;
    });
}

TextFlow* FindUncheckedFlow(Document* document, Paragraph** paragraph) {
    *paragraph = nullptr;
    return VisitFlows(document, [paragraph](TextFlow* flow) {
        for (Paragraph* p = flow->firstParagraph; p; p = p->next) {
            if (p->flags & kParaSpellingPending) {
                *paragraph = p;
                return true;
            }
        }
        return false;
    });
}

TextFlow* FindUncheckedInView(DocumentView* view, Paragraph** paragraph) {
    *paragraph = nullptr;
    Document* document = view->document;
    TextFlow* flow = document ? document->mainFlow : nullptr;
    if (!flow || !document->pages || flow->pageCount == 0 || !flow->pageRecords) return nullptr;
    const int first = FirstVisiblePage(view);
    const int last = first + kShownPages - 1;
    // The paragraph at the page's first position may have begun on an earlier page; it is tested
    // all the same.
    for (Paragraph* p = flow->pageRecords[first].firstPosition.paragraph; p; p = p->next) {
        // With page 3 first, last is 4, and a paragraph whose first line is on page 5 ends the
        // scan. A paragraph without lines has no page to compare, so it is passed over here and
        // its mark still counts.
        if (p->lineCount > 0 && LinePage(p->lines[0]) > last) break;
        if (p->flags & kParaSpellingPending) {
            *paragraph = p;
            return flow;
        }
    }
    return nullptr;
}
