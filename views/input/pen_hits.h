// What lies under the pen: text lines, objects, inline objects and the drop
// place of a dragged selection; and the text a double tap selects. Points
// are in the coordinates of the main text on the page.
#pragma once
#include <cstdint>

struct Document;
struct DocObject;
struct DocumentView;
struct Paragraph;
struct TextFlow;
struct TextPosition;

// ObjectAtPenPoint results
constexpr int kPenOverText = 0;
constexpr int kPenOverObject = 1;
constexpr int kPenOverSelectedObject = 2;

// 1 when the point lies on the text of a line of the main text (strict: on
// the line's rectangle; otherwise also right of a short line and below the
// last one).
int PointOnLineText(DocumentView* view, int32_t x, int32_t y, int page, int strict);
int LineHitTest(TextFlow* flow, const TextPosition* position, int32_t x, int32_t y, int strict);
// The cursor number over a point while the text selection is dragged: 18
// (move) or 19 (copy, Ctrl) inside the page's text area, else 0; -1 without a press.
int DropCursorAtPoint(Document* document, int32_t x, int32_t y, int page);
// 2 on the current selected object, 1 on another object (given in *object), 0 on text.
int ObjectAtPenPoint(DocumentView* view, int32_t x, int32_t y, int page, DocObject** object);
// A double tap at a window point: an inline object there is entered, else
// the word is selected; 1.
int DoubleTapText(DocumentView* view, int32_t x, int32_t y, Document* document);
// The inline object under a window point on the cursor's line or the one
// before; activate marks the layout from the cursor stale when the object
// can be entered.
DocObject* InlineObjectAtPoint(DocumentView* view, int32_t x, int32_t y, int activate);
// The object anchored at the start of the line when the point (in the line's
// block) lies on it.
DocObject* InlineObjectOnLine(DocumentView* view, Paragraph* paragraph, int line, int32_t x, int32_t y, int activate);
// The cursor's paragraph selected whole; 1.
int SelectParagraphAtCursor(DocumentView* view);
