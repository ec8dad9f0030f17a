// Interim service: the view record the document keeps, until the document views are built.
// One view of a document in a document window: its cursor and anchor, its
// selection, its current flow and object.
#pragma once
#include <cstdint>

#include "document/formats/char_formats.h"
#include "document/model/text_position.h"
#include "wince/api/types.h"

struct Document;
struct DocObject;
struct TextFlow;

struct CursorState {
    int32_t state;  // 0 not laid out, 1 located by the formatter, 2 geometry valid
    TextPosition position;
    int32_t pageRecord;
    int16_t x;
    int16_t lineTop;
    int16_t rememberedX;  // kept over vertical moves
    int16_t spare;        // 0x7FFF
    int16_t lineHeight;
};

// selectionKind
constexpr int32_t kSelectionCaret = 0;
constexpr int32_t kSelectionText = 1;
constexpr int32_t kSelectionCells = 2;
constexpr int32_t kSelectionObjects = 3;

struct DocumentView {
    HWND window;  // NULL for a view without a window
    Document* document;
    int32_t noWindow;
    int32_t tool;  // 1 to 5 text tools
    DocObject* currentObject;
    int32_t selectionKind;
    int32_t scrollX;  // scroll origin in document units
    int32_t scrollY;
    CursorState cursor;
    CursorState anchor;
    TextFlow* currentFlow;
    void* currentTable;           // the table of a cell flow
    int32_t cellRow, cellColumn;  // the selected block of table cells
    int32_t cellEndRow, cellEndColumn;
    CharFormat charFormat;  // with a caret: the format the next typed text takes
    uint8_t pendingFormat;  // charFormat was changed at the caret and not typed yet
    int32_t charFormatStale;
    int32_t paraFormatStale;
    DocumentView* nextOfDocument;
    DocumentView* nextView;  // the list of all views
};
