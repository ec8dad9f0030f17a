#include "editing/undo/undo_history.h"

#include "base/memory/allocator.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_records.h"

namespace {

int32_t undoRunning = 0;

UndoEntry* slots;
int32_t capacity;
// Until start-up applies the setting.
int32_t undoLimit = 100;

// The open group: its document, its depth and whether its first step is stored.
const Document* groupDocument;
int32_t groupDepth;
bool groupHasStep;

bool Used(const UndoEntry& entry) { return entry.callback != nullptr; }

bool OfDocument(const UndoEntry& entry, const Document* document) {
    return Used(entry) && entry.record && entry.record->document == document;
}

intptr_t Release(UndoEntry& entry) {
    const intptr_t result = entry.callback(&entry, kUndoFree, 0, nullptr);
    entry.callback = nullptr;
    return result;
}

// Moves slots [from, capacity) down to `to` and clears the slots freed at the end.
void MoveDown(int32_t to, int32_t from) {
    const int32_t moved = capacity - from;
    for (int32_t i = 0; i < moved; ++i) slots[to + i] = slots[from + i];
    for (int32_t i = to + moved; i < capacity; ++i) slots[i] = UndoEntry{};
}

// Gives the array `count` slots; 0 leaves it as it was.
int ResizeSlots(int32_t count) {
    auto* grown = static_cast<UndoEntry*>(MemRealloc(slots, static_cast<uint32_t>(count) * sizeof(UndoEntry)));
    if (!grown) return 0;
    slots = grown;
    for (int32_t i = capacity; i < count; ++i) slots[i] = UndoEntry{};
    capacity = count;
    return 1;
}

// A step that lost the entries before it to the history's limit starts a step of its own.
void UnjoinOrphans() {
    for (int32_t i = 0; i < capacity; ++i) {
        UndoEntry& entry = slots[i];
        if (Used(entry) && entry.joinsPrevious && entry.record &&
            !PreviousDocumentUndoEntry(&entry, entry.record->document))
            entry.joinsPrevious = 0;
    }
}

}  // namespace

void SetUndoRunning(int32_t running) { undoRunning = running; }

int32_t GetUndoLimit() { return undoLimit; }

void SetUndoLimit(int32_t count) {
    // A history of no slots would lose every step the moment it is taken;
    // the smallest history keeps one.
    undoLimit = count < 1 ? 1 : count;
    TrimUndoHistory(0);
    if (capacity <= undoLimit) return;
    // The oldest entries that no longer fit go through their callbacks
    // before the array shrinks.
    const int32_t excess = CountUndoEntries() - undoLimit;
    CompactUndoHistory();
    for (int32_t i = 0; i < excess; ++i) Release(slots[i]);
    if (excess > 0) MoveDown(0, excess);
    UnjoinOrphans();
    const int32_t keep = undoLimit;
    auto* shrunk = static_cast<UndoEntry*>(MemRealloc(slots, static_cast<uint32_t>(keep) * sizeof(UndoEntry)));
    if (shrunk) slots = shrunk;
    capacity = keep;
}

int32_t CountUndoEntries() {
    int32_t used = 0;
    for (int32_t i = 0; i < capacity; ++i) used += Used(slots[i]) ? 1 : 0;
    return used;
}

int32_t UndoHistoryCapacity() { return capacity; }

void CompactUndoHistory() {
    const int32_t used = CountUndoEntries();
    for (int32_t i = 0; i < used;) {
        if (Used(slots[i])) {
            ++i;
            continue;
        }
        MoveDown(i, i + 1);
    }
}

void TrimUndoHistory(int32_t extra) {
    const int32_t n = CountUndoEntries() + extra - capacity;
    if (n < 1) return;
    for (int32_t i = 0; i < n && i < capacity; ++i) {
        if (Used(slots[i])) Release(slots[i]);
    }
    MoveDown(0, n < capacity ? n : capacity);
    UnjoinOrphans();
}

namespace {

// A slot taken again (a step performed, or a new edit in place of a redo
// step) keeps its place in its group; the caller decides for new edits.
UndoEntry* StoreUndoEntry(int32_t type, UndoRecord* record, UndoCallback callback, UndoEntry* slot, int makeRoom) {
    if (slot) {
        slot->type = type;
        slot->record = record;
        slot->callback = callback;
        return slot;
    }
    if (capacity <= CountUndoEntries() + 1 && capacity < undoLimit) {
        int32_t wanted = capacity + kUndoGrowth;
        if (wanted > undoLimit) wanted = undoLimit;
        ResizeSlots(wanted);  // a refused growth still leaves the old slots usable
    }
    TrimUndoHistory(makeRoom ? 1 : 0);
    for (UndoEntry* entry = NextUndoEntry(nullptr); entry; entry = NextUndoEntry(entry)) {
        if (Used(*entry)) continue;
        *entry = UndoEntry{type, record, callback, 0};
        return entry;
    }
    // No free slot: the record stays the caller's, who frees it.
    return nullptr;
}

// Whether a new step of the document joins the open group's first one.
int32_t JoinsOpenGroup(const Document* document) {
    if (groupDepth == 0 || groupDocument != document) return 0;
    if (groupHasStep) return 1;
    groupHasStep = true;
    return 0;
}

}  // namespace

