#include "fields/index_deletions.h"

#include <cstring>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "fields/field_ownership.h"
#include "fields/index_entries.h"
#include "fields/index_flows.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/object_layout.h"

namespace {

struct Removal {
    Document* document;
    int removed;
};

void MoveBack(TextPosition& position, const Paragraph* p, uint16_t at, uint16_t length) {
    if (position.paragraph != p || position.offset <= at) return;
    position.offset = static_cast<uint16_t>(position.offset >= at + length ? position.offset - length : at);
}

int RemoveFromFlow(TextFlow* flow, void* user) {
    auto* removal = static_cast<Removal*>(user);
    Document* document = removal->document;
    bool changed = false;
    for (Paragraph* p = flow->firstParagraph; p; p = p->next) {
        for (uint16_t at = 0; at < p->length;) {
            char* unit = p->text + at;
            const auto step = static_cast<uint16_t>(InlineUnitLength(unit, p->length - at));
            if (step == 0 || static_cast<uint8_t>(*unit) != kCodeField || FieldKind(unit) != kFieldIndexEntry ||
                !ReleaseIndexEntryOfField(document, FieldData(unit), 1)) {
                at = NextUnitOffset(p->text, p->length, at);
                continue;
            }
            std::memmove(unit, unit + step, static_cast<size_t>(p->length - at - step) + 1);
            for (DocumentView* view = document->firstView; view; view = view->nextOfDocument) {
                MoveBack(view->cursor.position, p, at, step);
                MoveBack(view->anchor.position, p, at, step);
            }
            SetParagraphTextLength(p, static_cast<uint16_t>(p->length - step));
            p->flags |= kChangeMarksText;
            ++removal->removed;
            changed = true;
        }
    }
    if (changed) InvalidateFlowLayout(flow, nullptr, kInvalidatePosition | kInvalidateNoReuse);
    return 1;
}

}  // namespace

int RemoveDeletedIndexFields(Document* document, DocumentView*) {
    Removal removal = {document, 0};
    ForEachIndexFlow(document, 0, RemoveFromFlow, &removal);
    return removal.removed;
}

int DeleteIndexEntries(Document* document, DocumentView* view, const uint8_t* deleted, IndexTableCopy* saved) {
    if (!SaveIndexTableCopy(document, saved)) return 0;
    int any = 0;
    for (int32_t i = 0; i < document->indexEntries.count; ++i) {
        IndexEntry* entry = document->indexEntries.records[i];
        if (!deleted[i] || !IndexEntryInUse(entry)) continue;
        entry->flags |= kIndexEntryDeleted | kIndexEntryFree;
        any = 1;
    }
    if (any && RemoveDeletedIndexFields(document, view) > 0) ReformatDocument(document, view);
    return 1;
}

int RegisterAutomaticIndexEntry(Document* document, const char* text, IndexTableCopy* saved) {
    if (!SaveIndexTableCopy(document, saved)) return 0;
    int subEntry = 0;
    return AddIndexReference(document, kFreeSubEntry, kIndexEntryAutomatic, text, &subEntry) >= 0;
}
