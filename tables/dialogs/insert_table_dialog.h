// The dialog that asks for the size and the cell margins of a new table.
#pragma once
#include <cstdint>

struct DocumentView;

// A new table has at most this many columns (the cells are limited by the table record).
constexpr int32_t kMaxNewTableColumns = 200;

// Rows and columns come in as proposed and go out as chosen (rows at most
// maxRows); the cell margins go out left, top, right, bottom in 1/1200
// inch. 1 when the user confirmed, 0 when cancelled or when the dialog
// cannot be shown.
int RunInsertTableDialog(DocumentView* view, int32_t* rows, int32_t* columns, int16_t margins[4], int32_t maxRows);
