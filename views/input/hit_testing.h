// Which text flow of a page lies under a point (frames and tables placed on
// the page, note frames, the page objects of its section, the main text) and
// placing the cursor there; conversions between window points and blocks.
#pragma once
#include <cstdint>

struct DocObject;
struct Document;
struct DocumentView;
struct PageObjectList;
struct TextFlow;
struct TextPosition;

// PlaceCursorAtPoint search flags
constexpr int kHitMainText = 0x01;
constexpr int kHitPageObjects = 0x02;
constexpr int kHitFrames = 0x04;
constexpr int kHitNotes = 0x08;
constexpr int kHitAskStandardView = 0x10;
constexpr int kHitNearestFrame = 0x8000;

// The search flags of a pen press in the document's view mode.
int ClickFlagsOfViewMode(const Document* document);

// Points are in the coordinates of the main text on `page`. 1 when a flow was
// found and the cursor (or *out) placed there, else 0.
int PlaceCursorAtPoint(Document* document, DocumentView* view, int32_t x, int32_t y, int page, int flags,
                       TextPosition* out);
int PlaceCursorAtWindowPoint(Document* document, DocumentView* view, int32_t x, int32_t y, int flags);
// The flow under a page point; the point and page become that flow's block coordinates and block.
TextFlow* FlowAtPagePoint(DocumentView* view, int32_t* x, int32_t* y, int* page);
// The index of the flow's block under a window point (0 when none).
int FlowBlockAtPoint(TextFlow* flow, DocumentView* view, int32_t x, int32_t y);
int IsObjectAtPoint(DocumentView* view, int32_t x, int32_t y, int page);
// A point of a page in the coordinates of the block that holds the rows of
// the view's current table, and that block's index; 0 outside a table.
int TableHolderPointOfPagePoint(DocumentView* view, int32_t* x, int32_t* y, int page, int* block);
// The same, but a point on the rest of a split row comes back on that row in
// its own block.
int TablePointOfPagePoint(DocumentView* view, int32_t* x, int32_t* y, int page, int* block);
// 1 when the point lies inside the view's current table cell (the cell the
// cursor stands in), found by descending into nested tables.
int PointInCurrentCell(DocumentView* view, int32_t x, int32_t y, int page);
// The text frame or table of a page chain under the point; with nearest the
// vertically nearest one when none contains it.
DocObject* FindFrameAtPoint(Document* document, DocumentView* view, PageObjectList* list, int32_t x, int32_t y,
                            int nearest);
TextFlow* FlowOfFrameAtPoint(Document* document, DocumentView* view, PageObjectList* list, int* page, int row,
                             int32_t x, int32_t y, DocObject** object, int nearest);
TextFlow* NoteFlowAtPoint(Document* document, DocumentView* view, PageObjectList* entry, int page, int32_t x, int32_t y,
                          DocObject** object);
