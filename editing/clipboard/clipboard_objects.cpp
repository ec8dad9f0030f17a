/*
 * Copies objects between documents and carries them to and from the program's clipboard. Copying,
 * cutting and deleting share one routine, which lists the selected objects, copies them, takes
 * them out under an undo record and only then replaces the clipboard's content. An object anchored
 * in the text is cut or deleted as text instead. Pasting picks a page and one common shift, then
 * copies each held object again, so the clipboard keeps its own. CopyObjectBetweenDocuments lies
 * under both directions and leaves adding the copy to the document's list to its callers.
 */
#include "editing/clipboard/clipboard_objects.h"

#include <climits>
#include <cstring>

#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "base/resources/message_reports.h"
#include "base/text/strings.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/model/document_hooks.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_hooks.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/clipboard/clipboard.h"
#include "editing/clipboard/clipboard_text.h"
#include "editing/objects/object_moves.h"
#include "editing/objects/text_frames.h"
#include "editing/text/paragraph_copy.h"
#include "editing/text/paragraph_edits.h"
#include "editing/text/text_units.h"
#include "editing/undo/object_snapshots.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_objects.h"
#include "editing/undo/undo_records.h"
#include "layout/formatter/object_layout.h"
#include "objects/editing/form_field_copies.h"
#include "objects/editing/linked_frames.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/editing/picture_copies.h"
#include "objects/editing/shape_copies.h"
#include "objects/model/form_field_object.h"
#include "objects/model/object_placement.h"
#include "objects/model/shape_objects.h"
#include "pictures/pictures.h"
#include "platform/drawing/drawing_context.h"
#include "platform/windows/program_facts.h"
#include "tables/editing/table_copy.h"
#include "tables/model/table.h"
#include "wince/api/user.h"

// Makes the copy in the target's memory, with the parts its kind needs. Null means either a
// failure or a kind that is not handled here. The copy is not in the target's object list yet:
// CopyObjectArray and PlaceObjectCopy add it, while copies held by the clipboard stay out of the
// list.
DocObject* CopyObjectBetweenDocuments(Document* target, Document* source, DocObject* object, int flag) {
    switch (object->kind) {
        case kObjectCheckBox:
        case kObjectDropDown:
        case kObjectFormField3: {
            auto* copy = static_cast<FormFieldObject*>(CopyObjectRecord(target, object, sizeof(FormFieldObject)));
            if (copy && !CopyFormFieldParts(target, source, copy)) {
                PoolFree(copy);
                return nullptr;
            }
            return copy;
        }
        case kObjectTextFrame:
            return CopyFrameObject(target, source, static_cast<TextFrameObject*>(object), true);
        case kObjectTable:
            return CopyTableObject(target, source, static_cast<TableObject*>(object), flag);
        case kObjectLine:
            return CopyShapeObject(source, target, object, sizeof(LineObject));
        case kObjectRectangle:
        case kObjectEllipse:
            return CopyShapeObject(source, target, object, sizeof(ShapeObject));
        case kObjectGroup:
            return CopyGroupObject(target, source, object, flag);
        case kObjectOle:
            return CopyOleObject(target, source, object);
        case kObjectPicture: {
            const auto* picture = static_cast<PictureObject*>(object);
            auto* copy = static_cast<PictureObject*>(CopyObjectRecord(target, picture, sizeof(PictureObject)));
            if (!copy) return nullptr;
            // The copy shares a temporary picture file with its own use of it.
            CopyPictureRef(&picture->picture, &copy->picture);
            // Data inside the source's file must not follow that file into
            // another document: it is saved over or closed independently.
            if (target != source && (copy->flags & kPictureEmbedded) && copy->picture.embeddedOffset) {
                char file[kPicturePathSize];
                // The path is copied to a local buffer, which CopyPictureToTemp is given and
                // SetPictureFile then takes as the picture's new file.
                StrCopy(file, copy->picture.path);
                const int error = CopyPictureToTemp(file, copy->picture.embeddedOffset, copy->picture.embeddedLength);
                if (error) {
                    ReportError(GetActiveWindow(), error);
                    // Gives back the use of the file that CopyPictureRef took above, before the
                    // record holding it is freed.
                    ReleasePictureFile(&copy->picture);
                    PoolFree(copy);
                    return nullptr;
                }
                // The temporary file holds this picture alone, so the offset becomes 0, and the
                // length of the old embedded stretch is cleared with it.
                SetPictureFile(&copy->picture, file, 0, 1);
                copy->picture.embeddedLength = 0;
            }
            // Colours are translated from the source's to the target's, since the copied record
            // still carries the source's values.
            MapShadingColors(source, target, &copy->shading);
            MapFourBorderColors(source, target, copy->borders);
            LinkPictureObject(target, copy);
            return copy;
        }
        case kObjectRule:
            return CopyRuleObject(source, target, object);
        default:
            return nullptr;
    }
}

