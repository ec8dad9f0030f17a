// The change stamp of a document.
#include "base/numbers/calendar.h"
#include "document/model/document.h"
#include "views/views.h"

int MarkDocumentChanged(Document* document) {
    if (!document->editorRecorded) RecordDocumentEditor(document);
    document->editorRecorded = 1;
    document->modifiedTime = static_cast<uint32_t>(GetCurrentTimeSeconds(nullptr));
    document->modified = 1;
    document->needsSave = 1;
    return 1;
}
