// Showing a view's selection: text by inverting it record by record (the
// same call again removes it), objects by their outlines and the selected
// state of form fields.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct CursorState;
struct DocObject;
struct DocumentView;
struct DrawingContext;
struct TextFlow;

bool PositionPrecedes(const CursorState* a, const CursorState* b);
// page -1: every visible block; a block index: the block the context is
// already transformed for (the others as with -1); -(p + 2): only the blocks
// of page p, the context holding the page's logical origin.
void InvertTextSelection(DrawingContext* context, TextFlow* flow, DocumentView* view, int page, const CursorState* from,
                         const CursorState* to);
void DrawObjectMarks(DocumentView* view, DocObject* object, DrawingContext* context, int show);
void DrawObjectOutline(DocumentView* view, DocObject* object, DrawingContext* context, int show);
void InvalidateOutline(HWND window, DrawingContext* context, int32_t left, int32_t top, int32_t right, int32_t bottom);
void DrawLineSelection(DocObject* line, DrawingContext* context);
int DrawSelectedObjectMarks(DocumentView* view, DrawingContext* context, int show);
void InvertObjectSelection(DocumentView* view, int show);
