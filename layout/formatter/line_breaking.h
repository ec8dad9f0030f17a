// Paragraph line breaking: one display row of the formatter's current
// paragraph per call, laid out anew or moved into place from its records.
#pragma once
#include <cstdint>

#include "layout/formatter/paragraph_settings.h"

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
int FormatRow(TextFlow* flow, DocumentView* view, bool keepCheck);
int FillRowSegment(TextFlow* flow, int32_t left, int32_t right, int32_t columnLeft, int32_t* ascent, int32_t* descent,
                   bool narrowed);
int ReuseRow(TextFlow* flow, DocumentView* view, bool keepCheck);
// Re-establishes the drop initial's area when the layout restarts inside or
// after a paragraph with a drop initial; 1.
int RestoreDropInitial(Document* document);
int LocateCursorInRows(CursorState* cursor, TextFlow* flow, Paragraph* paragraph, int first, int count);
