// The insertion of field codes at a view's cursor, one routine a kind. Each
// builds the whole code with every byte it does not name set to 0 and
// inserts it with the cursor's format; 1 when inserted, else 0.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;

int InsertPageNumberField(DocumentView* view, int mode, int style);
int InsertPageCountField(DocumentView* view, int mode, int style);
// The time stamp is the current time; types 2 and 3 follow the clock.
int InsertDateTimeField(DocumentView* view, const char* picture, int unused, int dateType);
int InsertNumberingField(DocumentView* view, int style);
int InsertFileNameField(Document* document, DocumentView* view, int parameter);
int InsertUserDataField(Document* document, DocumentView* view, int fieldNumber);
int InsertRecordNumberField(DocumentView* view, int parameter);
// Makes sure the document has a summary first; 0 when it cannot have one.
int InsertSummaryField(Document* document, DocumentView* view, int item);
int InsertNamePartField(Document* document, DocumentView* view, int part);
// A database field showing the field's value in room for capacity bytes (cut
// to what a code can hold), its value area empty.
int InsertDatabaseFieldCode(DocumentView* view, int field, int capacity, int blankSuppression);
// The formula is kept with at most 255 characters.
int InsertFormulaField(Document* document, DocumentView* view, int decimals, int grouping, int hide,
                       const char* formula);
