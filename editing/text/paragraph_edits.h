// The two primitives that change the shape of a paragraph chain, splitting
// a paragraph and joining it with the next, and the edits built on them:
// deleting a selection, Delete, Backspace, Enter and the break commands.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;
struct Paragraph;
struct TextFlow;
struct TextPosition;
struct UndoRecord;

// SplitParagraph flags
constexpr int kSplitEmptyBetweenTables = 0x1;
constexpr int kSplitKeepFormat = 0x2;
// JoinParagraphs flags
constexpr int kJoinMergeTables = 0x1;
constexpr int kJoinAdopt = 0x2;

// A joined paragraph never grows beyond this.
constexpr uint16_t kMaxJoinLength = 65260;

// Break variants: Enter and the commands 6012 to 6015; +99 within the caller's undo step.
constexpr int kParagraphBreakEnter = 0;
constexpr int kParagraphBreakColumn = 1;
constexpr int kParagraphBreakColumnRegion = 2;
constexpr int kParagraphBreakPage = 3;
constexpr int kParagraphBreakSection = 4;
constexpr int kParagraphBreakWithoutUndo = 99;

// On success the position names the new paragraph after its leading codes.
int SplitParagraph(TextFlow* flow, TextPosition* position, int flags);
// The paragraph holding the joined text; the next one (join offset 0) when
// the length limit forbids the join; NULL on failure, nothing changed.
Paragraph* JoinParagraphs(TextFlow* flow, Paragraph* paragraph, int flags, uint16_t* joinOffset);
// The anchors of a table paragraph name objects of its document, so both
// take it. Two tables join only within the rows and cells a table holds.
int CanJoinTables(Document* document, Paragraph* first, Paragraph* second);
int DeleteSelection(DocumentView* view);
int DeleteForward(TextFlow* flow, DocumentView* view, UndoRecord* record);
int DeleteBackward(TextFlow* flow, DocumentView* view);
int BreakParagraph(TextFlow* flow, DocumentView* view, int variant);
int DeleteCommand(Document* document, DocumentView* view, TextFlow* flow);
int SelectAllCommand(TextFlow* flow, DocumentView* view);

// Edits are refused silently in protected text and in a locked main text.
bool IsEditRefused(const TextFlow* flow, const DocumentView* view);
