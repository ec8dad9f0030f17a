/*
 * Walks text flows depth first and hands each one to the caller's callback. VisitTree visits a
 * flow and then the tables anchored in it, and VisitCell leads from a cell back into VisitTree or
 * VisitTable, so nesting of any depth uses the same path. The Walk record carries the document,
 * the callback and the caller's pointer down through these calls. An answer of 0 is passed up
 * through each level and ends the walk.
 */
#include "fields/index_flows.h"

#include <cstdint>

#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "document/objects/table_cells.h"
#include "document/objects/text_frames.h"

namespace {

struct Walk {
    Document* document;
    IndexFlowVisit visit;
    void* user;
};

int VisitTree(Walk* walk, TextFlow* flow);

int VisitTable(Walk* walk, void* table);

// A cell that holds a nested table is walked as that table and its own flow is not visited. A cell
// with neither answers 1, so the walk goes on.
int VisitCell(TextFlow* flow, void* nested, void* user) {
    auto* walk = static_cast<Walk*>(user);
    if (nested) return VisitTable(walk, nested);
    return flow ? VisitTree(walk, flow) : 1;
}

int VisitTable(Walk* walk, void* table) {
    return table ? ForEachTableCell(table, 0, INT32_MAX, 0, INT32_MAX, VisitCell, walk) : 1;
}

// A table paragraph anchors its table once per row: the table is visited at its first anchor.
int VisitTree(Walk* walk, TextFlow* flow) {
    if (!walk->visit(flow, walk->user)) return 0;
    void* lastTable = nullptr;
    for (Paragraph* p = flow->firstParagraph; p; p = p->next) {
        if (!(p->flags & kParaTable)) continue;
        DocObject* object =
            p->length >= kAnchorCodeLength ? ReadObjectAnchor(walk->document, p->text, p->length) : nullptr;
        void* table = object ? TableOfObject(object) : nullptr;
        // Only the last table is remembered, so this relies on the anchors of one table standing
        // together: anchors A, A, B visit A once and B once.
        if (!table || table == lastTable) continue;
        lastTable = table;
        if (!VisitTable(walk, table)) return 0;
    }
    return 1;
}

int VisitObjects(Walk* walk, DocObject* object) {
    for (; object; object = object->next) {
        if (object->kind == kObjectTextFrame) {
            auto* frame = static_cast<TextFrameObject*>(object);
            // A continued frame shows its chain's one flow.
            if (!frame->previousFrame && frame->flow && !VisitTree(walk, frame->flow)) return 0;
        } else if (object->kind == kObjectTable && !(object->flags & kObjectInline)) {
            // Tables with kObjectInline are left out here; VisitTree reaches tables through the
            // anchors in the text.
            if (!VisitTable(walk, TableOfObject(object))) return 0;
        }
    }
    return 1;
}

}  // namespace

int ForEachIndexFlow(Document* document, int32_t firstPage, IndexFlowVisit visit, void* user) {
    Walk walk = {document, visit, user};
    if (document->mainFlow && !VisitTree(&walk, document->mainFlow)) return 0;
    if (!document->pages || !document->mainFlow) return 1;
    // A negative firstPage starts at page 0. One at or past pageCount visits no page, though the
    // main text has been visited by then.
    for (int32_t page = firstPage < 0 ? 0 : firstPage; page < document->mainFlow->pageCount; ++page)
        if (!VisitObjects(&walk, document->pages[page].objects)) return 0;
    return 1;
}
