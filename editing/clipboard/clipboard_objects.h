// Objects through the program's clipboard: copies of objects for another
// document (or the same one), the selected objects copied to the clipboard,
// and the clipboard's objects placed on a page as fresh copies.
#pragma once
#include <cstdint>

#include "editing/text/object_copies.h"

struct Document;
struct DocObject;
struct DocumentView;
struct PageRecord;

// Pasted copies that land on the page of the object they were copied from,
// in the same document, move this far right and down.
constexpr int32_t kPastedCopyShift = 600;

// The view's selected objects copied to the clipboard (mode 0), cut (1: taken
// off into an undo step of the type, copies on the clipboard) or deleted (2).
// Embedded objects of other programs (counted for the command's message)
// refuse a copy or cut, objects of kind 9 any of them. A cut or delete of an
// inline object works on its anchor as text. 1 or 0.
int CopyCutOrDeleteObjects(Document* document, DocumentView* view, int mode, int32_t undoType);
// The anchor of an inline object selected and deleted (type 24) or cut as text; 1 or 0.
int CutOrDeleteInlineObject(DocumentView* view, DocObject* object, int32_t undoType);
// The unplaced copy of an object (not inline, on the page of the original),
// with the box grown to hold the object. NULL when it cannot be copied.
DocObject* CopyObjectForClipboard(Document* document, DocObject* object, int32_t box[4]);
// Places the object (copy 1: a fresh copy of the clipboard's object) on the
// page, shifted by (dx, dy), laid out and selected (extend: added to the
// selection). 1 or 0.
int PlaceObjectCopy(Document* document, DocumentView* view, DocObject* object, int32_t page, int32_t dx, int32_t dy,
                    int extend, int copy, int pageObject);
// Places count objects, the last first, so that all end up selected. 1 or 0.
int PlaceObjectCopies(Document* document, DocumentView* view, DocObject** objects, int32_t count, int32_t page,
                      int32_t dx, int32_t dy, int copy, int pageObject);
// The clipboard's objects as fresh copies on the page (-1: where the window
// shows the place they were copied from, kept inside the page). 1 or 0.
int PasteObjects(Document* document, DocumentView* view, int32_t page);
// The object at the start of the clipboard's text, as a free object at the
// window's top left. 1 or 0.
int PasteLeadingObject(DocumentView* view);
// The clipboard's one object pasted with a text tool. 1 or 0.
int PasteOneObject(Document* document, DocumentView* view);
// The last page whose top is at or above the window row y (document units); 0 when none.
int32_t PageAtViewY(DocumentView* view, int32_t y);
// The main text's layout block of the page, NULL when it has none.
const PageRecord* PageTextBlock(const Document* document, int32_t page);