// Either every object is copied and added to the target's list, or nothing remains. A count of 0
// gives null just like a failure, and DetachInternalClipboard treats it as one.
DocObject** CopyObjectArray(Document* target, Document* source, DocObject** objects, int32_t count) {
    if (count <= 0) return nullptr;
    auto** copies = static_cast<DocObject**>(PoolAllocPointers(target->textPool, static_cast<uint32_t>(count)));
    if (!copies) return nullptr;
    ParagraphCopyState* copyState = TheParagraphCopyState();
    const int32_t addBefore = copyState->addObjects;
    // Set for the length of the loop; both ways out put the earlier value back, as this state is
    // shared with the other copying code.
    copyState->addObjects = 1;
    for (int32_t i = 0; i < count; ++i) {
        copies[i] = CopyObjectBetweenDocuments(target, source, objects[i], 1);
        if (!copies[i] || !AddObject(target, copies[i], kAddObjectNormal)) {
            if (copies[i]) DestroyObject(target, copies[i]);
            copies[i] = nullptr;
            copyState->addObjects = addBefore;
            // The failed copy is already gone, so only the entries before i are destroyed, along
            // with the array. A failure at i = 2 frees copies 0 and 1.
            FreeObjectArray(target, copies, i);
            return nullptr;
        }
    }
    copyState->addObjects = addBefore;
    return copies;
}

namespace {

// Room around an object that leaves the text to stand free.
constexpr int16_t kFreeObjectMargin = 120;

// Expects a box that starts inside out, with 32767 for left and top and -32767 for right and
// bottom, so the first object sets all four edges. An object at x 100 with width 50 then gives
// left 100 and right 150.
void GrowBox(int32_t box[4], const DocObject* object) {
    if (object->x < box[0]) box[0] = object->x;
    if (object->y < box[1]) box[1] = object->y;
    if (object->x + object->width > box[2]) box[2] = object->x + object->width;
    if (object->y + object->height > box[3]) box[3] = object->y + object->height;
}

// A missing page table or a page out of range counts as top 0.
int32_t PageTop(const Document* document, int32_t page) {
    return document->pages && page >= 0 && page < document->mainFlow->pageCount ? document->pages[page].pageTop : 0;
}

// Moves d so that the span low..high stays within min..max: the far edge first.
int32_t KeepWithin(int32_t d, int32_t low, int32_t high, int32_t min, int32_t max) {
    // With span 100..400, d 500 and range 0..800, the far edge would reach 900, so d becomes 400.
    // The near edge is checked last and wins: a span wider than the range starts at min and sticks
    // out past max.
    if (high + d > max) d = max - high;
    if (low + d < min) d = min - low;
    return d;
}

void CountViewSelection(DocumentView* view) {
    view->selectedObjectCount = CountSelectedObjects(view);
    // A count of 0 leaves the kind of selection as it was.
    if (view->selectedObjectCount > 0) view->selectionKind = kSelectionObjects;
}

}  // namespace

// The copy stays in the same document and outside its object list. It loses the inline flag,
// because it no longer stands in any text, and keeps the page number, which PlaceObjectCopy later
// compares with the page pasted to. The box grows by the original's position.
DocObject* CopyObjectForClipboard(Document* document, DocObject* object, int32_t box[4]) {
    DocObject* copy = CopyObjectBetweenDocuments(document, document, object, 1);
    if (!copy) return nullptr;
    copy->flags &= ~kObjectInline;
    copy->page = object->page;
    GrowBox(box, object);
    return copy;
}