int AddUndoEntry(int32_t type, UndoRecord* record, UndoCallback callback, UndoEntry* slot, int makeRoom) {
    return StoreUndoEntry(type, record, callback, slot, makeRoom) ? 1 : 0;
}

UndoEntry* NextUndoEntry(UndoEntry* entry) {
    if (!slots) return nullptr;
    const int32_t next = entry ? static_cast<int32_t>(entry - slots) + 1 : 0;
    return next < capacity ? &slots[next] : nullptr;
}

UndoEntry* PreviousUndoEntry(UndoEntry* entry) {
    if (!slots) return nullptr;
    const int32_t previous = entry ? static_cast<int32_t>(entry - slots) - 1 : capacity - 1;
    return previous >= 0 ? &slots[previous] : nullptr;
}

intptr_t PerformUndoEntry(UndoEntry* entry, DocumentView* view) {
    if (!slots || !entry || !entry->callback) return 0;
    undoRunning = 1;
    const intptr_t result = entry->callback(entry, kUndoPerform, 0, view);
    undoRunning = 0;
    return result;
}

intptr_t DescribeUndoEntry(UndoEntry* entry, char* buffer, int size) {
    if (!slots || !entry || !entry->callback) return 0;
    return entry->callback(entry, kUndoDescribe, size, buffer);
}

intptr_t ReleaseUndoEntry(UndoEntry* entry) {
    if (!slots || !entry || !entry->callback) return 0;
    return Release(*entry);
}

int UndoCheckpoint(int) { return 1; }

UndoEntry* NextDocumentUndoEntry(UndoEntry* entry, const Document* document) {
    for (entry = NextUndoEntry(entry); entry; entry = NextUndoEntry(entry)) {
        if (OfDocument(*entry, document)) return entry;
    }
    return nullptr;
}

UndoEntry* PreviousDocumentUndoEntry(UndoEntry* entry, const Document* document) {
    for (entry = PreviousUndoEntry(entry); entry; entry = PreviousUndoEntry(entry)) {
        if (OfDocument(*entry, document)) return entry;
    }
    return nullptr;
}

UndoEntry* LastUndoEntry(const Document* document) {
    UndoEntry* last = nullptr;
    for (UndoEntry* entry = NextDocumentUndoEntry(nullptr, document); entry;
         entry = NextDocumentUndoEntry(entry, document)) {
        if (IsUndoType(entry->type)) last = entry;
    }
    return last;
}

UndoEntry* FirstRedoEntry(const Document* document) {
    for (UndoEntry* entry = NextDocumentUndoEntry(nullptr, document); entry;
         entry = NextDocumentUndoEntry(entry, document)) {
        if (!IsUndoType(entry->type)) return entry;
    }
    return nullptr;
}

int CommitUndo(int32_t type, UndoRecord* record, int newEdit) {
    Document* document = record->document;
    const int undo = IsUndoType(type);
    if (undoRunning) newEdit = 0;
    UndoEntry* target;
    if (undo) {
        target = FirstRedoEntry(document);
        if (newEdit && target) {
            bool released = false;
            for (UndoEntry* entry = NextDocumentUndoEntry(target, document); entry;
                 entry = NextDocumentUndoEntry(entry, document)) {
                ReleaseUndoEntry(entry);
                released = true;
            }
            if (released) {
                CompactUndoHistory();
                target = FirstRedoEntry(document);
            }
            // The new entry takes this slot: its record goes now.
            target->callback(target, kUndoFree, 0, nullptr);
        }
    } else {
        target = LastUndoEntry(document);
        if (!target) return 0;
    }
    UndoEntry* stored = StoreUndoEntry(type, record, UndoEntryCallback, target, undo);
    if (!stored) return 0;
    if (undo && !undoRunning) stored->joinsPrevious = JoinsOpenGroup(document);
    RefreshUndoLists(document);
    return 1;
}

void BeginUndoGroup(const Document* document) {
    if (groupDepth++ > 0) return;
    groupDocument = document;
    groupHasStep = false;
}

void EndUndoGroup(const Document* document) {
    if (groupDepth == 0 || groupDocument != document || --groupDepth > 0) return;
    groupDocument = nullptr;
}

UndoEntry* StepHeadEntry(UndoEntry* entry, const Document* document) {
    while (entry && entry->joinsPrevious) {
        UndoEntry* previous = PreviousDocumentUndoEntry(entry, document);
        if (!previous) break;
        entry = previous;
    }
    return entry;
}

int PerformDocumentStep(Document* document, DocumentView* view, int undo) {
    if (undo) {
        // The group's entries go back newest first, down to its first one.
        for (UndoEntry* entry = LastUndoEntry(document); entry; entry = LastUndoEntry(document)) {
            const int32_t joined = entry->joinsPrevious;
            if (!PerformUndoEntry(entry, view)) return 0;
            if (!joined) return 1;
        }
        return 1;
    }
    UndoEntry* entry = FirstRedoEntry(document);
    if (!entry) return 0;
    do {
        if (!PerformUndoEntry(entry, view)) return 0;
        entry = FirstRedoEntry(document);
    } while (entry && entry->joinsPrevious);
    return 1;
}
