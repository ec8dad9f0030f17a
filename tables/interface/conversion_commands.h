// The commands that turn text into tables and back, and sort.
#pragma once
#include <cstdint>

struct DocObject;
struct DocumentView;

// The table commands of a table: 6110 makes a table in the text text, 6112
// and 6113 sort its rows. 1 when
// the command was the table's (whatever came of it), 0 for any other.
int HandleTableCommand(DocumentView* view, DocObject* tableObject, uint16_t command);
// Command 6111: the selected paragraphs become a table.
int TextToTableCommand(DocumentView* view);
// Commands 6112 and 6113 outside a table: the selected paragraphs are
// sorted; in a table its rows.
int SortCommand(DocumentView* view);
