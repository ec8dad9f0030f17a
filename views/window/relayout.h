// Laying a whole document out again after a change that affects all of it,
// and opening the document's data source in the database companion.
#pragma once

struct Document;
struct DocumentView;

int RelayoutDocument(Document* document, DocumentView* view);
// Reads the current record of the data source again and lays the document out. 1.
int RefreshDataRecordCommand(Document* document, DocumentView* view);
// Lets the user choose the data file and starts the database companion on it;
// the file dialog's result.
int OpenDataSourceCommand(Document* document, DocumentView* view);
