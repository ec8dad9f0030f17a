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
