// Running a list template: the text of each record of the document's data
// source put into the document at the cursor, a paragraph per record.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;
struct ListTemplate;

// The undo step of a list put in by a template.
constexpr int32_t kUndoTypeListTemplate = 112;

bool IsDbaseSourceKind(int16_t kind);
// Whether the document's data source names its fields in its first record
// (a delimited file only), which is then no record to list.
bool FirstRecordHoldsNames(const Document* document);

// Puts the run text (see PrepareTemplateText) in once for each record the
// selection walks (kSelectRange: first to last), a paragraph break between
// records, the names record skipped when the document's first record holds
// them. With columns (labels) the records go into the cells of a new table
// of that many columns, row after row, each row at least rowValue high;
// more than 2700 records or 1000 rows are refused with a message. 1 when the
// list was made, 0 when the data source does not open, the selection is
// empty or the table cannot be made.
int ProduceList(Document* document, DocumentView* view, const char* runText, int32_t columns, int32_t rowValue,
                int32_t selection, int32_t first, int32_t last);
// The template's data source, kind and first-record-names option become
// the document's.
void UseTemplateSource(Document* document, const ListTemplate* record);
// Makes the template's data source the document's and runs its text there
// as one undo step. 1 when the list was made.
int RunListTemplate(Document* document, DocumentView* view, ListTemplate* record);
