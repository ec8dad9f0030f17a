// Setting a bookmark at the cursor and finding bookmarks by name and in
// document order.
#pragma once
#include <cstdint>

struct DocumentView;
struct TextFlow;
struct TextPosition;

// Inserts a bookmark code at the cursor (a selection collapses to its end) as
// one undo step; a placed bookmark of the same name gives way. 1 or 0.
int SetBookmark(DocumentView* view, const char* name);
// The first existing bookmark of that name (case ignored), its place in out;
// one whose code the main text's layout never meets is freed. NULL when none.
TextFlow* FindBookmarkByName(DocumentView* view, const char* name, TextPosition* out);
// The nearest placed bookmark strictly after (forward) or before the cursor,
// in the order of flows, paragraphs and offsets; NULL when none.
TextFlow* FindAdjacentBookmark(DocumentView* view, const TextPosition* cursor, int forward, TextPosition* out);
// Lays the main text out until the entry's code has been met, and the page
// after that.
void FormatUntilBookmark(DocumentView* view, int entry);
