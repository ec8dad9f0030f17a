// Applying a character-format change request (only the fields to change are
// set) to text: the attribute codes inside a range are rewritten, whole
// paragraphs get a new default character format, and codes at the range's
// ends switch into the new format and back.
#pragma once
#include <cstdint>

struct CharFormat;
struct Document;
struct DocumentView;
struct Paragraph;
struct Table;
struct TextFlow;
struct TextPosition;

// Modes: apply the change; or first replace it by the paragraph's default
// character format (reset to the paragraph), or by its style's.
constexpr int kCharApplyChange = 0;
constexpr int kCharApplyParagraphDefault = 1;
constexpr int kCharApplyStyleDefault = 2;

// start and end are updated to the range after the change; an end without a
// paragraph is the end of the flow. 1, or 0 when an intern or a text resize
// fails (what was changed stays).
int ApplyCharFormatToRange(Document* document, TextPosition* start, TextPosition* end, CharFormat* change, int mode);
// The whole flow; a flow other than the main text is laid out again at once.
int ApplyCharFormatToFlow(DocumentView* view, TextFlow* flow, CharFormat* change, int mode);
// Every cell of the block (corners in any order, clamped to the table).
int ApplyCharFormatToCells(Document* document, DocumentView* view, Table* table, int firstRow, int firstColumn,
                           int lastRow, int lastColumn, CharFormat* change, int mode);
int ApplyCharFormatToDropInitial(Document* document, Paragraph* paragraph, const CharFormat* change);
// The paragraph's default character format with the change merged in.
int UpdateParagraphCharFormat(Document* document, Paragraph* paragraph, const CharFormat* change);
// Writes the codes that turn `from` into `to` at the offset: their byte
// count (0 when none are needed), -1 when the text cannot grow.
int InsertFormatTransition(Document* document, Paragraph* paragraph, uint16_t offset, const CharFormat* from,
                           const CharFormat* to);
// Deletes the codes of the kinds the change sets between from and to, keeps
// the change in force behind character-style codes and carries it into the
// frames and tables anchored there. The net bytes removed (negative when
// added) go to *removed; 1, or 0 on failure.
int RewriteCodesInRange(Document* document, Paragraph* paragraph, uint16_t from, uint16_t to, const CharFormat* change,
                        int32_t* removed);
// The format a reset (mode 1 or 2) puts in place of the change request at
// this paragraph: its default character format or its style's.
void LoadResetFormat(const Document* document, const Paragraph* paragraph, int mode, CharFormat* change);
// Only attribute codes stand before the offset: as far as formats go, the
// place is the paragraph's start.
bool OnlyCodesBefore(const Paragraph* paragraph, uint16_t offset);
// The paragraph's default CharFormat index (0 when its formats are damaged).
int DefaultCharFormatOf(const Document* document, const Paragraph* paragraph);
