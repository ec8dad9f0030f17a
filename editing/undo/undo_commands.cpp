/*
 * Takes undo and redo steps for a view, serves the history's calls on its entries and fills the
 * strip lists. A command asks its list how far to go and hands each step to the history, which
 * calls UndoEntryCallback to perform, free or describe the record. Describing reads the buffer's
 * first character before writing the text, so callers must set it first. The lists are rebuilt
 * whole from the history's slots.
 */
#include "editing/undo/undo_commands.h"

#include <cstring>

#include "base/resources/resource_file.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_perform.h"
#include "editing/undo/undo_records.h"
#include "resources/resource_ids.h"

namespace {

// Messages to the strip lists of the undo and redo commands.
constexpr UINT kListEnable = 10;
constexpr UINT kListAppend = 1239;
constexpr UINT kListGetDropRect = 1244;
constexpr UINT kListSetDropRect = 1245;
constexpr UINT kListPicked = 1247;
constexpr UINT kListClear = 1248;
constexpr UINT kListInsert = 1256;
constexpr UINT kListItemHeight = 1262;
constexpr int kListShownItems = 10;
constexpr int kDefaultItemHeight = 13;
constexpr char kBareName = 'X';

UndoListHooks undoListHooks;

intptr_t SendToLists(uint16_t command, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!undoListHooks.sendToLists) return 0;
    return undoListHooks.sendToLists(command, message, wParam, lParam);
}

bool UndoListsVisible(const Document* document) {
    for (const DocumentView* view = document->firstView; view; view = view->nextOfDocument) {
        if (view->active) return true;
    }
    return false;
}

// Without an entry the buffer is left as it was. Otherwise its first character is cleared, so that
// a leftover kBareName cannot suppress the prefix.
int StepText(UndoEntry* entry, char* buffer, int size) {
    if (!entry) return 0;
    buffer[0] = 0;
    return static_cast<int>(DescribeUndoEntry(entry, buffer, size));
}

// With items 13 high, 4 steps give a bottom of 52 and 25 steps stop at 130; the rectangle's other
// sides stay as the list reported them.
void SizeDropDown(uint16_t command, int count, int itemHeight) {
    RECT rect{};
    SendToLists(command, kListGetDropRect, 0, reinterpret_cast<LPARAM>(&rect));
    rect.bottom = (count < kListShownItems ? count : kListShownItems) * itemHeight;
    SendToLists(command, kListSetDropRect, 0, reinterpret_cast<LPARAM>(&rect));
}

}  // namespace

void SetUndoListHooks(const UndoListHooks& hooks) { undoListHooks = hooks; }

int UndoRedoCommand(DocumentView* view, int undo) {
    const uint16_t command = undo ? kCommandUndo : kCommandRedo;
    intptr_t picked = SendToLists(command, kListPicked, 0, 0);
    if (picked < 0) picked = 0;
    Document* document = view->document;
    // The list answers with a position counted from 0, so a pick of 2 takes three steps.
    for (intptr_t i = 0; i <= picked; ++i) PerformDocumentStep(document, view, undo);
    return 1;
}

intptr_t UndoEntryCallback(UndoEntry* entry, int operation, int size, void* bufferOrView) {
    switch (operation) {
        case kUndoPerform: {
            UndoRecord* record = entry->record;
            const int result = PerformUndoRecord(entry->type, record);
            // Performing can commit into this very slot, so the entry is dropped only if it still
            // holds the record it started with.
            if (result == kPerformFailed && entry->record == record) {
                // The record is gone: its entry leaves the history with it.
                entry->callback = nullptr;
                CompactUndoHistory();
            }
            return result == kPerformDone ? 1 : 0;
        }
        case kUndoFree:
            FreeUndoRecord(entry->type, entry->record);
            return 1;
        case kUndoDescribe: {
            auto* buffer = static_cast<char*>(bufferOrView);
            if (entry->type < 1 || entry->type >= kUndoTypeCount) {
                if (size > 0) buffer[0] = 0;
                return 0;
            }
            // The size is not used here: the buffer must have room for kUndoTextSize characters.
            if (buffer[0] == kBareName) {
                LoadResString(nullptr, UndoTypeText(entry->type), buffer, kUndoTextSize);
                return static_cast<intptr_t>(std::strlen(buffer));
            }
            char name[kUndoTextSize] = {};
            LoadResString(nullptr, UndoTypeText(entry->type), name, sizeof name);
            const int prefix = IsUndoType(entry->type) ? kTextUndoPrefix : kTextRedoPrefix;
            LoadResString(nullptr, prefix, buffer, size);
            const size_t used = std::strlen(buffer);
            // strncat adds a terminator beyond its count: with a size of 80 and a prefix of 5, at
            // most 74 characters of the name fit. The test keeps the unsigned subtraction from
            // wrapping.
            if (used + 1 < static_cast<size_t>(size)) std::strncat(buffer, name, size - used - 1);
            return static_cast<intptr_t>(std::strlen(buffer));
        }
        default:
            return 0;
    }
}

int GetUndoText(Document* document, char* buffer, int size) {
    // The newest undo entry may be a later member of a group; the group's head gives the text, as
    // it does in the lists.
    return StepText(StepHeadEntry(LastUndoEntry(document), document), buffer, size);
}

int GetRedoText(Document* document, char* buffer, int size) { return StepText(FirstRedoEntry(document), buffer, size); }

int RefreshUndoLists(Document* document) {
    if (!UndoListsVisible(document)) return 0;
    SendToLists(kCommandUndo, kListClear, 0, 0);
    SendToLists(kCommandRedo, kListClear, 0, 0);
    int undos = 0, redos = 0;
    for (UndoEntry* entry = NextDocumentUndoEntry(nullptr, document); entry;
         entry = NextDocumentUndoEntry(entry, document)) {
        if (entry->joinsPrevious) continue;  // a group is listed once, by its first step
        char name[kUndoTextSize] = {kBareName};
        DescribeUndoEntry(entry, name, sizeof name);
        if (IsUndoType(entry->type)) {
            // The walk runs from the oldest slot to the newest: undo names go in at 0 and redo
            // names at the end, so the first item of either list is the step taken next.
            SendToLists(kCommandUndo, kListInsert, 0, reinterpret_cast<LPARAM>(name));
            ++undos;
        } else {
            SendToLists(kCommandRedo, kListAppend, 0, reinterpret_cast<LPARAM>(name));
            ++redos;
        }
    }
    SendToLists(kCommandRedo, kListEnable, redos > 0, 0);
    SendToLists(kCommandUndo, kListEnable, undos > 0, 0);
    int itemHeight = static_cast<int>(SendToLists(kCommandUndo, kListItemHeight, 0, 0));
    if (itemHeight == 0) itemHeight = kDefaultItemHeight;
    SizeDropDown(kCommandUndo, undos, itemHeight);
    SizeDropDown(kCommandRedo, redos, itemHeight);
    return 1;
}

int ClearDocumentUndo(Document* document) {
    bool released = false;
    // Releasing clears the slot's callback, so a search from the start finds the next entry each
    // time. Compaction waits until the loop is over and keeps other documents' entries.
    while (UndoEntry* entry = NextDocumentUndoEntry(nullptr, document)) {
        ReleaseUndoEntry(entry);
        released = true;
    }
    if (released) CompactUndoHistory();
    RefreshUndoLists(document);
    return 1;
}
