#include "language/spelling_requests.h"

#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "tables/table.h"

namespace {

void MarkFlow(TextFlow* flow) {
    if (!flow) return;
    for (Paragraph* p = flow->firstParagraph; p; p = p->next) p->flags |= kParaSpellingPending;
}

void MarkTable(const Table* table) {
    if (!table) return;
    for (int32_t i = 0; i < table->cellCount; ++i) {
        MarkFlow(table->cells[i].flow);
        MarkTable(table->cells[i].nested);
    }
}

}  // namespace

void MarkDocumentForSpelling(Document* document) {
    if (!document) return;
    MarkFlow(document->mainFlow);
    for (int32_t i = 0; i < document->objectCount; ++i) {
        DocObject* object = document->objectList[i];
        if (!object) continue;
        if (object->kind == kObjectTextFrame) {
            // Linked frames share one flow, owned by the first of the chain.
            TextFlow* flow = static_cast<TextFrameObject*>(object)->flow;
            if (flow && flow->owner == object) MarkFlow(flow);
        } else if (object->kind == kObjectTable) {
            MarkTable(static_cast<TableObject*>(object)->table);
        }
    }
}
