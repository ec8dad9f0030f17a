// The dialog that asks where a pasted block of cells goes.
#pragma once
#include <cstdint>

// The paste modes.
#include "tables/interface/table_dialog_hooks.h"

struct DocumentView;

// The mode proposed once corrected for what fits: column modes become
// kPasteRowsBefore when the widened table would not fit, row modes
// kPasteColumnsBefore when the lengthened one would not.
int32_t CorrectedPasteMode(int32_t proposed, int columnsFit, int rowsFit);
// Offers the corrected proposal, the modes that do not fit disabled; the
// chosen mode, or kPasteNone when cancelled or when the dialog cannot be
// shown (a paste the user was not asked about is not done).
int32_t RunPasteCellsDialog(DocumentView* view, int32_t proposed, int columnsFit, int rowsFit);
