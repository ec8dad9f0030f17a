// The undo and redo commands, the texts of steps for menus and lists, the
// callback that serves every history entry, and clearing a document's steps.
#pragma once
#include <cstdint>

#include "resources/resource_ids.h"
#include "wince/api/types.h"

struct Document;
struct DocumentView;
struct UndoEntry;

constexpr int kUndoTextSize = 80;

// The undo and redo lists are items of the control strips. Unset, no strip
// shows them: nothing is listed and a step picked from a list is the last one.
struct UndoListHooks {
    // Sends the message to the list of the command on every shown strip; the
    // answer of the strip with the focus, 0 without one.
    intptr_t (*sendToLists)(uint16_t command, UINT message, WPARAM wParam, LPARAM lParam);
};
void SetUndoListHooks(const UndoListHooks& hooks);

int UndoRedoCommand(DocumentView* view, int undo);
intptr_t UndoEntryCallback(UndoEntry* entry, int operation, int size, void* bufferOrView);
int GetUndoText(Document* document, char* buffer, int size);
int GetRedoText(Document* document, char* buffer, int size);
int RefreshUndoLists(Document* document);
int ClearDocumentUndo(Document* document);
