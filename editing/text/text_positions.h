// Places in a text flow and the steps that move them over the laid-out text:
// by character, word, display row and paragraph, to row and flow ends, to an
// x inside a row and to a point. Every step changes the position in place
// and reports what happened as a set of move flags.
#pragma once
#include <cstdint>

#include "document/model/text_position.h"

struct Document;
struct DocObject;
struct DocumentView;
struct Paragraph;
struct TextFlow;

// Move flags.
constexpr int kMovePlaced = 0x0001;
constexpr int kMoveSameLine = 0x0004;
constexpr int kMoveOtherLine = 0x0008;
constexpr int kMoveNextRow = 0x0010;
constexpr int kMoveOtherParagraph = 0x0020;
constexpr int kMoveBoundary = 0x4000;
constexpr int kMoveFailed = 0xFFFF;
constexpr int kPositionFailed = kMoveFailed;

// 0, a failure or a boundary: the cursor did not move.
inline bool MoveFailed(int flags) { return flags == 0 || flags == kMoveFailed || (flags & kMoveBoundary); }

int MoveCharRight(TextFlow* flow, TextPosition* position, int allowLast);
int MoveCharLeft(TextFlow* flow, TextPosition* position);
int MoveWordRight(TextFlow* flow, TextPosition* position);
int MoveWordLeft(TextFlow* flow, TextPosition* position);
int MoveToWordStart(TextFlow* flow, TextPosition* position);
int MoveToRunStart(TextFlow* flow, TextPosition* position);
int MoveToWordEnd(TextFlow* flow, TextPosition* position);
int MoveRowUp(TextFlow* flow, TextPosition* position, int skipUnits, int stayAtFlowStart);
int MoveRowDown(TextFlow* flow, TextPosition* position, int allowLast);
int MoveToRowStart(TextFlow* flow, TextPosition* position, int skipUnits);
int MoveToRowEnd(TextFlow* flow, TextPosition* position);
DocObject* MoveToRowX(TextFlow* flow, TextPosition* position, int32_t x);
void PlaceAtLineX(TextFlow* flow, TextPosition* position, int lineIndex, int32_t x);
int PreviousParagraph(TextFlow* flow, TextPosition* position);
int NextParagraph(TextFlow* flow, TextPosition* position, int allowLast);
Paragraph* PreviousVisibleParagraph(const Document* document, Paragraph* paragraph);
int ParagraphStart(TextFlow* flow, TextPosition* position);
int ParagraphEnd(TextFlow* flow, TextPosition* position);
// The position under a point given in the coordinates of the view's current
// transformation; how far the point lies left of or beyond the row and above
// (-1) or below (1) it. The object anchored under the point, or NULL (also
// when a paragraph on the way is not laid out: the position is then unset).
DocObject* PositionFromPoint(TextFlow* flow, DocumentView* view, TextPosition* out, int32_t x, int32_t y,
                             int32_t* overshoot, int32_t* side, int allowLast);
int FlowStartPosition(TextFlow* flow, DocumentView* view, TextPosition* out);
int FlowEndPosition(TextFlow* flow, DocumentView* view, TextPosition* out, int allowLast);
// Line index and column both 0 (the offset is not compared).
int IsParagraphStartPosition(const TextPosition* position);
int ResolvePositionLine(TextPosition* position);
int PositionAtLineColumn(TextPosition* out, Paragraph* paragraph, int lineIndex, int column);
int CharFormatAtOffset(Document* document, const Paragraph* paragraph, uint16_t offset);
int CharFormatAfterLeadingCodes(Document* document, const Paragraph* paragraph, uint16_t* codeBytes);
int AdvancePastAttributeCodes(Document* document, TextPosition* position);
int SkipCodesForward(TextPosition* position);
int SkipCodesBackward(TextFlow* flow, TextPosition* position);
int StepOverNextUnit(TextFlow* flow, TextPosition* position);
int GetSelectedParagraphs(DocumentView* view, TextPosition* start, TextPosition* end);
// The letter-or-digit test of the word steps.
bool IsWordCharacter(uint8_t byte);
