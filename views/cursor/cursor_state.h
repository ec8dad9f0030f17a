// The cursor and anchor of a view joined to their geometry in the layout:
// deriving that geometry, the caret drawn from it, and the page under a
// window row or a document row.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct CursorState;
struct Document;
struct DocumentView;
struct TextFlow;
struct TextPosition;

// The caret is this many pixels thick across the text direction.
constexpr int32_t kCaretThickness = 2;

// Derives block, x, line top and height of a state of the flow; its x, or 0
// when the line's font cannot be selected (the state is then unchanged).
int ComputeCursorCoordinates(TextFlow* flow, DocumentView* view, CursorState* state);
// Lays the flow out until the cursor is reached; a cursor in text laid out
// before the view came to it gets its geometry derived. Its state after.
int32_t EnsureCursorGeometry(DocumentView* view);
// The caret in window pixels {left, top, width, height}; 1 when not empty.
int GetCaretRect(DocumentView* view, RECT* out);
// Creates, moves and shows the device caret for the view's cursor, or destroys it.
void PlaceCaret(DocumentView* view);
// Moves a position that lies on the shown result of a field to the field's
// opening code; 0.
int SnapPositionToField(TextPosition* position);
// The page (index into the document's page list) of a window row and of a document row.
int PageAtWindowY(DocumentView* view, int32_t y);
int PageAtDocumentY(const Document* document, int32_t y);
