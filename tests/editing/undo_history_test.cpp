#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/memory/allocator.h"
#include "document/model/document.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_records.h"

namespace {

// Documents that only own undo entries: nothing else of them is touched.
struct BareDocument {
    std::unique_ptr<Document> doc = std::make_unique<Document>();
    BareDocument() { *doc = Document{}; }
    ~BareDocument() { ClearDocumentUndo(doc.get()); }
    Document* get() { return doc.get(); }
};

UndoRecord* Record(Document* document) {
    auto* record = static_cast<UndoRecord*>(MemAlloc(sizeof(ParagraphSnapshotRecord)));
    record->document = document;
    return record;
}

int FreedCount;
intptr_t CountingCallback(UndoEntry* entry, int operation, int, void*) {
    if (operation == kUndoFree) {
        ++FreedCount;
        MemFree(entry->record);
    }
    return 1;
}

std::vector<int32_t> TypesOf(Document* document) {
    std::vector<int32_t> types;
    for (UndoEntry* e = NextDocumentUndoEntry(nullptr, document); e; e = NextDocumentUndoEntry(e, document))
        types.push_back(e->type);
    return types;
}

class UndoHistory : public ::testing::Test {
protected:
    void TearDown() override { SetUndoLimit(kDefaultUndoLimit); }
};

}  // namespace

