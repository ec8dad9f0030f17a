// Keep rules (keep with next, keep lines together, widows and orphans) and
// balanced columns: both move a break back and lay the text out again.
#pragma once
#include <cstdint>

#include "document/model/text_position.h"

struct DocumentView;
struct TextFlow;

int BalanceColumns(DocumentView* view, TextFlow* flow);
int BalanceAtPageEnd(DocumentView* view, TextFlow* flow);
int AdjustBreakForKeepRules(TextFlow* flow);
int FindKeepBreak(TextFlow* flow, TextPosition* position);
int RowStartsElsewhere(TextFlow* flow, const TextPosition* position);
// After a step without breaks: a kept group of rows that begins at the top of
// the current page or column is laid out again from the row above it, so
// that it comes back when it fits there now. 1.
int CheckKeepTogether(DocumentView* view, TextFlow* flow, uint16_t formatFlags);
int KeepParagraphsTogether(TextFlow* flow, DocumentView* view);
int KeepRelayoutFromStart(TextFlow* flow, DocumentView* view);
// 1 when a kept start was found in the current page and column.
int FindKeepStart(TextFlow* flow, TextPosition* position);
// 1 while the flow is not finished.
int RelayoutFromPosition(TextFlow* flow, DocumentView* view, const TextPosition* position, int32_t ordinal,
                         int32_t rowCounter);
