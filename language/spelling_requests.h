// Requests for the background spelling check: paragraphs it has still to go
// through carry a mark that it clears once it has.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;
struct Paragraph;
struct TextFlow;

// The mark of a paragraph the background check has yet to read.
constexpr uint16_t kParaSpellingPending = 0x4000;

// Every paragraph of every flow of the document (main text, frames, table
// cells) is to be checked again.
void MarkDocumentForSpelling(Document* document);
// The first flow (main text, then frames, then table cells) with a paragraph
// still to be checked, and that paragraph; NULL when none is left.
TextFlow* FindUncheckedFlow(Document* document, Paragraph** paragraph);
// The first paragraph still to be checked of the main text on the pages the
// view shows, so that what the user sees is checked first; NULL (and the
// main flow not returned) when none is left there.
TextFlow* FindUncheckedInView(DocumentView* view, Paragraph** paragraph);