namespace {

// Only these kinds can stand in the text as an anchor.
bool CanBeInline(const DocObject* object) {
    switch (object->kind) {
        case kObjectTextFrame:
        case kObjectPicture:
        case kObjectOle:
        case kObjectRule:
        case kObjectCheckBox:
        case kObjectDropDown:
            return true;
        default:
            return false;
    }
}

// Takes the object off its page and out of the document's list: the caller
// keeps it. A linked frame leaves its chain first; NULL when it cannot.
DocObject* TakeObject(Document* document, DocumentView* view, DocObject* object) {
    // This is the one step that can fail, and it comes first, so a null result leaves the object
    // on its page and in the list.
    if (IsLinkedFrame(object) && !UnlinkFrameFromChain(view, static_cast<TextFrameObject*>(object))) return nullptr;
    if (view->currentObject == object) view->currentObject = nullptr;
    // The area is marked for redrawing while the object is still on its page.
    InvalidateObject(document, object);
    DetachObject(document, object);
    RemoveObject(document, object);
    object->selected = 0;
    if (view->selectedObjectCount > 0) --view->selectedObjectCount;
    return object;
}

// After a removal the caret goes to the main text at the page shown.
void LeaveRemovedObjects(Document* document, DocumentView* view) {
    TextFlow* main = document->mainFlow;
    AttachViewToFlow(main, view);
    TextPosition at{};
    // There is no early exit, so the last matching record wins. With records for pages 0, 1 and 3
    // and page 2 shown, the caret goes to the start of page 1's text.
    for (int32_t i = 0; main->pageRecords && i < main->pageCount; ++i) {
        const PageRecord& block = main->pageRecords[i];
        if (block.firstPosition.paragraph && block.pageIndex >= 0 && block.pageIndex <= view->currentPage)
            at = block.firstPosition;
    }
    // No page record fitted, for instance because the flow has none yet; the start of the text
    // serves instead.
    if (!at.paragraph) {
        at.paragraph = main->firstParagraph;
        at.ordinal = at.paragraph->ordinal;
    }
    SetViewSelection(main, view, &at, &at);
    view->selectionKind = kSelectionCaret;
}

}  // namespace

// Turns the object into a text selection covering its anchor code and hands that to the text
// commands. Returns 0 before changing the view when the kind cannot be inline, or when the object
// has no paragraph or no anchor code in it.
int CutOrDeleteInlineObject(DocumentView* view, DocObject* object, int32_t undoType) {
    if (!CanBeInline(object)) return 0;
    TextFlow* flow = object->anchorFlow ? object->anchorFlow : view->document->mainFlow;
    Paragraph* paragraph = object->anchorParagraph;
    if (!paragraph) return 0;
    // The object's anchor code, selected as text.
    TextPosition start{};
    // Steps by whole units, so a byte inside a longer code is not mistaken for an anchor. The
    // object read from the anchor is compared too, since a paragraph can hold several.
    for (uint16_t at = 0; at < paragraph->length; at = NextUnitOffset(paragraph->text, paragraph->length, at)) {
        if (static_cast<uint8_t>(paragraph->text[at]) != kCodeAnchor ||
            ReadObjectAnchor(view->document, paragraph->text + at, paragraph->length - at) != object)
            continue;
        start.paragraph = paragraph;
        start.ordinal = paragraph->ordinal;
        start.offset = at;
        break;
    }
    if (!start.paragraph) return 0;
    TextPosition end = start;
    end.offset = NextUnitOffset(paragraph->text, paragraph->length, start.offset);
    AttachViewToFlow(flow, view);
    SetViewSelection(flow, view, &end, &start);
    // The object selection is dropped so that the text command below works on the selected anchor
    // alone.
    SelectObjectInView(view, nullptr, 0);
    view->selectedObjectCount = 0;
    if (undoType == kUndoTypeDeleteObjects) return DeleteForward(flow, view, nullptr);
    return CopyOrCutText(TheProgramFacts()->frameWindow, flow, view, 1);
}

