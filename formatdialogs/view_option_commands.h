// The view options that the options sheet and two commands share: the
// formatting marks and the guides, and bringing every view up to date.
#pragma once
#include <cstdint>

struct DocumentView;

// Kind 0 repaints every view; kind 1 lays out again the documents whose
// hidden text the change shows or hides, and repaints the rest; kind 2 lays
// out every document again.
void RefreshAllViews(int kind);

// Commands 5816 (formatting marks, option bit 0x0800) and 5825 (guides,
// 0x0080): flip the bit, tick the command on the strips and refresh.
int ToggleFormattingMarksCommand(DocumentView* view);
int ToggleGuidesCommand(DocumentView* view);
