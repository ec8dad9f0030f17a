// The index-entry table: adding places, its limits, copies between
// documents, and places that name their flows by checked handles.
#include "fields/index_entries.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "document/model/text_flow.h"
#include "fields/field_copies.h"
#include "tests/support/test_document.h"

namespace {

// Checks the index entry table directly, with no view or dialog: how a text finds or creates its
// entry and place, when adding is refused, and how entries are copied to another document or saved
// for undo. AddIndexReference returns the entry number and gives the place number through its last
// argument, and the tests then inspect the record through Entry. The fixture gives each test a
// document of its own, so numbering starts at 0. A place is tied to a flow by
// SetIndexOccurrenceFlow and looked up again by IndexPlaceFlow.
class IndexTable : public ::testing::Test {
protected:
    IndexEntry* Entry(int number) { return IndexEntryAt(doc.get(), number); }
    TestDocument doc;
};

TEST_F(IndexTable, MarkingTheSameTextAgainInAnyCaseAddsAPlaceAndKeepsTheFirstSpelling) {
    struct Case {
        const char* text;
        int pageKey;
        int entry;
        int subEntry;
        const char* kept;
    };
    const Case cases[] = {
        {"Apple", 0, 0, 0, "Apple"}, {"APPLE", 3, 0, 1, "Apple"},  {"pear", 0, 1, 0, "pear"},
        {"apple", 2, 0, 2, "Apple"}, {"aPPle", -1, 0, 0, "aPPle"},  // a negative key only respells the entry
    };
    // The rows share one table, so their order matters: "APPLE" becomes place 1 of entry 0 and
    // "apple" place 2, while the row with key -1 adds none, which leaves three places.
    for (const Case& c : cases) {
        int subEntry = -1;
        EXPECT_EQ(AddIndexReference(doc.get(), c.pageKey, 0, c.text, &subEntry), c.entry) << c.text;
        EXPECT_EQ(subEntry, c.subEntry) << c.text;
        EXPECT_STREQ(Entry(c.entry)->text, c.kept) << c.text;
    }
    EXPECT_EQ(doc->indexEntries.count, 2);
    EXPECT_EQ(Entry(0)->subEntryCount, 3);
    EXPECT_EQ(Entry(0)->subEntries[1].pageKey, 3);
}

TEST_F(IndexTable, FreedPlacesAndSlotsAreTakenAgainBeforeTheTableGrows) {
    int subEntry = -1;
    ASSERT_EQ(AddIndexReference(doc.get(), 0, 0, "one", &subEntry), 0);
    ASSERT_EQ(AddIndexReference(doc.get(), 0, 0, "one", &subEntry), 0);
    ASSERT_EQ(AddIndexReference(doc.get(), 0, 0, "two", &subEntry), 1);
    // Marks the place as free by its key; the place count still includes it, so it stays 2 when
    // the next reference fills place 0.
    Entry(0)->subEntries[0].pageKey = kFreeSubEntry;
    EXPECT_EQ(AddIndexReference(doc.get(), 5, 0, "ONE", &subEntry), 0);
    EXPECT_EQ(subEntry, 0);
    EXPECT_EQ(Entry(0)->subEntryCount, 2);
    // The old text "one" is still in the slot, but the flags release it. The new entry starts over
    // with its own text, flags and a single place.
    Entry(0)->flags = kIndexEntryDeleted | kIndexEntryFree;
    EXPECT_EQ(AddIndexReference(doc.get(), 0, kIndexEntryAutomatic, "three", &subEntry), 0) << "the free slot";
    EXPECT_STREQ(Entry(0)->text, "three");
    EXPECT_EQ(Entry(0)->flags, kIndexEntryAutomatic);
    EXPECT_EQ(Entry(0)->subEntryCount, 1);
    EXPECT_EQ(doc->indexEntries.count, 2);
}

TEST_F(IndexTable, AnEntryKeepsNinetyNineCharactersAndRefusesAPlaceBeyondItsRoom) {
    const std::string longText(120, 'x');
    int subEntry = -1;
    ASSERT_EQ(AddIndexReference(doc.get(), 0, 0, longText.c_str(), &subEntry), 0);
    // Longer text is cut without an error: 120 characters go in and 99 stay.
    EXPECT_EQ(std::string(Entry(0)->text), longText.substr(0, 99));

    // An entry's places and text fit the largest heap block: one place more is refused, the entry unchanged.
    const int most = (kIndexPlaceRoom - 4) / 8;
    std::vector<IndexSubEntry> places(static_cast<size_t>(most), IndexSubEntry{0, 1, 0});
    // Appends the full entry in one call; it becomes entry 1 behind the long text.
    ASSERT_EQ(AppendIndexEntry(doc.get(), 0, places.data(), static_cast<int16_t>(most), "full"), 1);
    EXPECT_EQ(AddIndexReference(doc.get(), 0, 0, "full", &subEntry), -1);
    EXPECT_EQ(Entry(1)->subEntryCount, most);
}

TEST_F(IndexTable, ACopiedPlaceBringsItsEntryWithItsFlagsUnlessOnlyFlagged) {
    TestDocument target;
    int subEntry = -1;
    // The free key creates the entry with its flags but leaves its place unused.
    ASSERT_EQ(AddIndexReference(doc.get(), kFreeSubEntry, kIndexEntryAutomatic, "auto", &subEntry), 0);
    // Entry 0 exists, yet with the third argument set to 1 it is not copied; with 0, further down,
    // it is. The fourth argument is the entry number.
    EXPECT_EQ(CopyIndexEntryBetweenDocuments(doc.get(), target.get(), 1, 0, &subEntry), -1);
    EXPECT_EQ(CopyIndexEntryBetweenDocuments(doc.get(), target.get(), 0, 1, &subEntry), -1) << "no such entry";
    ASSERT_EQ(CopyIndexEntryBetweenDocuments(doc.get(), target.get(), 0, 0, &subEntry), 0);
    EXPECT_EQ(IndexEntryAt(target.get(), 0)->flags, kIndexEntryAutomatic);
    // The source place was free, but its copy gets key 0 and is therefore in use.
    EXPECT_EQ(IndexEntryAt(target.get(), 0)->subEntries[subEntry].pageKey, 0);
}

// A place names its flow by a handle: once the flow is freed (a frame
// deleted), the place has no flow instead of an address of freed memory.
TEST_F(IndexTable, APlaceOfAFreedFlowHasNoFlowAndCodesOutOfRangeBindNothing) {
    int subEntry = -1;
    ASSERT_EQ(AddIndexReference(doc.get(), 0, 0, "framed", &subEntry), 0);
    const int16_t geometry[kFlowGeometryWords] = {0, 0, 2400, 1200, 0, 0, 0, 0};
    TextFlow* frameFlow = CreateTextFlow(doc.get(), 0, geometry, kFlowFrame, nullptr, 0);
    ASSERT_NE(frameFlow, nullptr);
    // There is one entry with one place, so a 1 for either number, or a negative one, is refused
    // and nothing is bound.
    EXPECT_EQ(SetIndexOccurrenceFlow(frameFlow, 0, 1), 0);
    EXPECT_EQ(SetIndexOccurrenceFlow(frameFlow, 1, 0), 0);
    EXPECT_EQ(SetIndexOccurrenceFlow(frameFlow, -1, 0), 0);
    ASSERT_EQ(SetIndexOccurrenceFlow(frameFlow, 0, 0), 1);
    // A reference into the table, valid here because no entry or place is added after it.
    const IndexSubEntry& place = Entry(0)->subEntries[0];
    EXPECT_EQ(IndexPlaceFlow(doc.get(), place), frameFlow);
    EXPECT_EQ(IndexPlacePage(doc.get(), place), 0);
    FreeTextFlow(frameFlow);
    EXPECT_EQ(IndexPlaceFlow(doc.get(), place), nullptr);
    // Page 0 is a valid answer, so a place without a flow gives -1 instead.
    EXPECT_EQ(IndexPlacePage(doc.get(), place), -1);
    // The handle of a flow is honoured only for its own document.
    TextFlow* kept = CreateTextFlow(doc.get(), 0, geometry, kFlowFrame, nullptr, 0);
    ASSERT_EQ(SetIndexOccurrenceFlow(kept, 0, 0), 1);
    TestDocument other;
    // The place itself is bound again and valid; it is the other document that makes the lookup
    // fail.
    EXPECT_EQ(IndexPlaceFlow(other.get(), place), nullptr);
    EXPECT_EQ(IndexPlaceFlow(doc.get(), place), kept);
    FreeTextFlow(kept);
}

TEST_F(IndexTable, AnUndoCopyOfTheTableIsDeepAndSwapsBackExactly) {
    int subEntry = -1;
    ASSERT_EQ(AddIndexReference(doc.get(), 4, 0, "kept", &subEntry), 0);
    doc->indexOptions = 0x81;
    IndexTableCopy copy{};
    ASSERT_EQ(SaveIndexTableCopy(doc.get(), &copy), 1);
    // Three kinds of change follow the copy: a place in the old entry, a new entry and other
    // options. A shallow copy would let the first show through.
    ASSERT_EQ(AddIndexReference(doc.get(), 7, 0, "KEPT", &subEntry), 0);
    ASSERT_EQ(AddIndexReference(doc.get(), 0, 0, "new", &subEntry), 1);
    doc->indexOptions = 0;
    // Returns 1 but leaves the filled copy as it was. Had it been taken again, the swap would
    // bring back two entries instead of one.
    EXPECT_EQ(SaveIndexTableCopy(doc.get(), &copy), 1) << "a copy is taken once";
    SwapIndexTable(doc.get(), &copy);
    EXPECT_EQ(doc->indexEntries.count, 1);
    EXPECT_EQ(doc->indexOptions, 0x81);
    EXPECT_EQ(Entry(0)->subEntryCount, 1);
    EXPECT_EQ(Entry(0)->subEntries[0].pageKey, 4);
    // The swap exchanges both sides, so the copy now holds the newer table with two entries, ready
    // for a swap the other way.
    EXPECT_EQ(copy.count, 2);
    FreeIndexTableCopy(&copy);
    EXPECT_EQ(copy.entries, nullptr);
}

TEST(IndexText, TrimmingDropsBlanksAndTabsAtTheEndsAndTurnsInnerTabsIntoBlanks) {
    const char* cases[][2] = {{" \tword\t ", "word"}, {"two\twords", "two words"}, {"\t \t", ""}, {"", ""}};
    for (const auto& c : cases) {
        // Trimming works in place, so it needs a writable copy of the literal.
        char text[32];
        std::snprintf(text, sizeof text, "%s", c[0]);
        TrimIndexText(text);
        EXPECT_STREQ(text, c[1]) << c[0];
    }
}

}  // namespace
