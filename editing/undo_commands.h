// The undo and redo commands, the texts of steps for menus and lists, the
// callback that serves every history entry, and clearing a document's steps.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;
struct UndoEntry;

constexpr uint16_t kCommandUndo = 1204;
constexpr uint16_t kCommandRedo = 1205;
constexpr int kUndoTextSize = 80;

int UndoRedoCommand(DocumentView* view, int undo);
intptr_t UndoEntryCallback(UndoEntry* entry, int operation, int size, void* bufferOrView);
int GetUndoText(Document* document, char* buffer, int size);
int GetRedoText(Document* document, char* buffer, int size);
int RefreshUndoLists(Document* document);
int ClearDocumentUndo(Document* document);
