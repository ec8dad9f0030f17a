// The change stamp of a document.
#include "base/numbers/calendar.h"
#include "document/model/document.h"

// The last editor's names come from the user data of the application shell;
// until that store exists the editor is taken as recorded with no names.
int MarkDocumentChanged(Document* document) {
    document->editorRecorded = 1;
    document->modifiedTime = static_cast<uint32_t>(GetCurrentTimeSeconds(nullptr));
    document->modified = 1;
    document->needsSave = 1;
    return 1;
}
