#include "views/window/document_editor.h"

#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "document/model/document.h"

namespace {

constexpr int kBusinessName = 10;
constexpr int kBusinessFirstName = 11;
constexpr int kPrivateName = 0;
constexpr int kPrivateFirstName = 1;

EditorNameHooks editorNameHooks;

const char* UserField(int field) {
    return editorNameHooks.userDataField ? editorNameHooks.userDataField(field) : nullptr;
}

bool IsEmpty(const char* text) { return !text || !*text; }

// The document owns its texts (it frees them and reads them from files), so
// it keeps copies, never the user data's own fields.
void Replace(char** held, const char* text) {
    if (*held && text && StrCmp(*held, text) == 0) return;
    MemFree(*held);
    *held = text ? StrDup(text) : nullptr;
}

}  // namespace

void SetEditorNameHooks(const EditorNameHooks& hooks) { editorNameHooks = hooks; }

void RecordDocumentEditor(Document* document) {
    const char* name = UserField(kBusinessName);
    const char* firstName = UserField(kBusinessFirstName);
    if (IsEmpty(name) && IsEmpty(firstName)) {
        name = UserField(kPrivateName);
        firstName = UserField(kPrivateFirstName);
    }
    Replace(&document->lastEditorName, name);
    Replace(&document->lastEditorFirstName, firstName);
}
