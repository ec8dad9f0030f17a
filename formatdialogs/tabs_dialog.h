// The Tabs dialog: sets and clears the tab stops of the selected paragraphs
// on a working copy of their tab-stop set, and collects the positions of the
// stops to clear from the paragraphs.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct TabStopSet;
struct DocumentView;

// Runs the dialog on a copy of set (NULL: stops that differ between the
// paragraphs). After OK the edited copy; after Cancel a fresh copy of set;
// NULL when no copy can be made. The caller frees the copy and takes the
// clear list (32-bit positions ended by -0x8000, or the single entry 0x7FFF
// for all) from clearListOut, which may hold the list of an earlier run.
TabStopSet* RunTabsDialog(HWND owner, DocumentView* view, const TabStopSet* set, int32_t** clearListOut, int32_t right,
                          int32_t leftInset);
