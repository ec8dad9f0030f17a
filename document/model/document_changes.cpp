// The change stamp of a document.
#include "base/numbers/calendar.h"
#include "document/model/document.h"
#include "document/model/document_hooks.h"

int MarkDocumentChanged(Document* document) {
    // The editor is recorded only while the flag is clear; the flag is set even when no hook is
    // installed to record one.
    if (!document->editorRecorded) RecordLastEditor(document);
    document->editorRecorded = 1;
    document->modifiedTime = static_cast<uint32_t>(GetCurrentTimeSeconds(nullptr));
    document->modified = 1;
    document->needsSave = 1;
    return 1;
}
