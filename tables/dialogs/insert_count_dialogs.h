// The dialogs that ask how many rows or columns go into a table.
#pragma once
#include <cstdint>

struct DocumentView;

// The count comes in as proposed and goes out as chosen, from 1 to maximum.
// A non-zero append flag asks for rows after the table's last row (columns
// after each row's last cell), zero for rows above the selected rows
// (columns left of the selected columns). 1 when the user confirmed, 0 when
// cancelled or when the dialog cannot be shown.
int RunInsertRowsDialog(DocumentView* view, int32_t* count, int32_t maximum, int32_t* append);
int RunInsertColumnsDialog(DocumentView* view, int32_t* count, int32_t maximum, int32_t* append);
