// The dialogs of the two sorts: up to three keys, each a column and a
// direction, the header option and the case option; the paragraph sort also
// asks for its separator.
#pragma once
#include <cstdint>

struct DocumentView;
struct SortKeySettings;
struct Table;

// The key lists offer the fields of the selected paragraphs cut at the
// separator (words for a space, numbered columns otherwise; with the header
// option the first paragraph's fields name them). A changed separator is
// remembered at once and the fields counted again. 1 when confirmed; the
// keys and the header option are then written.
int RunSortParagraphsDialog(DocumentView* view, SortKeySettings* settings, int* header, char* separator);
// The key lists offer the table's columns by their letters (or, with the
// header option, by the texts of the first row's cells). 1 when confirmed.
int RunSortTableDialog(DocumentView* view, int32_t columns, SortKeySettings* settings, int* header, const Table* table);
