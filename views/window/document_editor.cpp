#include "views/window/document_editor.h"

#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "document/model/document.h"
#include "shell/shell.h"

namespace {

constexpr int kBusinessName = 10;
constexpr int kBusinessFirstName = 11;
constexpr int kPrivateName = 0;
constexpr int kPrivateFirstName = 1;

bool IsEmpty(const char* text) { return !text || !*text; }

// The document owns its texts (it frees them and reads them from files), so
// it keeps copies, never the user data's own fields.
void Replace(char** held, const char* text) {
    if (*held && text && StrCmp(*held, text) == 0) return;
    MemFree(*held);
    *held = text ? StrDup(text) : nullptr;
}

}  // namespace

void RecordDocumentEditor(Document* document) {
    UserData* data = TheUserData();
    const char* name = GetUserDataField(data, kBusinessName);
    const char* firstName = GetUserDataField(data, kBusinessFirstName);
    if (IsEmpty(name) && IsEmpty(firstName)) {
        name = GetUserDataField(data, kPrivateName);
        firstName = GetUserDataField(data, kPrivateFirstName);
    }
    Replace(&document->lastEditorName, name);
    Replace(&document->lastEditorFirstName, firstName);
}
