// Every border line of the program: paragraph borders and boxes, the lines
// between the paragraphs of a box, column separators, the borders of frames,
// shapes and cells. A border is drawn as filled rectangles inside the
// rectangle it borders, each line at least one device pixel thick.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Border;
struct BorderSet;
struct BrushRecord;
struct ColumnLayout;
struct DocObject;
struct Document;
struct DrawingContext;
struct LineRecord;
struct PageObjectList;
struct PageRecord;
struct Paragraph;
struct Shading;
struct TextFlow;

// Side arguments: 1 a top (or right) border, 0 a bottom (or left) one;
// bits 2 and 4 shorten the outer line at the left (top) and right (bottom) end too.
constexpr int kBorderSideTop = 1;
constexpr int kBorderShortenStart = 2;
constexpr int kBorderShortenEnd = 4;

// Box width modes of a border set.
constexpr uint8_t kBoxColumnWidth = 1;
constexpr uint8_t kBoxSegmentWidth = 2;
constexpr uint8_t kBoxTextWidth = 3;

int32_t BorderWidth(const Border* border);
// The border's line colour as a brush.
BrushRecord* BorderBrush(const Border* border);
void FillShading(Document* document, DrawingContext* context, const RECT* rect, const Shading* shading, int printing);
int DrawHorizontalBorder(DrawingContext* context, int32_t left, int32_t right, int32_t y, const Border* border,
                         const Border* leftBorder, const Border* rightBorder, BrushRecord* brush, int side);
int DrawVerticalBorder(DrawingContext* context, int32_t x, int32_t top, int32_t bottom, const Border* border,
                       const Border* topBorder, const Border* bottomBorder, BrushRecord* brush, int side);
// borders: top, bottom, left, right.
void DrawFourBorders(Document* document, DrawingContext* context, int32_t left, int32_t top, int32_t right,
                     int32_t bottom, const Border* borders, const Shading* shading, int printing);
// The box of the paragraph group that starts at the row; 0, or 3 when the
// list of lines between paragraphs cannot grow.
int DrawParagraphBorders(DrawingContext* context, TextFlow* flow, Paragraph* paragraph, int lineIndex,
                         int pageRecordIndex, const PageRecord* pageRecord, PageObjectList* pageObjects,
                         DocObject* owner, int printing);
void DrawBorderBox(Document* document, DrawingContext* context, const BorderSet* set, const RECT* box,
                   const int16_t* between, int count, const PageRecord* pageRecord, PageObjectList* pageObjects,
                   DocObject* owner, int printing);
// The borders of one row while it is drawn alone (typing).
void DrawLineBorders(Document* document, DrawingContext* context, const BorderSet* set, const LineRecord* record);
// 1, 0 when the context state cannot be saved.
int DrawColumnSeparator(DrawingContext* context, Document* document, const PageRecord* pageRecord,
                        PageObjectList* pageObjects, DocObject* owner, const ColumnLayout* layout,
                        const Paragraph* paragraph, const LineRecord* record, int printing);
// Removes the page objects around which text flows (all but leaveOut) from
// the clip: -1 when the state cannot be saved, 1 when something was excluded
// (the caller restores the state), 0 otherwise.
int ExcludeWrappedObjects(DrawingContext* context, const PageRecord* pageRecord, PageObjectList* pageObjects,
                          DocObject* leaveOut);
// The left edge and width of a column of the block (with the spacing).
void BlockColumn(const Document* document, const PageRecord* pageRecord, int layout, int column, int32_t* left,
                 int32_t* width, int32_t* spacing);
