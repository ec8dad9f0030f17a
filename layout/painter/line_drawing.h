// Drawing the laid-out lines of a text flow: every line of one page block,
// one display row as the formatter finishes it (composed in the band buffer
// and copied segment by segment), and the rows of a turned flow.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DocObject;
struct Document;
struct DocumentView;
struct DrawingContext;
struct PageObjectList;
struct Paragraph;
struct Shading;
struct TextFlow;
struct TextFrameObject;
struct TextPosition;

// Ends of a shown text selection: paragraph ordinal, line index and x.
struct SelectionRange {
    bool shown;
    int32_t startOrdinal, startLine, startX;
    int32_t endOrdinal, endLine, endX;
};

// 0 done, 2 stopped for input, 3 nothing drawn or a border group failed.
int DrawFlowBlock(TextFlow* flow, DocumentView* view, int page, int pageRecordIndex, DrawingContext* context,
                  PageObjectList* pageObjects, DocObject* owner, int flags);
// The display row holding the position's line, drawn while it is formatted.
void DrawTextLine(TextFlow* flow, DocumentView* view, const TextPosition* position);
// The rows of a turned flow from the position's line to its paragraph's end.
void DrawRotatedLines(TextFlow* flow, DocumentView* view, const TextPosition* position);
// Draws the records of one row into the context; the index after the row.
int DrawDisplayRow(TextFlow* flow, DocumentView* view, DrawingContext* context, int page, Paragraph* paragraph,
                   int lineIndex, int showMarks, const SelectionRange* selection);
bool HasDropInitialLeftOrJustified(const Document* document, const Paragraph* paragraph);
// True when the next (after) or previous paragraph is missing or has another border set.
bool BorderGroupBreaks(const Document* document, const Paragraph* paragraph, bool after);
// The shading of the n-th frame of a linked chain (the first frame's when
// the chain is shorter).
void ChainedFrameShading(const TextFrameObject* frame, int n, Shading* out);
// The row background's shading of a flow's row, first found wins; false
// when the document background shows.
bool RowShading(TextFlow* flow, const Paragraph* paragraph, int pageRecordIndex, Shading* out);
