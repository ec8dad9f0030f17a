// The commands that turn text into tables and back, and sort.
#pragma once
#include <cstdint>

struct DocObject;
struct DocumentView;

// The table commands of a table in the text: 6110 makes it text. 1 when
// the command was the table's (whatever came of it), 0 for any other.
int HandleTableCommand(DocumentView* view, DocObject* tableObject, uint16_t command);
// Command 6111: the selected paragraphs become a table.
int TextToTableCommand(DocumentView* view);