// Mode 0 copies, 1 cuts and 2 deletes. Copies are made for modes 0 and 1, an undo record for 1 and
// 2. The earlier clipboard content is replaced only after everything else has succeeded, so a
// failed command leaves it in place.
int CopyCutOrDeleteObjects(Document* document, DocumentView* view, int mode, int32_t undoType) {
    const int32_t n = CountSelectedObjects(view);
    DocObject* current = view->currentObject;
    if (n == 0 && !(current && (current->flags & kObjectInline))) return 0;
    // One more entry than needed keeps the size above zero when only an inline object is current
    // and n is 0.
    auto** chosen = static_cast<DocObject**>(MemAlloc(static_cast<uint32_t>(n + 1) * sizeof(DocObject*)));
    if (!chosen) return 0;
    ListSelectedObjects(view, chosen, n);
    ParagraphCopyState* copyState = TheParagraphCopyState();
    bool refused = false;
    for (int32_t i = 0; i < n; ++i) {
        // Embedded objects of other programs do not go to the clipboard (the
        // command says so); objects of kind 9 are never taken this way.
        if (chosen[i]->kind == kObjectOle && copyState->skippedEmbedded) {
            copyState->skippedEmbedded = 2;
            refused = true;
        }
        if (chosen[i]->kind == kObjectRule) refused = true;
    }
    if (refused) {
        MemFree(chosen);
        return 0;
    }
    if (mode != 0 && current && (current->flags & kObjectInline)) {
        MemFree(chosen);
        // Where the text may not be edited, a delete ends here and a cut is reduced to a copy. The
        // list was freed for the inline route, so it is built again below.
        if (IsEditRefused(current->anchorFlow ? current->anchorFlow : document->mainFlow, view)) {
            if (mode == 2) return 0;
            mode = 0;
        } else {
            return CutOrDeleteInlineObject(view, current, undoType);
        }
        chosen = static_cast<DocObject**>(MemAlloc(static_cast<uint32_t>(n + 1) * sizeof(DocObject*)));
        if (!chosen) return 0;
        ListSelectedObjects(view, chosen, n);
    }
    UndoRecord* record = nullptr;
    if (mode != 0) {
        // The undo record comes before the first removal; without one nothing is taken out.
        record = SaveRemovedObjectsUndo(view, n);
        if (!record) {
            MemFree(chosen);
            return 0;
        }
    } else {
        UndoCheckpoint(0);
    }
    int32_t box[4] = {32767, 32767, -32767, -32767};
    DocObject** copies =
        mode != 2 ? static_cast<DocObject**>(PoolAllocPointers(document->textPool, static_cast<uint32_t>(n))) : nullptr;
    // The links of all chosen frames are noted before any frame is taken, because taking one out
    // of its chain changes the links of its neighbours.
    if (record)
        for (int32_t i = 0; i < n; ++i) RecordRemovedFrameLinks(view, record, i, chosen[i]);
    int32_t taken = 0, copied = 0;
    for (int32_t i = 0; i < n && (mode == 2 || copies); ++i) {
        DocObject* object = chosen[i];
        if (mode != 2) {
            // The copy is made while the object is still in place. After a cut the clipboard
            // therefore holds copies, and the undo record the originals, so undoing the cut does
            // not disturb the clipboard.
            copies[copied] = CopyObjectForClipboard(document, object, box);
            if (!copies[copied]) break;
            ++copied;
        }
        if (mode != 0) {
            // Recorded before TakeObject, which removes the object from its page and clears its
            // selection mark.
            RecordRemovedObject(record, taken, object);
            if (!TakeObject(document, view, object)) {
                // The object stayed in the document, so its fresh copy is dropped and the loop
                // ends. If the third of three cannot be taken, copied goes back from 3 to 2, taken
                // is 2, and those two are still cut.
                if (mode == 1) DestroyObject(document, copies[--copied]);
                break;
            }
            ++taken;
        }
    }
    MemFree(chosen);
    // Counts only the objects really taken; an entry written for one that could not be removed
    // falls outside it.
    if (record) static_cast<RemovedObjectsRecord*>(record)->count = taken;
    if ((mode == 0 ? copied : taken) == 0) {
        if (copies) FreeObjectArray(document, copies, copied);
        if (record) FreeUndoRecord(undoType, record);
        return 0;
    }
    if (mode != 0) {
        LeaveRemovedObjects(document, view);
        if (!CommitUndo(undoType, record, 1)) {
            // Without its undo step the removal does not happen.
            if (copies) FreeObjectArray(document, copies, copied);
            PutBackRemovedObjects(view, record);
            return 0;
        }
    }
    if (mode == 2) return 1;
    ClearInternalClipboard();
    InternalClipboard* held = TheInternalClipboard();
    held->kind = copied == 1 ? kClipboardObject : kClipboardObjects;
    held->data = copied == 1 ? copies[0] : static_cast<void*>(copies);
    // Frees only the array of pointers: the single object is now held directly in data.
    if (copied == 1) PoolFree(copies);
    held->count = copied;
    held->source = document;
    std::memcpy(held->box, box, sizeof box);
    // With box left 1500 and scrollX 1000 the offset is 500. With box top 300, page top 16000 and
    // scrollY 15800 it is 500 as well. PasteObjects uses these to put the objects at the same
    // place in the window.
    held->boxOffset[0] = box[0] - view->scrollX;
    held->boxOffset[1] = box[1] + PageTop(document, view->currentPage) - view->scrollY;
    // Comes last because the picture to announce is read from the record just filled in. Several
    // objects announce nothing but the marker.
    AnnounceClipboardFormats(copied == 1 ? kFormatDib : 0, 0);
    return 1;
}

