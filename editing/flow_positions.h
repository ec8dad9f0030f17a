// Interim service: positions at the ends of a flow and of a selection, until the editing engine is built.
// Positions at the ends of a flow, the paragraphs a selection covers and the
// place from which an edit is laid out again.
#pragma once
#include <cstdint>

#include "document/model/text_position.h"

struct Document;
struct DocumentView;
struct Paragraph;
struct TextFlow;

constexpr int kPositionFailed = 0xFFFF;

// The position at the start of the flow; 1, or 0xFFFF when the flow has no text.
int FlowStartPosition(TextFlow* flow, DocumentView* view, TextPosition* out);
// The position at the end of the flow's text, before its final paragraph.
int FlowEndPosition(TextFlow* flow, DocumentView* view, TextPosition* out, int flags);
// The half-open paragraph range of the view's selection: first's paragraph
// and the paragraph after the last one (NULL at the flow's end). 1 or 0.
int GetSelectedParagraphs(DocumentView* view, TextPosition* first, TextPosition* end);
// Where the layout restarts after an edit at the cursor; 1 or 0.
int ReflowStartPosition(TextFlow* flow, DocumentView* view, TextPosition* out, int paragraphMode);
// Nonzero when only attribute codes stand before the position in its paragraph.
int IsParagraphStartPosition(const TextPosition* position);
// The view's anchor and cursor in text order.
void OrderedSelection(const DocumentView* view, TextPosition* start, TextPosition* end);
// The interned CharFormat in force at a byte offset of the paragraph, the
// attribute codes before it applied; -1 when memory runs out.
int CharFormatAtOffset(Document* document, const Paragraph* paragraph, uint16_t offset);
// Moves the position forward over the attribute codes and spelling marks
// that stand at it.
void SkipCodesForward(TextPosition* position);
