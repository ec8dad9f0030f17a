// Interim service: splitting and merging the tables of table paragraphs (refused), until the tables are built.
#include "tables/table_joins.h"

// Table rows cannot be moved between table objects yet: both are refused,
// and the paragraph edits leave the tables as they are.
int SplitTableAtParagraph(Document*, Paragraph*, Paragraph*) { return 0; }
int MergeTables(Document*, Paragraph*, Paragraph*) { return 0; }
