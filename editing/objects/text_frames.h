// Text frames made, copied and reshaped.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;
struct TextFrameObject;

// A text frame on the rectangle (left, top, right, bottom of its text area)
// with its own flow, laid out, linked to the page when page >= 0 (a page
// object of the other parity's list with otherParity) and entered in the
// object list; distances (or none) are added to the border widths. NULL when
// out of memory or too narrow for the paragraph format.
TextFrameObject* CreateFrameObject(Document* document, DocumentView* view, const int16_t rectangle[4],
                                   const int16_t distances[4], int32_t page, uint32_t flags, bool otherParity,
                                   int16_t paraFormat);
// A frame that fits its width and height to its text, for anchoring in text;
// not linked to a page. NULL on failure.
TextFrameObject* CreateInlineFrameObject(Document* document, DocumentView* view, const int16_t rectangle[4],
                                         int32_t page, uint32_t flags, int16_t paraFormat);
// A copy of the frame for the target document, not yet placed on a page:
// the first frame of a chain brings its whole text, a continuation frame an
// empty flow of its own. Colours are mapped to the target. NULL on failure.
TextFrameObject* CopyFrameObject(Document* target, Document* source, TextFrameObject* frame, bool withText);
// The rectangle and the four insets of the text area that holds the view's
// cursor; with useMaximum a fitted frame reports the room it may grow to.
void GetFlowTextRect(DocumentView* view, int16_t geometry[8], bool useMaximum);
