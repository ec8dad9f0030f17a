// The dialog that asks where a pasted block of cells goes.
#pragma once
#include <cstdint>

struct DocumentView;

// Where a pasted block goes: its rows above the cursor's row or after the
// table's last row, or its cells left of the cursor's column or after each
// row's last cell. kPasteNone: cancelled.
constexpr int32_t kPasteNone = 0;
constexpr int32_t kPasteRowsBefore = 1;
constexpr int32_t kPasteRowsAfter = 2;
constexpr int32_t kPasteColumnsBefore = 3;
constexpr int32_t kPasteColumnsAfter = 4;

// The mode proposed once corrected for what fits: column modes become
// kPasteRowsBefore when the widened table would not fit, row modes
// kPasteColumnsBefore when the lengthened one would not.
int32_t CorrectedPasteMode(int32_t proposed, int columnsFit, int rowsFit);
// Offers the corrected proposal, the modes that do not fit disabled; the
// chosen mode, or kPasteNone when cancelled or when the dialog cannot be
// shown (a paste the user was not asked about is not done).
int32_t RunPasteCellsDialog(DocumentView* view, int32_t proposed, int columnsFit, int rowsFit);
