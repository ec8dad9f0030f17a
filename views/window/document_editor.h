// The last editor of a document: the user's name from the personal data,
// taken when the document is first changed.
#pragma once

struct Document;

// The business record's name fields (10 and 11), or the private record's (0
// and 1) when both are empty, become the document's last-editor texts.
void RecordDocumentEditor(Document* document);

// The personal data are the program's: its start-up code registers how a
// field is read. Unregistered, every field is empty.
struct EditorNameHooks {
    // The text of a field of the personal data, NULL when empty.
    const char* (*userDataField)(int field);
};
void SetEditorNameHooks(const EditorNameHooks& hooks);
