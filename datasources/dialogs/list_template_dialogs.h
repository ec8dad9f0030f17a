// The list-template dialogs: the manager of command 6006 and the editor of
// one template, and the choice of a template's data source.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct DocumentView;
struct ListTemplate;

// Command 6006. The document's own data source is kept through the dialog.
// 1, or 0 when the dialog cannot be made.
int RunListTemplates(Document* document, DocumentView* view);
// The editor of the template: 1 when it was changed and saved.
int EditListTemplate(HWND owner, Document* document, DocumentView* view, ListTemplate* record);
// The file dialog choosing a data source for the document; 1 when a file was
// chosen: path gets it, the document's kind and first-record-names option
// follow the dialog's choice.
int ChooseDataSource(HWND owner, Document* document, DocumentView* view, char* path);
