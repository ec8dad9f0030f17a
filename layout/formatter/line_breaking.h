// Paragraph line breaking: one display row of the formatter's current
// paragraph per call, laid out anew or moved into place from its records.
#pragma once
#include <cstdint>

struct Border;
struct CursorState;
struct Document;
struct DocumentView;
struct Paragraph;
struct TextFlow;

// FillRowSegment results
constexpr int kSegmentFailed = -1;
constexpr int kSegmentFull = 0;
constexpr int kSegmentParagraphEnd = 1;
constexpr int kSegmentLineBreak = 2;
constexpr int kSegmentJoined = 3;  // a hidden paragraph mark: the next paragraph joins the row

// 0 row done; 1 stop this step (the layout must be retaken); 2 failure.
int FormatParagraph(TextFlow* flow, DocumentView* view, bool visible);
void LoadParagraphFormat(TextFlow* flow);
// Loads the live paragraph's format when the formatter holds another
// paragraph's (a row taken back after the next paragraph's step, a join).
void TakeLiveParagraphFormat(TextFlow* flow);
int FormatRow(TextFlow* flow, DocumentView* view, bool keepCheck);
int FillRowSegment(TextFlow* flow, int32_t left, int32_t right, int32_t columnLeft, int32_t* ascent, int32_t* descent,
                   bool narrowed);
int ReuseRow(TextFlow* flow, DocumentView* view, bool keepCheck);
// The bookkeeping of a paragraph whose end was laid out: its collected
// flags and whether it is short enough to stay whole.
void SettleEndedParagraph(Paragraph* paragraph);
// Sets the top-border flag when the paragraph after `paragraph` starts a new box; 1.
int StartsNewBorderBox(TextFlow* flow, Paragraph* paragraph);
int32_t BorderExtent(const Border* border, int32_t distance);
// Re-establishes the drop initial's area when the layout restarts inside or
// after a paragraph with a drop initial; 1.
int RestoreDropInitial(Document* document);
int LocateCursorInRows(CursorState* cursor, TextFlow* flow, Paragraph* paragraph, int first, int count);
