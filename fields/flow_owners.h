// What a text flow belongs to, as menus and commands ask it: the header or
// footer of a page, and the note whose text it is.
#pragma once
#include <cstdint>

struct DocumentView;
struct TextFlow;

// The flow of the header (header 1) or footer (0) frame that the page's
// section shows on it, NULL when it has none.
TextFlow* FindHeaderFooterFlow(DocumentView* view, int header, int page);
// 0 for a main text, the note's number for the text of a note, -1 otherwise.
int32_t GetFlowNoteNumber(const TextFlow* flow);
