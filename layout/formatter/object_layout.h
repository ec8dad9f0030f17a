// Objects in the layout: the flows inside text frames and table cells
// (tables nest), numbering objects in layout order, laying a whole document
// out again, and where a nested flow's block lies on the page.
#pragma once
#include <cstdint>

#include "document/model/layout_records.h"

struct Document;
struct DocObject;
struct DocumentView;
struct LineRecord;
struct Paragraph;
struct Table;
struct TableCell;
struct TextFlow;

// GetFlowBlockOrigin modes: whether the block's own position is added.
constexpr int kOriginWithBlock = 0;
constexpr int kOriginWithBlockWhenNested = 1;
constexpr int kOriginWithoutBlock = 2;

// 1, 0 on failure.
int FormatObject(DocumentView* view, DocObject* object, bool invalidate);
// 1 when laid out (or nothing to do), 0 on failure or without a flow.
int FormatFrameText(DocumentView* view, DocObject* frame, bool invalidate);
int FormatTableObject(DocumentView* view, DocObject* tableObject, bool invalidate);
// 1, 0 when a cell's text or a nested table failed.
int FormatTableCells(Table* table, DocumentView* view, bool invalidate);
// 1, 0 on the first member that failed.
int FormatGroupObjects(DocumentView* view, DocObject* group, bool invalidate);
// 1 when every object of the chain was laid out.
int FormatObjectChain(DocumentView* view, DocObject* first);
// Lays out the tables and inline objects anchored from first through last
// (NULL: to the end); 1, 0 on failure.
int FormatAnchoredObjects(DocumentView* view, Paragraph* first, Paragraph* last);
// The cell's least height from its format's font and margins; 1, 0 when the
// font cannot be selected.
int UpdateCellMinHeight(Document* document, Table* table, TableCell* cell, int row);
// Lays every object and the main text out again; the main text's result, 0
// when an object failed.
int ReformatDocument(Document* document, DocumentView* view);
// The height of the table rows that must follow the row anchored in the
// record onto its page: the rows after it while each row keeps with the next;
// 0 when the record anchors no table row. A row that must not break adds
// nothing: its record holds the whole row, which moves whole anyway.
int32_t TableAnchorExtra(Document* document, const Paragraph* paragraph, const LineRecord& record);
// The room a table row's line keeps above the row for the table's header
// rows: their height when the line starts a column (atColumnTop) and anchors
// a row after the headers, else 0; also 0 when headers and row together are
// taller than the column, which they would never fit.
int32_t RepeatedHeaderSpace(Document* document, const Paragraph* paragraph, const LineRecord& record, bool atColumnTop,
                            int32_t columnHeight);
// A table row that breaks over pages: the pages after its line's it goes on
// over, and how far below the last one's column top (a column columnHeight
// high) the text after it starts: header rows and the row's last part. 0 (and
// nothing written) when the record anchors no row that breaks.
int TableRowContinuation(Document* document, const Paragraph* paragraph, const LineRecord& record, int32_t columnHeight,
                         int32_t* pages, int32_t* bottom);
// A part of a table row that goes on onto a block of the main text or of a
// chain of frames (part 1 the first after the row's own), with the row's
// table object.
struct ContinuedRowPart {
    Table* table;
    int row;
    int part;
    DocObject* object;
};
// The parts of table rows that stand on this block of the text: those of the
// row whose line is the last before the block's first text, and in columns
// those of the rows placed on the block. The count written, at most max.
// No more parts stand on a block than it has columns.
constexpr int kMaxPartsOnBlock = 1 << (16 - kLineColumnShift);
int ContinuedRowsOnBlock(Document* document, const TextFlow* text, int blockIndex, ContinuedRowPart* parts, int max);
// Records on the anchored row whether its line holds room for the header rows.
void MarkRepeatedHeader(Document* document, const Paragraph* paragraph, const LineRecord& record, bool repeats);
// The position of a flow's block summed over the inline frames and tables
// that hold it, up to the main text.
void GetFlowBlockOrigin(TextFlow* flow, int blockIndex, int32_t* x, int32_t* y, int mode);
