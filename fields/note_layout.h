// Interim service: footnote numbering and placement, until the fields are built.
// The note list is built again each time the main text is laid out: every
// reference met registers its note in reading order, gets its number and
// makes room for the note frame at the foot of its page (placement 0) or
// after the text (placements 1 and 2).
#pragma once
#include <cstdint>

struct DocObject;
struct Document;
struct DocumentView;
struct Paragraph;
struct Section;
struct TextFlow;

// The result handler of footnote fields: shows the mark and, in the main
// text, registers the note; the mark text, or the byte after the code.
char* EvaluateFootnoteField(TextFlow* flow, Paragraph* paragraph, char* code, uint16_t* lineFlags);
// Fills entry `index` (the list grows to index + 1 entries); the note's
// number, 0 when the list cannot grow.
int32_t RegisterNoteEntry(Document* document, int32_t index, DocObject* frame, Paragraph* paragraph, int32_t offset,
                          int32_t page, int32_t height);
// Writes the number into the marks of the note's own codes.
void SetNoteBodyMark(DocObject* noteFrame, int32_t number);
// The formatter starts the main text at its live position: the notes
// registered before it stay, the later ones leave the count (kept in the list
// as they stood while nothing is registered anew); 1.
int NoteStateAtPosition(Document* document);
// The relayout of the main text would stop at the start of paragraph p, its
// rows standing as before from there on: 1 when the notes of the list stand as
// before too, the kept ones are listed again and the page's note area holds
// them; 0 when the relayout must go on.
int KeepNotesFrom(Document* document, const Paragraph* p);
// The main text was laid out to its end: the list holds every note.
void FinishNoteList(Document* document);
// After a paragraph that registered notes (placement 0): the page's note
// area takes in the notes of the page.
void UpdateFootnoteArea(Document* document);
// After a row: its notes that lie beyond the row are dropped, and the page's
// note area grows to take the rest in. 1 when the page must be laid out
// again from its start (the step ends); 0 otherwise.
int NotesOverflow(Document* document);
// Places the notes of a page at its foot and sets its note area; 0 when a
// note text cannot be laid out.
int UpdatePageNoteHeight(Document* document, DocumentView* view, int32_t page);
// The page's bottom inner distance with its notes, -1 on failure.
int32_t LayoutPageNotes(Document* document, DocumentView* view, int32_t page);
// Places the notes of a section after its text, on further pages when they
// do not fit (placements 1 and 2); 0 on failure.
int LayoutSectionEndNotes(Document* document, DocumentView* view, int32_t section);
// The tallest note area: three quarters of the page below its top margin.
int32_t MaxNoteAreaHeight(const Section* section);
