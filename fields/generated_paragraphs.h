// Paragraphs that the index and the table of contents generate, and where a
// view may build them.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;
struct TextFlow;

// 1 when a paragraph of the flow has a flag of the mask.
int FlowHasParagraphFlag(const TextFlow* flow, uint16_t mask);
// 1 when the main text or the text of a frame holds a generated index paragraph.
int IndexExists(Document* document);
// 1 when the view's flow is the main text or a frame's text.
int FlowTakesIndex(const DocumentView* view);
// 1 when the view's cursor stands in a generated index paragraph.
int InGeneratedIndex(const DocumentView* view);
