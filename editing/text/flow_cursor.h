// A view's cursor placed in a text flow: a caret at the flow's start or end,
// or the whole flow selected, as the view enters a frame, a cell or a note.
#pragma once
#include <cstdint>

struct DocObject;
struct DocumentView;
struct TextFlow;

// PlaceCursorInFlow modes: a caret at the end (1, 3) or the whole flow
// selected (5, 6); any other mode puts a caret at the start.
constexpr int32_t kCursorAtEnd = 1;
constexpr int32_t kCaretAtEnd = 3;
constexpr int32_t kSelectWhole = 5;
constexpr int32_t kSelectWholeToo = 6;

// The view attached to the flow with a caret at its start or end.
int ResetViewToFlow(TextFlow* flow, DocumentView* view, bool atStart);
int PlaceCursorInFlow(TextFlow* flow, DocumentView* view, int32_t mode);
int PlaceCursorInFrameText(DocumentView* view, DocObject* frame, int32_t mode);
