// The mail-merge database of a document: the data source it is attached to,
// the record its database fields show, and the steps between records.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct DocumentView;
struct DataSource;

// The document's data source, opened from its stored path or, failing that,
// by the file's name in the document's own folder (the path that worked is
// stored). A path the document brought along is opened only once the user
// agreed. NULL when it cannot be opened.
DataSource* OpenMergeDatabase(Document* document);
// Loads the current record's texts (the field names for record 0) as the
// document's loaded record; 1, or 0 with the built-in names loaded instead.
int LoadMergeRecord(Document* document);
// Loads the record and lays the document out again; LoadMergeRecord's result.
int RefreshDatabaseFields(Document* document, DocumentView* view);
// The loaded text of a database field (the last one for a number beyond
// them), or NULL when nothing is loaded.
const char* LoadedMergeText(const Document* document, int32_t field);
// The names of the data source's fields, or the built-in names while none
// opens: one block of item pointers followed by the texts (free with MemFree);
// NULL when memory runs short.
char** GetDatabaseFieldNames(Document* document, int32_t* count);
// Room for a database field's value: the field's width in the data source,
// at least 24; 80 while the data source does not open.
int MergeFieldCapacity(Document* document, int32_t field);
// A merge print of the selected records walks the records the data source's
// selection file marks: the source opened on the first one, or NULL when it
// does not open or marks none.
DataSource* OpenMarkedRecords(Document* document);
// The document's number of the walk's current record (a names row passed
// over), or 0 at the walk's end.
int32_t MarkedRecord(Document* document, DataSource* source);
// Moves the walk on: the next marked record's number, or 0 at its end.
int32_t NextMarkedRecord(Document* document, DataSource* source);
// Ends the walk (NULL: nothing to end).
void CloseMarkedRecords(DataSource* source);
// The records the fields can show: the data source's, less a names row; 0
// when it does not open.
int32_t MergeRecordCount(Document* document);
// Shows the record in the database fields (a number past the last shows the
// last); below 1 the fields show their names again. 1 when a record shows.
int ShowMergeRecord(DocumentView* view, int32_t record);
// Commands 6037 (step -1), 6038 (step 0: the number typed into the box) and
// 6039 (step 1). 1 when the record changed.
int MergeRecordCommand(DocumentView* view, int step);
// Puts the current record's number into the tool-bar box (empty without a database).
void ShowMergeRecordNumber(DocumentView* view);
// Attaches the document to the data source at path, or detaches it; an undo
// step records the old attachment. 1, or 0 when the undo step was refused.
int AttachDatabase(Document* document, DocumentView* view, int detach, int16_t kind, int firstRecordNames,
                   const char* path);
// Command 6200: the file dialog choosing the data source. 1 when attached.
int RunAttachDatabaseDialog(HWND window, Document* document, DocumentView* view);
