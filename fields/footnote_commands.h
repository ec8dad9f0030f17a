// Inserting footnotes and moving between a note and its reference.
#pragma once
#include <cstdint>

struct Document;
struct DocObject;
struct DocumentView;
struct NoteEntry;
struct TextFrameObject;

// Insert > Footnote: in the main text asks for the mark and inserts a new
// note with its reference; in a note's own text inserts the note's mark
// again. 1 when something was inserted.
int InsertFootnote(DocumentView* view);
// A new note with the mark (empty: numbered) at the cursor of the main text,
// the caret put at the end of its text; 1, or 0 with nothing left behind.
int InsertNewFootnote(DocumentView* view, const char* mark);
// A note frame on the text area of the first page, its text in the footnote
// paragraph style starting with the note's own mark, laid out; NULL on failure.
TextFrameObject* CreateNoteFrame(Document* document, DocumentView* view, const char* mark);
// Insert > Go to Footnote: from the main text into the next note, from a
// note's text back behind its reference. 1 when the cursor moved.
int GoToNoteOrAnchor(DocumentView* view);
// The caret to the start of the first note whose reference lies at or after
// the cursor (the cursor just behind a reference counts as at it); 1 or 0.
int GoToNextNote(DocumentView* view, const NoteEntry* notes, int32_t count);
// The caret to the start of the last note whose reference lies before the cursor.
int GoToPreviousNote(DocumentView* view, const NoteEntry* notes, int32_t count);
// The caret just behind the note's reference in the main text.
int GoToNoteAnchor(DocumentView* view, const NoteEntry* note);
// The note frame of registered note `index`, its mark copied into buffer (cut
// to size - 1 characters); NULL when the entry names no footnote reference.
DocObject* GetNoteMark(Document* document, int32_t index, char* buffer, int size);
// Inserts the footnote code of the frame at the cursor as one undo step;
// references take the footnote-reference character style. 1 or 0.
int InsertFootnoteCode(DocumentView* view, DocObject* frame, const char* mark, int reference);
// The character format of the footnote-reference style, made on first use
// from character style 0 drawn smaller and raised; -1 when it cannot be had.
int FetchNoteReferenceFormat(Document* document);
