// Drawing one line record: an inline object, or a run of text in one
// character format with its bullet, highlight, hyphen, spelling waves,
// formatting marks, tab arrows, tab leaders and outline symbol.
#pragma once
#include <cstddef>
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct DocumentView;
struct DrawingContext;
struct Paragraph;
struct TextFlow;

// 1, 0 when the text could not be drawn.
int DrawTextRun(TextFlow* flow, DocumentView* view, int page, DrawingContext* context, Paragraph* paragraph,
                int lineIndex, int showMark, int printing, int spellClass);
// 1 when the text is an object anchor (the object drawn when it is live).
int DrawInlineObject(Document* document, DocumentView* view, int page, DrawingContext* context, const char* text,
                     size_t remaining, const RECT* clip, int printing);
int DrawTabMark(DrawingContext* context, TextFlow* flow, const Paragraph* paragraph, int lineIndex, uint32_t colour);
// 1, 0 when the leader cannot be drawn.
int DrawTabLeader(DrawingContext* context, TextFlow* flow, const Paragraph* paragraph, int lineIndex);
// Languages whose "ck" turns into "k-k" when hyphenated.
int UsesCkHyphenation(int language);
