// One view of a document in a document window: its cursor and anchor, its
// selection, tool, zoom and scroll position, the formats in force at the
// cursor and the drawing context it paints and measures through.
#pragma once
#include <cstdint>

#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/text_position.h"
#include "wince/api/types.h"

struct Document;
struct DocObject;
struct DrawingContext;
struct TextFlow;

// CursorState::state
constexpr int32_t kCursorNotLaidOut = 0;
constexpr int32_t kCursorLocated = 1;
constexpr int32_t kCursorGeometryValid = 2;
constexpr int16_t kNoKeptWindowY = 0x7FFF;

struct CursorState {
    int32_t state;  // kCursor*
    TextPosition position;
    int32_t pageRecord;  // the flow's PageRecord holding the position's line
    int16_t x;
    int16_t lineTop;
    int16_t rememberedX;  // kept over vertical moves
    int16_t spare;        // the window row kept over page moves; kNoKeptWindowY
    int16_t lineHeight;
};

// selectionKind
constexpr int32_t kSelectionCaret = 0;
constexpr int32_t kSelectionText = 1;
constexpr int32_t kSelectionCells = 2;
constexpr int32_t kSelectionObjects = 3;

constexpr int32_t kZoomActualSize = 1200;  // 100 %

// DocumentView::tool beyond the text tools.
constexpr int32_t kToolNone = 0;
constexpr int32_t kToolObjects = 6;
constexpr int32_t kToolTextFrame = 7;
constexpr int32_t kToolTable = 8;
constexpr int32_t kToolPicture = 9;
constexpr int32_t kToolZoomRectangle = 10;
constexpr int32_t kToolLine = 12;
constexpr int32_t kToolRectangle = 13;
constexpr int32_t kToolRoundedRectangle = 14;
constexpr int32_t kToolEllipse = 15;
constexpr int32_t kToolLinkFrames = 16;  // linking text frames: choosing the frame whose text goes on
constexpr int32_t kToolLinkTarget = 17;  // and then the frame that takes it up
constexpr int32_t kToolCheckBoxField = 20;
constexpr int32_t kToolDropDownField = 21;
constexpr int32_t kToolTextField = 22;
// Tools 1 to 5 edit text.
constexpr int32_t kFirstTextTool = 1;
constexpr int32_t kLastTextTool = 5;

struct DocumentView {
    HWND window;  // NULL for a view without a window
    HWND rulerWindow;
    HWND verticalRulerWindow;
    DrawingContext* context;  // while lockCount > 0
    Document* document;
    int32_t noWindow;
    int32_t tool;  // 0 none, 1 to 5 text tools, 6 object selection, 7 to 21 drawing tools
    int8_t previousTool;
    int32_t textTool;  // 1 while the tool is a text tool
    int32_t lockCount;
    int32_t scrollX;  // scroll origin in document units
    int32_t scrollY;
    int32_t scrollMinX, scrollMaxX;
    int32_t scrollMinY, scrollMaxY;
    int32_t hasFocus;
    int32_t active;
    DocObject* currentObject;
    int32_t selectedObjectCount;
    int32_t currentPage;
    int32_t repaintState;  // 0 none, 2 full repaint due, 3 banded repaint under way
    int32_t repaintedHeight;
    int32_t repaintPage;
    CharFormat charFormat;  // in force at the cursor; the pending format for typing
    ParaFormat paraFormat;  // in force at the cursor
    uint8_t charFormatStale;
    uint8_t paraFormatStale;
    uint8_t pendingFormat;  // charFormat applies to the next typed character
    uint8_t selectionShown;
    int32_t selectionKind;
    CursorState cursor;
    CursorState anchor;
    TextFlow* currentFlow;
    void* currentTable;  // the Table of the cell the cursor stands in
    int32_t cellRow, cellColumn;
    int32_t cellEndRow, cellEndColumn;
    int32_t zoom;  // document units per inch of screen
    uint8_t zoomMode;
    int32_t previousZoom;
    uint8_t previousZoomMode;
    TextFlow* findFlow;
    DocumentView* nextOfDocument;
    DocumentView* nextView;  // the list of all views
    int32_t spellingDeferred;
    int16_t formatIndex;  // pool index of charFormat
    int32_t underConstruction;
};

bool IsTextTool(const DocumentView* view);
// 16 and 17.
bool IsLinkTool(int32_t tool);
// 6, 16 and 17: the tools that work on existing objects.
bool IsObjectSelectingTool(int32_t tool);
// The view's block of selected cells, each pair in order: rows first and
// last, columns first and last.
void GetOrderedCellBlock(const DocumentView* view, int32_t rows[2], int32_t columns[2]);

// Set by moves and edits that want the cursor scrolled into sight once its
// geometry is known; whoever next derives it scrolls and clears it.
uint8_t& PendingCursorScroll();
