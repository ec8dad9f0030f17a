// Editing a strip's item definitions while the program runs: one definition
// inserted or removed, and a strip rebuilt from its own or its default
// definitions. Every edit keeps the icon cache and the controls in step.
#pragma once
#include "commandbars/strips/strip_records.h"

// Whether an edit gave a strip its first, or took its last, ordinary item
// (neither a menu-bar caption nor a help or close button).
struct StripContentFlags {
    int gotFirst;
    int lostLast;
};

int InsertStripItemDef(HWND docked, const StripItemDef& def, int index, int layOut);
int RemoveStripItemDef(HWND docked, int index, int layOut);
int RebuildStrip(int position, int reset);
int RebuildAllStrips();
// The flags of the edits since the last call, which clears them.
StripContentFlags TakeStripContentFlags();
