/*
 * Copies a page's guide lists, with or without the document's grid settings, before a change and
 * swaps the copies in when the step is taken. Saving and restoring both find the lists through
 * GuideHolder, from the page number and section flag kept in the record, not from a stored
 * pointer. Lists change owner by swapping pointers, so after a step the record owns what the
 * document used before.
 */
#include "editing/undo/undo_guides.h"

#include <cstring>

#include "base/memory/pool.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "editing/undo/undo_history.h"
#include "wince/api/user.h"

namespace {

// The page's own entry, or its section's list; NULL when there is none.
PageObjectList* GuideHolder(Document* document, int32_t page, int32_t perSection) {
    const TextFlow* main = document->mainFlow;
    // Pages count from 0: with a pageCount of 3, pages 0 to 2 pass. Saving takes a NULL result as
    // empty lists, while restoring gives up before it changes anything.
    if (page < 0 || !main || page >= main->pageCount) return nullptr;
    if (perSection) return GetSectionPageObjectList(document, page, 0);
    return document->pages ? &document->pages[page] : nullptr;
}

template <typename T>
void Exchange(T& a, T& b) {
    T kept = a;
    a = b;
    b = kept;
}

GridSettings DocumentGrid(const Document* document) {
    const DocumentFileSettings& s = document->fileSettings;
    // The values must follow the order of GridSettings' fields; snapToMargins fills snapToGuides.
    return {s.gridX, s.gridY, s.snapToGrid, s.snapOptions, s.snapDistance, s.snapToMargins};
}

void SetDocumentGrid(Document* document, const GridSettings& grid) {
    DocumentFileSettings& s = document->fileSettings;
    s.gridX = grid.spacingX;
    s.gridY = grid.spacingY;
    s.snapToGrid = static_cast<uint8_t>(grid.snapToGrid);
    s.snapOptions = static_cast<uint8_t>(grid.options);
    s.snapDistance = grid.tolerance;
    s.snapToMargins = static_cast<uint8_t>(grid.snapToGuides);
}

void Repaint(DocumentView* view) {
    if (view->window) InvalidateRect(view->window, nullptr, FALSE);
}

}  // namespace

UndoRecord* SaveObjectChainUndo(DocumentView* view, int32_t page, int32_t horizontal, int32_t perSection,
                                int32_t type) {
    Document* document = view->document;
    const PageObjectList* holder = GuideHolder(document, page, perSection);
    auto* record = static_cast<GuideLinesRecord*>(AllocUndoRecord(view, sizeof(GuideLinesRecord)));
    if (!record) return nullptr;
    record->page = page;
    record->horizontal = horizontal;
    record->perSection = perSection;
    const int16_t* list = holder ? (horizontal ? holder->horizontalGuides : holder->verticalGuides) : nullptr;
    record->list = CopyGuideList(document, list);
    // CopyGuideList gives a list even for an absent one, so NULL here can only mean that memory
    // ran out.
    if (!record->list || !CommitUndo(type, record, 1)) {
        FreeUndoRecord(type, record);
        return nullptr;
    }
    return record;
}

UndoRecord* SaveGridUndo(DocumentView* view, int32_t page, int32_t perSection) {
    Document* document = view->document;
    const PageObjectList* holder = GuideHolder(document, page, perSection);
    auto* record = static_cast<GridRecord*>(AllocUndoRecord(view, sizeof(GridRecord)));
    if (!record) return nullptr;
    record->page = page;
    record->perSection = perSection;
    record->horizontalGuides = CopyGuideList(document, holder ? holder->horizontalGuides : nullptr);
    record->verticalGuides = CopyGuideList(document, holder ? holder->verticalGuides : nullptr);
    record->settings = DocumentGrid(document);
    if (!record->horizontalGuides || !record->verticalGuides || !CommitUndo(kUndoTypeGrid, record, 1)) {
        FreeUndoRecord(kUndoTypeGrid, record);
        return nullptr;
    }
    return record;
}

int RestoreGuideLines(DocumentView* view, UndoRecord* undo, int32_t type) {
    auto* record = static_cast<GuideLinesRecord*>(undo);
    PageObjectList* holder = GuideHolder(record->document, record->page, record->perSection);
    if (!holder) return 0;
    // A reference to the document's own pointer, so that the exchange changes the page and not a
    // local copy.
    int16_t*& list = record->horizontal ? holder->horizontalGuides : holder->verticalGuides;
    Exchange(list, record->list);
    // With newEdit at 0 a redo keeps the redo steps after it. CommitUndo also forces 0 while
    // PerformUndoEntry runs, which covers the 1 passed for the grid.
    if (!CommitUndo(UndoPartnerType(type), record, 0)) {
        Exchange(list, record->list);
        return 0;
    }
    Repaint(view);
    return 1;
}

int RestoreGridRecord(DocumentView* view, UndoRecord* undo, int32_t type) {
    auto* record = static_cast<GridRecord*>(undo);
    Document* document = record->document;
    PageObjectList* holder = GuideHolder(document, record->page, record->perSection);
    if (!holder) return 0;
    const GridSettings current = DocumentGrid(document);
    Exchange(holder->horizontalGuides, record->horizontalGuides);
    Exchange(holder->verticalGuides, record->verticalGuides);
    SetDocumentGrid(document, record->settings);
    record->settings = current;
    if (!CommitUndo(UndoPartnerType(type), record, 1)) {
        Exchange(holder->horizontalGuides, record->horizontalGuides);
        Exchange(holder->verticalGuides, record->verticalGuides);
        // The record's settings are read back from the document before the old ones return. With a
        // spacing of 10 in the document and 20 in the record, the swap leaves 20 and 10, and these
        // two lines make it 10 and 20 again.
        record->settings = DocumentGrid(document);
        SetDocumentGrid(document, current);
        return 0;
    }
    Repaint(view);
    return 1;
}

void FreeGuideLinesRecord(GuideLinesRecord* record) { FreeGuideList(record->list); }

void FreeGridRecord(GridRecord* record) {
    FreeGuideList(record->horizontalGuides);
    FreeGuideList(record->verticalGuides);
}

int16_t* CopyGuideList(Document* document, const int16_t* list) {
    const int32_t count = list ? list[0] : 0;
    // The count itself takes one value: a list of 2 positions needs 3 values, 6 bytes, and an
    // absent list 2 bytes.
    const uint32_t size = static_cast<uint32_t>(count + 1) * sizeof(int16_t);
    auto* copy = static_cast<int16_t*>(DocumentAlloc(document, size));
    if (!copy) return nullptr;
    if (list)
        std::memcpy(copy, list, size);
    else
        copy[0] = 0;
    return copy;
}

// Takes the pointer by reference so that the owner's field is cleared; a second call then does
// nothing.
void FreeGuideList(int16_t*& list) {
    if (list) PoolFree(list);
    list = nullptr;
}
