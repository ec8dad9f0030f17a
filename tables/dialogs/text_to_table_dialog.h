// The dialog of the text-to-table conversion: the separator, the quotes
// option, and the rows and columns the selection gives.
#pragma once
#include <cstdint>

struct DocumentView;

// Shows the separator choice (separator: at most 10 characters, empty for
// paragraphs) with the counted size, which follows every change; with
// paragraph cells a typed row count gives the columns and the other way
// round. The quotes flag follows its box at once; the separator, rows and
// columns are written when confirmed. A size beyond the table's cell limit
// brings a message afterwards, confirmed or not, and 0.
int RunTextToTableDialog(DocumentView* view, char* separator, int32_t* quotes, int32_t* rows, int32_t* columns);
