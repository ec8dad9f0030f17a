// Moving a view's cursor to a place named by a text: a bookmark name, a
// section and a page in it ("2-3"), or a page of the whole document ("7").
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;
struct TextFlow;

// The view's cursor to the place the text names, scrolled to the top of the
// view; a text naming nothing is reported (but the automatic bookmark name
// is passed over quietly). Always 0: callers use no result.
int GoToPosition(DocumentView* view, const char* text);
// Reads a section and a page in it ("2-3") or a page of the whole document
// ("7", section 0). 1, or 0 when the text is neither.
int ReadPagePosition(const char* text, int32_t* section, int32_t* page);
// The view's cursor to the first bookmark of the name, scrolled by mode
// (ScrollCursorIntoViewAt; -1 plainly into sight): 1 (also when its place
// cannot be found), 0 when the user keeps a view mode that hides it, -1 when
// no bookmark has the name.
int GoToBookmarkNamed(DocumentView* view, const char* name, int scrollMode);
// 1 when the view mode shows the flow; else asks to switch to the page view,
// 1 when switched.
int ShowFlowOfBookmark(DocumentView* view, TextFlow* flow);
// The page index a section-and-page (section > 0) or a page number (section 0)
// leads to, clamped to the section's or the document's pages; -1 when no page
// carries the section number.
int32_t TargetPageIndex(Document* document, int32_t section, int32_t page);
// The caret at the start of the page's text (the main text laid out up to
// it), scrolled by mode (ScrollCursorIntoViewAt; -1 plainly into sight). 1 or 0.
int GoToPageIndex(DocumentView* view, int32_t page, int scrollMode);
