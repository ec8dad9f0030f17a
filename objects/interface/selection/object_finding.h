// Which object lies under the pen: the current object at its handles, the
// inline objects of the main text, the objects of the page, the page objects
// of its section and the page's notes; and the cursor that the object tool
// shows there. Points are page coordinates (1/1200 inch) of `page`.
#pragma once
#include <cstdint>

struct Document;
struct DocObject;
struct DocumentView;
struct TextFlow;

// How far (page units) the nearest object may lie from the pen.
constexpr int32_t kNearObjectReach = 6;

// The object of the page's own chain under the point (not hidden, the
// topmost); a kind whose bit (1 << kind) is in borderOnlyKinds only near its frame.
DocObject* FindPageObjectAt(Document* document, DocumentView* view, int page, int32_t x, int32_t y,
                            uint32_t borderOnlyKinds);
// The same among the page objects of the page's section: none while page
// objects are locked (outside the header view) or on the section's leading
// pages that show no page objects.
DocObject* FindSectionObjectAt(Document* document, DocumentView* view, int page, int32_t x, int32_t y,
                               uint32_t borderOnlyKinds);
// The inline object anchored under the point in the flow, whose page
// transform the view's context holds: pictures, embedded objects and form
// fields wherever the text position says, tables never, the other kinds
// within their box, text frames not for the text tool.
DocObject* FindInlineObjectAt(TextFlow* flow, DocumentView* view, int32_t x, int32_t y);
// The object under the point: the current one at its handles, an inline
// object of the main text, the page's objects, its section's page objects,
// its notes.
DocObject* FindObjectAtPoint(DocumentView* view, int32_t x, int32_t y, int page, uint32_t borderOnlyKinds);
// The same for text frames only (what the link tools point at).
DocObject* FindTextFrameAtPoint(DocumentView* view, int32_t x, int32_t y, int page);
// The object of the page whose rectangle lies within reach of the point, or NULL.
DocObject* FindNearestObject(DocumentView* view, int32_t x, int32_t y, int page, int32_t reach);
// 1 when the point lies on the object's rectangle.
int ObjectContainsPoint(const DocObject* object, int32_t x, int32_t y);
// The cursor of the object tool with no button down: that of the current
// object's part under the point while at most one is selected, the move
// cursor over one of several selected objects, else the arrow. The page
// becomes the drag page.
int CursorAtPoint(DocumentView* view, int32_t x, int32_t y, int page);
