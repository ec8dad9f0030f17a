// Page and column breaking: loading the formatter at a flow's restart point,
// moving to the next paragraph, column and block (page, frame or cell).
#pragma once
#include <cstdint>

struct DocumentView;
struct Paragraph;
struct Section;
struct TextFlow;

// The main text has at most as many pages as a LineRecord can name.
constexpr int kMaxMainPages = 0x2000;

// Reading the next paragraph of a main text still in its file (placed at the
// paragraph's offset): the document file layer registers it. Unset, the
// reading ends there, and the text counts as not read back whole: it is
// never saved over the file that still holds the rest.
struct LazyTextHooks {
    Paragraph* (*readFileParagraph)(TextFlow* flow, Paragraph* previous, uint32_t fileIndex);
};
void SetLazyTextHooks(const LazyTextHooks& hooks);

int BeginFlowFormatting(TextFlow* flow);
Paragraph* FetchNextParagraph(TextFlow* flow, Paragraph* paragraph);
int NextParagraphStep(TextFlow* flow, bool keepCheck);
// The live paragraph ended at a hidden mark: the next one continues the row
// at the live paragraph's end; 0 when there is none to join.
int JoinNextParagraph(TextFlow* flow);
int ApplyParagraphBreaks(TextFlow* flow, DocumentView* view);
void StartColumnRegion(TextFlow* flow);
// -1 moved to the next column; 1 moved to the next block; 0 no further block.
int BreakColumnOrPage(DocumentView* view, TextFlow* flow, Paragraph* paragraph, int32_t flags);
int AdvanceToNextColumn(TextFlow* flow, int32_t flags);
int AdvanceToNextPage(DocumentView* view, TextFlow* flow, int32_t pageFlags);
// Geometry of the block after `index`: the page top of the next page (main
// text), 0 (frames, cells), -1 when there is no further block.
int32_t BlockGeometry(int index, TextFlow* flow, int16_t geometry[8], int32_t limit, int32_t* width);
// How much more the section's left margin is on the page: the gutter of
// mirrored margins lies inside, left on odd page numbers (even indexes).
int32_t GutterLeft(const Section& section, int page);
// The top in the page stack of the page after one whose top is `top`, the
// text having left it at y.
int32_t NextPageTop(const TextFlow* flow, int index, int32_t top, int32_t y);
// Sets the tops of the pages after `page` that hold text from the page
// above each, its top and the y at which its text went on; 1 when a top
// changed.
int RestackFollowingPages(TextFlow* flow, int page);
// The last page whose text went on at a y not known (a layout read from a
// file), after which RestackFollowingPages cannot place the next page; -1
// when there is none.
int LastUnknownPageBreak(const TextFlow* flow);
void RestoreRowStart(TextFlow* flow);
void ComputeColumnGeometry(TextFlow* flow);
void ComputeColumnBounds();
int32_t ColumnWidth(int32_t available, int32_t count, int32_t* spacing);
int FlowAllowsColumns(const TextFlow* flow);