// Looks for the page number inside the records, as a record's place in the array need not equal
// its page. Null when the main flow has no text block on that page.
const PageRecord* PageTextBlock(const Document* document, int32_t page) {
    const TextFlow* flow = document->mainFlow;
    for (int i = 0; flow && flow->pageRecords && i < flow->pageCount; ++i)
        if (flow->pageRecords[i].pageIndex == page) return &flow->pageRecords[i];
    return nullptr;
}

// The last page whose top lies at or above the given height in the view. With tops 0, 16000 and
// 32000, scrollY 15000 and y 2000 make 17000, which is page 1. A height above the first page gives
// page 0.
int32_t PageAtViewY(DocumentView* view, int32_t y) {
    const Document* document = view->document;
    int32_t page = 0;
    for (int32_t i = 0; document->pages && i < document->mainFlow->pageCount; ++i)
        if (document->pages[i].pageTop <= y + view->scrollY) page = i;
    return page;
}

// With copy set, object is the clipboard's own and a new copy of it is placed; otherwise the
// object itself is placed and must already be in the document's list. On failure only a copy made
// here is destroyed, and a passed object remains the caller's to deal with.
int PlaceObjectCopy(Document* document, DocumentView* view, DocObject* object, int32_t page, int32_t dx, int32_t dy,
                    int extend, int copy, int pageObject) {
    if (copy) {
        const InternalClipboard* held = TheInternalClipboard();
        const int32_t copiedFrom = object->page;
        object = CopyObjectBetweenDocuments(document, held->source, object, 1);
        if (!object) return 0;
        if (!AddObject(document, object, kAddObjectRenumber)) {
            DestroyObject(document, object);
            return 0;
        }
        // A copy on the page of its original would hide it.
        if (document == held->source && page == copiedFrom) {
            dx += kPastedCopyShift;
            dy += kPastedCopyShift;
        }
    }
    // A group's members move with it.
    ShiftObject(object, dx, dy);
    // The object starts without neighbours; LinkObjectToPage gives it its place among the page's
    // objects.
    object->next = object->previous = nullptr;
    if (!LinkObjectToPage(document, object, nullptr, page, pageObject && (object->flags & kObjectPageObject))) {
        if (copy) DestroyObject(document, object);
        return 0;
    }
    object->page = page;
    FormatObject(view, object, true);
    object->selected = 0;
    // The object's mark is cleared first, and the selecting is left to this call. With extend 0
    // the earlier selection is replaced.
    SelectObjectInView(view, object, extend);
    InvalidateObject(document, object);
    return 1;
}

int PlaceObjectCopies(Document* document, DocumentView* view, DocObject** objects, int32_t count, int32_t page,
                      int32_t dx, int32_t dy, int copy, int pageObject) {
    // Runs from the last object to the first. With three objects the order is 2, 1, 0 and extend
    // is 0, 1, 1, so the first one placed replaces the old selection and the others join it.
    for (int32_t i = count - 1; i >= 0; --i) {
        if (!PlaceObjectCopy(document, view, objects[i], page, dx, dy, i != count - 1, copy, pageObject)) return 0;
    }
    CountViewSelection(view);
    return 1;
}

