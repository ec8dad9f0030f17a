// Placing objects on pages: the page and section chains they hang in, and
// the program's default frame look. An object's chain is linked through its
// next and previous fields; the head is the front-most object.
#pragma once
#include <cstdint>

#include "document/formats/borders.h"

struct Document;
struct DocObject;
struct GroupObject;
struct TextFrameObject;

// The look new frames take: four borders (top, bottom, left, right) with
// their flag word, and a fill.
struct DefaultFrameLook {
    Border borders[4];
    uint16_t borderFlags;
    Shading shading;
};
DefaultFrameLook* TheDefaultFrameLook();

// Hangs the object into a page's chain after `predecessor` (at the head
// without one): with pageObject (nonzero; negative = the other parity's
// list) the section's page-object list of the page, else the page's own
// chain. Frame flows follow the page's section. 1, 0 when the list cannot be made.
int LinkObjectToPage(Document* document, DocObject* object, DocObject* predecessor, int32_t page, int pageObject);
// Whether the object hangs in its group's member chain (each member's
// previous is the group), and so on no page chain of its own.
bool IsGroupMember(const DocObject* object);
// Inserts the member after the predecessor (NULL: first) of the member chain.
int AddGroupMember(GroupObject* group, DocObject* member, DocObject* predecessor);
// The page index of the object and, for a group, of its members at every depth.
void SetObjectPage(DocObject* object, int32_t page);
// Takes the object out of the chain it hangs in (a page's or a section's).
void UnlinkObjectFromPage(Document* document, DocObject* object);
// Takes an object off its page chain; it stays on the object list. 1.
int DetachObject(Document* document, DocObject* object);
// Hangs a placed object at the head of another page's chain; inline objects
// and group members stay, a page object only takes the new index. The
// object stays in the document's list. 1, 0 when the page does not exist.
int MoveObjectToPage(Document* document, DocObject* object, int32_t page);
// The head of the chain of page objects of the page's section, NULL when the
// section has none.
DocObject* GetSectionPageObjects(Document* document, int32_t page);
// Hangs an object at the end of a page-object list of a section (list 1: the
// list of its even pages; the lists are made when missing); 0 on failure.
int AddSectionPageObject(Document* document, int section, DocObject* object, int list = 0);
// The header (kObjectHeaderFrame) or footer (kObjectFooterFrame) frame in a
// page-object list of a section, NULL when it has none.
TextFrameObject* FindSectionHeaderFooter(Document* document, int section, uint32_t which, int list = 0);
// Schedules a redraw of the object in the document's views (the text around
// it is laid out again by RelayoutAroundObject).
void InvalidateObject(Document* document, DocObject* object);
