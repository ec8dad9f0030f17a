// The rest of a table row that breaks over columns and pages or linked
// frames, drawn at the top of each column or frame it goes on to, below the
// table's header rows.
#pragma once

struct DrawingContext;
struct DocumentView;
struct TextFlow;

// Draws the parts of table rows that go on onto this block of the main text
// or of a chain of frames: from a page or frame before, or in columns from a
// column before. The paint result (kPaintDone when there is none).
int DrawContinuedTableRows(TextFlow* text, DocumentView* view, int page, int pageRecordIndex, DrawingContext* context,
                           int flags);