// A page of 0 or more keeps the objects at their copied coordinates on that page. A negative page
// asks for a place in sight, worked out from the offsets stored when copying. All objects share
// one shift, so their arrangement is kept.
int PasteObjects(Document* document, DocumentView* view, int32_t page) {
    const InternalClipboard* held = TheInternalClipboard();
    if (held->kind != kClipboardObject && held->kind != kClipboardObjects) return 0;
    int32_t dx = 0, dy = 0;
    if (page < 0) {
        // A view without a window shows everything.
        int32_t width = INT32_MAX, height = INT32_MAX;
        RECT client{};
        if (view->window && GetClientRect(view->window, &client) && AcquireViewContext(view)) {
            width = DeviceLengthToLogicalX(view->context, client.right - client.left);
            height = DeviceLengthToLogicalY(view->context, client.bottom - client.top);
            ReleaseViewContext(view);
        }
        // An offset outside the window falls back to its top or left edge, so a copy made in a
        // larger or differently placed view still lands in sight.
        int32_t y0 = held->boxOffset[1];
        if (y0 < 0 || y0 > height) y0 = 0;
        int32_t x0 = held->boxOffset[0];
        if (x0 < 0 || x0 > width) x0 = 0;
        page = PageAtViewY(view, y0);
        // Undoes the sum made when copying: scrollY 15800 + 500 - page top 16000 - box top 300
        // gives 0, so an unscrolled view puts the objects back where they were. PlaceObjectCopy
        // then moves them aside if the originals are on that page.
        dy = view->scrollY + y0 - PageTop(document, page) - held->box[1];
        dx = view->scrollX + x0 - held->box[0];
        if (const PageRecord* block = PageTextBlock(document, page)) {
            // The box as a whole is kept inside the page's text block; without a block the shift
            // stays as computed.
            dy = KeepWithin(dy, held->box[1], held->box[3], block->rect[1], block->rect[3]);
            dx = KeepWithin(dx, held->box[0], held->box[2], block->rect[0], block->rect[2]);
        }
    }
    DocObject* one = static_cast<DocObject*>(held->data);
    // A single object is treated as an array of one, for which count is 1.
    DocObject** objects = held->kind == kClipboardObject ? &one : static_cast<DocObject**>(held->data);
    if (!PlaceObjectCopies(document, view, objects, held->count, page, dx, dy, 1, 0)) return 0;
    // Works because the pasted objects are exactly what is selected now.
    SaveSelectedObjectListUndo(view, kUndoTypePasteObjects);
    return 1;
}

// Pastes the object that stood at the very start of the copied text as a free object at the top
// left of the view, leaving the text itself out.
int PasteLeadingObject(DocumentView* view) {
    const InternalClipboard* held = TheInternalClipboard();
    if (held->kind != kClipboardText || !held->leadingObject) return 0;
    Document* document = view->document;
    DocObject* copy = CopyObjectBetweenDocuments(document, held->source, held->leadingObject, 1);
    if (!copy) return 0;
    if (!AddObject(document, copy, kAddObjectRenumber)) {
        DestroyObject(document, copy);
        return 0;
    }
    const int32_t page = PageAtViewY(view, 0);
    const PageRecord* block = PageTextBlock(document, page);
    const int32_t right = block ? block->rect[2] : 32767;
    const int32_t bottom = block ? block->rect[3] : 32767;
    int32_t x = view->scrollX < 0 ? 0 : view->scrollX;
    // Pulled back so that the object ends at the text block's edge: with right 11000, width 4000
    // and scrollX 8000, x becomes 7000. Without a block the limit is 32767.
    if (x > right - copy->width) x = right - copy->width;
    int32_t y = view->scrollY - PageTop(document, page);
    if (y < 0) y = 0;
    if (y > bottom - copy->height) y = bottom - copy->height;
    // A free object: no longer in the text, with room around it.
    copy->flags &= ~(kObjectInline | kObjectWrapMask);
    copy->flags |= kWrapAround;
    copy->x = x - kFreeObjectMargin;
    copy->y = y - kFreeObjectMargin;
    copy->width += 12;
    copy->height += 10;
    if (copy->kind == kObjectPicture) {
        for (int16_t& inset : static_cast<PictureObject*>(copy)->insets) inset = kFreeObjectMargin;
    } else if (copy->kind == kObjectTextFrame) {
        for (int16_t& margin : static_cast<TextFrameObject*>(copy)->margins) margin = kFreeObjectMargin;
    }
    // The copy flag is 0 because the object was copied and added to the list above. For the same
    // reason a failure has to destroy it here.
    if (!PlaceObjectCopy(document, view, copy, page, 0, 0, 0, 0, 0)) {
        DestroyObject(document, copy);
        return 0;
    }
    CountViewSelection(view);
    return 1;
}

// Takes a single held object only; an array of objects is refused. Page -1 lets PasteObjects
// choose the page in sight.
int PasteOneObject(Document* document, DocumentView* view) {
    const InternalClipboard* held = TheInternalClipboard();
    if (held->kind != kClipboardObject) return 0;
    // Tables and form fields go into the text at the cursor, which is not
    // built yet; any other object is placed as a free object in sight
    // rather than left on no page.
    const uint8_t kind = static_cast<const DocObject*>(held->data)->kind;
    if (kind == kObjectTable || kind == kObjectRule) return 0;
    return PasteObjects(document, view, -1);
}
