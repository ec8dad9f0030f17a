// The one undo history of the program: a bounded array of entries of every
// open document, oldest first. Each entry names its step's undo type and owns
// the record that reverses it; the callback performs, frees or names it.
#pragma once
#include <cstdint>

struct Document;
struct DocumentView;
struct UndoRecord;
struct UndoEntry;

// Callback operations.
constexpr int kUndoPerform = 0;
constexpr int kUndoFree = 1;
constexpr int kUndoDescribe = 2;

using UndoCallback = intptr_t (*)(UndoEntry* entry, int operation, int size, void* bufferOrView);

struct UndoEntry {
    int32_t type;
    UndoRecord* record;
    UndoCallback callback;  // NULL: the slot is free
    // Nonzero: undone and redone together with the document's entry before
    // it, as one step of a group (see BeginUndoGroup).
    int32_t joinsPrevious;
};

constexpr int32_t kUndoTypeCount = 140;    // types 1..139; 0 is no type
constexpr int32_t kDefaultUndoLimit = 99;  // the setting's default
constexpr int32_t kUndoGrowth = 8;

// Set only while an entry is being performed: commits then never discard
// redo steps. PerformUndoEntry sets and clears it.
void SetUndoRunning(int32_t running);

int32_t GetUndoLimit();
// Stores the limit (at least 1) and releases the oldest entries that no longer fit.
void SetUndoLimit(int32_t count);
int32_t CountUndoEntries();
int32_t UndoHistoryCapacity();
void CompactUndoHistory();
void TrimUndoHistory(int32_t extra);
// 1 when the entry was stored; 0 when no slot could be had (the caller keeps the record).
int AddUndoEntry(int32_t type, UndoRecord* record, UndoCallback callback, UndoEntry* slot, int makeRoom);
UndoEntry* NextUndoEntry(UndoEntry* entry);
UndoEntry* PreviousUndoEntry(UndoEntry* entry);
intptr_t PerformUndoEntry(UndoEntry* entry, DocumentView* view);
intptr_t DescribeUndoEntry(UndoEntry* entry, char* buffer, int size);
intptr_t ReleaseUndoEntry(UndoEntry* entry);
int UndoCheckpoint(int ignored);

// The constant type table: undo flag, partner type and name text of a type
// (types outside 0..139 answer 0).
int IsUndoType(int32_t type);
int32_t UndoPartnerType(int32_t type);
uint16_t UndoTypeText(int32_t type);
// How a type's record holds pointers (kUndoFamily*, 0 for types 0 and 140,
// 17 for types of no family of their own).
int UndoRecordFamilyOf(int32_t type);
constexpr int kUndoFamilySnapshot = 1;
constexpr int kUndoFamilyParaFormat = 2;
constexpr int kUndoFamilyRangeList = 3;
constexpr int kUndoFamilyDrag = 4;
// Paragraph snapshots whose copies keep their index-entry codes: a built
// index or table of contents (types 86-89), and with the index table as it
// stood, an index-entry edit (types 90, 91).
constexpr int kUndoFamilyGenerated = 5;
constexpr int kUndoFamilyIndexEdit = 6;
constexpr int kUndoFamilyObjects = 7;
constexpr int kUndoFamilyObjectReferences = 8;
constexpr int kUndoFamilyRemovedObjects = 9;
constexpr int kUndoFamilyGroups = 10;
constexpr int kUndoFamilyFrameLinks = 11;
constexpr int kUndoFamilyGuideLines = 12;
constexpr int kUndoFamilyGrid = 13;
constexpr int kUndoFamilySection = 14;
constexpr int kUndoFamilyObjectList = 15;
constexpr int kUndoFamilyDatabase = 16;
constexpr int kUndoFamilyOther = 17;
UndoEntry* NextDocumentUndoEntry(UndoEntry* entry, const Document* document);
UndoEntry* PreviousDocumentUndoEntry(UndoEntry* entry, const Document* document);
UndoEntry* LastUndoEntry(const Document* document);
UndoEntry* FirstRedoEntry(const Document* document);
// Stores the record under the type; 1, or 0 when nothing was stored (the caller keeps the record).
int CommitUndo(int32_t type, UndoRecord* record, int newEdit);

// The steps a command records for the document between these two calls are
// undone and redone as one, named by the first of them. Groups nest; the
// outermost one counts. Steps of other documents are not joined.
void BeginUndoGroup(const Document* document);
void EndUndoGroup(const Document* document);
// The first entry of the step the document's entry belongs to.
UndoEntry* StepHeadEntry(UndoEntry* entry, const Document* document);
// Undoes the document's last step (undo nonzero) or redoes its first redo
// step, every entry of it; 1 when all of them were performed.
int PerformDocumentStep(Document* document, DocumentView* view, int undo);
