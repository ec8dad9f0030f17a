// A typed character's road into the paragraph text, and the general insert
// of bytes (text or inline codes) at a view's cursor.
#pragma once
#include <cstdint>

// Typed characters replace the one after the caret; the view input switches it.
uint8_t& OverwriteMode();

struct CharFormat;
struct DocObject;
struct DocumentView;
struct TextFlow;
struct TextPosition;

// 1 when handled, 0 when refused or failed.
int TypeCharacter(TextFlow* flow, DocumentView* view, uint8_t character);
// A typing aid (corrections, text modules) is on: typed word delimiters go to them.
bool TypingAidsOn();
// May turn a straight quote into a typographic one or the character before
// the cursor into an apostrophe; 0 in *character means nothing to insert.
void ApplyTypographicQuotes(TextFlow* flow, DocumentView* view, uint8_t* character);
// With a format the bytes are wrapped in codes that switch to it and back;
// bit 0 of invalidate lays the flow out again from the row before the edit.
int InsertTextAtCursor(TextFlow* flow, DocumentView* view, const char* bytes, uint32_t count, const CharFormat* format,
                       int invalidate);
// The final paragraph holds no anchors: a cursor in it moves back before
// its mark, with the selection anchor.
void KeepCursorOffFinalMark(TextFlow* flow, DocumentView* view);
// Anchors the object in the text at the cursor as one undo step of the
// type, and makes it inline; 1, or 0 (nothing inserted; the caller keeps
// the object).
int InsertObjectAnchor(TextFlow* flow, DocumentView* view, DocObject* object, int32_t undoType);
int InsertBytesAtCursor(TextFlow* flow, DocumentView* view, const char* bytes, uint32_t count, const CharFormat* format,
                        int invalidate);
// Where the layout restarts after an edit at the cursor (taken before the
// edit); 1, or 0 when the cursor is not laid out yet.
int ReflowStartPosition(TextFlow* flow, DocumentView* view, TextPosition* out, int paragraphMode);
