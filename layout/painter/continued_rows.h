// The rest of a table row that breaks over pages, drawn at the top of each
// page it goes on to, below the table's header rows.
#pragma once

struct DrawingContext;
struct DocumentView;
struct TextFlow;

// Draws the part of the table row whose line comes just before the block's
// first text, when that row goes on onto this block of the main text.
// The paint result (kPaintDone when there is none).
int DrawContinuedTableRow(TextFlow* main, DocumentView* view, int page, int pageRecordIndex, DrawingContext* context,
                          int flags);