TEST_F(UndoHistory, TypeTablePairsTypesAndNames) {
    struct Case {
        int32_t type, partner, undo;
    };
    const Case cases[] = {{1, 2, 1},     {2, 1, 0},     {7, 9, 1},     {8, 9, 1},     {9, 8, 0},
                          {10, 11, 1},   {11, 10, 0},   {117, 116, 0}, {118, 121, 1}, {120, 121, 1},
                          {121, 120, 0}, {124, 125, 1}, {139, 138, 0}, {108, 109, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(UndoPartnerType(c.type), c.partner) << c.type;
        EXPECT_EQ(IsUndoType(c.type), c.undo) << c.type;
        EXPECT_EQ(UndoTypeText(c.type), UndoTypeText(UndoPartnerType(c.type))) << c.type;
    }
    EXPECT_EQ(UndoTypeText(124), UndoTypeText(1));
    EXPECT_EQ(UndoTypeText(20), UndoTypeText(8));
    EXPECT_EQ(IsUndoType(0), 0);
    EXPECT_EQ(IsUndoType(140), 0);
    EXPECT_EQ(UndoRecordFamilyOf(5), kUndoFamilyParaFormat);
    EXPECT_EQ(UndoRecordFamilyOf(73), kUndoFamilySnapshot);
    EXPECT_EQ(UndoRecordFamilyOf(0), 0);
}

// Growth by eight slots keeps one slot free below the limit; at the limit
// the oldest entry of the whole program goes, whichever document owns it.
TEST_F(UndoHistory, GrowsBySlotsAndReleasesTheOldestAtTheLimit) {
    BareDocument a, b;
    SetUndoLimit(8);  // the history is the process's: start from eight slots
    for (int i = 0; i < 8; ++i) ASSERT_EQ(CommitUndo(1, Record(i == 0 ? a.get() : b.get()), 1), 1);
    EXPECT_EQ(UndoHistoryCapacity(), 8);
    SetUndoLimit(20);
    ASSERT_EQ(CommitUndo(1, Record(b.get()), 1), 1);
    EXPECT_EQ(UndoHistoryCapacity(), 16);
    for (int i = 0; i < 6; ++i) ASSERT_EQ(CommitUndo(3, Record(b.get()), 1), 1);
    EXPECT_EQ(UndoHistoryCapacity(), 16);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(CommitUndo(3, Record(b.get()), 1), 1);
    EXPECT_EQ(UndoHistoryCapacity(), 20);
    EXPECT_EQ(CountUndoEntries(), 20);
    EXPECT_EQ(TypesOf(a.get()).size(), 1u);
    ASSERT_EQ(CommitUndo(3, Record(b.get()), 1), 1);  // a's entry was the oldest
    EXPECT_TRUE(TypesOf(a.get()).empty());
    EXPECT_EQ(CountUndoEntries(), 20);
}

// A full history without room to make keeps the record with the caller
// instead of reporting it stored.
TEST_F(UndoHistory, FullHistoryRefusesAnEntryItCannotPlace) {
    BareDocument a;
    SetUndoLimit(8);
    for (int i = 0; i < 8; ++i) ASSERT_EQ(CommitUndo(1, Record(a.get()), 1), 1);
    ASSERT_EQ(CountUndoEntries(), 8);
    FreedCount = 0;
    UndoRecord* kept = Record(a.get());
    EXPECT_EQ(AddUndoEntry(1, kept, CountingCallback, nullptr, 0), 0);
    EXPECT_EQ(FreedCount, 0);
    EXPECT_EQ(CountUndoEntries(), 8);
    MemFree(kept);
}

TEST_F(UndoHistory, LoweringTheLimitReleasesTheOldestThatNoLongerFit) {
    BareDocument a;
    SetUndoLimit(30);
    std::vector<UndoRecord*> records;
    for (int i = 0; i < 12; ++i) {
        records.push_back(Record(a.get()));
        ASSERT_EQ(AddUndoEntry(1 + 2 * (i % 3), records.back(), CountingCallback, nullptr, 1), 1);
    }
    FreedCount = 0;
    SetUndoLimit(5);
    EXPECT_EQ(FreedCount, 7);
    EXPECT_EQ(UndoHistoryCapacity(), 5);
    EXPECT_EQ(NextDocumentUndoEntry(nullptr, a.get())->record, records[7]);
    SetUndoLimit(0);  // no history of zero slots: one stays
    EXPECT_EQ(GetUndoLimit(), 1);
    EXPECT_EQ(CountUndoEntries(), 1);
    EXPECT_EQ(NextDocumentUndoEntry(nullptr, a.get())->record, records[11]);
}

// A new edit after two undos drops that document's redo steps and takes the
// first one's slot; a redo commit for a document without undo steps stores nothing.
TEST_F(UndoHistory, NewEditDiscardsOnlyItsDocumentsRedoSteps) {
    BareDocument a, b;
    ASSERT_EQ(CommitUndo(1, Record(a.get()), 1), 1);
    ASSERT_EQ(CommitUndo(3, Record(a.get()), 1), 1);
    ASSERT_EQ(CommitUndo(10, Record(b.get()), 1), 1);
    ASSERT_EQ(CommitUndo(5, Record(a.get()), 1), 1);
    ASSERT_EQ(CommitUndo(11, LastUndoEntry(b.get())->record, 0), 1);  // b's step undone in its slot
    // Undo a's two newest steps: each is re-committed as redo in its own slot.
    SetUndoRunning(1);
    UndoEntry* last = LastUndoEntry(a.get());
    ASSERT_EQ(CommitUndo(UndoPartnerType(last->type), last->record, 1), 1);
    last = LastUndoEntry(a.get());
    ASSERT_EQ(CommitUndo(UndoPartnerType(last->type), last->record, 1), 1);
    SetUndoRunning(0);
    EXPECT_EQ(TypesOf(a.get()), (std::vector<int32_t>{1, 4, 6}));
    UndoEntry* firstRedo = FirstRedoEntry(a.get());
    ASSERT_EQ(CommitUndo(124, Record(a.get()), 1), 1);
    EXPECT_EQ(TypesOf(a.get()), (std::vector<int32_t>{1, 124}));
    EXPECT_EQ(FirstRedoEntry(a.get()), nullptr);
    EXPECT_EQ(LastUndoEntry(a.get()), firstRedo);
    EXPECT_EQ(TypesOf(b.get()), (std::vector<int32_t>{11}));

    BareDocument c;
    UndoRecord* orphan = Record(c.get());
    EXPECT_EQ(CommitUndo(2, orphan, 0), 0);
    EXPECT_TRUE(TypesOf(c.get()).empty());
    FreeUndoRecord(2, orphan);
}

namespace {

// Performing an entry records its type and commits the record under the
// partner type in its own slot, as the real records do.
std::vector<int32_t> Performed;
intptr_t PartnerCallback(UndoEntry* entry, int operation, int, void*) {
    if (operation == kUndoFree) {
        MemFree(entry->record);
        return 1;
    }
    if (operation != kUndoPerform) return 0;
    Performed.push_back(entry->type);
    const int committed = CommitUndo(UndoPartnerType(entry->type), entry->record, 0);
    entry->callback = PartnerCallback;
    return committed;
}

void CommitPlain(int32_t type, Document* document) {
    ASSERT_EQ(CommitUndo(type, Record(document), 1), 1);
    UndoEntry* entry = LastUndoEntry(document);
    entry->callback = PartnerCallback;
}

}  // namespace

// The steps of a group, nested or not, go back newest first and come again
// oldest first, as one step named by its first; another document's step
// taken meanwhile stays apart, and so does the step after the group.
TEST_F(UndoHistory, AGroupIsUndoneAndRedoneAsOneStep) {
    BareDocument a, b;
    CommitPlain(1, a.get());
    BeginUndoGroup(a.get());
    CommitPlain(3, a.get());
    CommitPlain(10, b.get());
    CommitPlain(5, a.get());
    BeginUndoGroup(a.get());
    CommitPlain(7, a.get());
    EndUndoGroup(a.get());
    EndUndoGroup(a.get());
    CommitPlain(16, a.get());
    EXPECT_EQ(StepHeadEntry(LastUndoEntry(a.get()), a.get())->type, 16);

    Performed.clear();
    ASSERT_EQ(PerformDocumentStep(a.get(), nullptr, 1), 1);
    EXPECT_EQ(Performed, std::vector<int32_t>({16}));
    EXPECT_EQ(StepHeadEntry(LastUndoEntry(a.get()), a.get())->type, 3);
    ASSERT_EQ(PerformDocumentStep(a.get(), nullptr, 1), 1);
    EXPECT_EQ(Performed, std::vector<int32_t>({16, 7, 5, 3}));
    EXPECT_EQ(TypesOf(b.get()), std::vector<int32_t>({10}));

    Performed.clear();
    ASSERT_EQ(PerformDocumentStep(a.get(), nullptr, 1), 1);
    ASSERT_EQ(PerformDocumentStep(a.get(), nullptr, 0), 1);
    EXPECT_EQ(Performed, std::vector<int32_t>({1, 2}));
    ASSERT_EQ(PerformDocumentStep(a.get(), nullptr, 0), 1);
    EXPECT_EQ(Performed, std::vector<int32_t>({1, 2, 4, 6, 9}));
    EXPECT_EQ(StepHeadEntry(LastUndoEntry(a.get()), a.get())->type, 3);
}
