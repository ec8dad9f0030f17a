/*
 * Exercises the records and codes that tie index entries and footnotes to a document. Index marks
 * with the same text gather as places under one entry, and a freed place is filled before a new
 * one is added. A footnote code is built for a frame and then read back, which must lead to the
 * same frame through the document. Program resources are opened before the document is created.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/model/inline_codes.h"
#include "document/objects/text_frames.h"
#include "editing/objects/text_frames.h"
#include "fields/bookmarks.h"
#include "fields/footnotes.h"
#include "fields/index_entries.h"
#include "objects/model/object_placement.h"
#include "tests/support/document_ptr.h"
#include "tests/support/program_resources.h"

namespace {

class FieldRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(OpenProgramResources(), 1);
        doc.reset(CreateDocument(nullptr, 0));
        ASSERT_NE(doc, nullptr);
    }
    DocumentPtr doc;
};

TEST_F(FieldRecordsTest, MarkingATextAgainAddsAPlaceToItsEntry) {
    // The call returns the entry's index and writes the place within that entry to sub; -1 makes a
    // value that was not written show up.
    int sub = -1;
    const int entry = AddIndexReference(doc.get(), 0, 0, "Fruit:Apple", &sub);
    ASSERT_GE(entry, 0);
    EXPECT_EQ(sub, 0);
    // Letter case aside the text is the same entry, with a place more.
    EXPECT_EQ(AddIndexReference(doc.get(), 0, 0, "FRUIT:apple", &sub), entry);
    EXPECT_EQ(sub, 1);
    EXPECT_STREQ(doc->indexEntries.records[entry]->text, "Fruit:Apple");
    EXPECT_EQ(AddIndexReference(doc.get(), 0, 0, "Plain", &sub), entry + 1);
    EXPECT_EQ(sub, 0);
    // A freed place is taken again before the entry grows.
    doc->indexEntries.records[entry]->subEntries[0].pageKey = kFreeSubEntry;
    EXPECT_EQ(AddIndexReference(doc.get(), 0, 0, "Fruit:Apple", &sub), entry);
    EXPECT_EQ(sub, 0);
    // There were two places, and the freed place 0 was filled again, so the count stays at 2
    // instead of rising to 3.
    EXPECT_EQ(doc->indexEntries.records[entry]->subEntryCount, 2);
}

TEST_F(FieldRecordsTest, AFootnoteCodeIsOneWholeFieldNamingItsFrame) {
    const int16_t rect[4] = {600, 12000, 9600, 13200};
    TextFrameObject* frame = CreateFrameObject(doc.get(), nullptr, rect, nullptr, -1, kObjectInline, false, 0);
    ASSERT_NE(frame, nullptr);
    char code[kFootnoteCodeLength];
    BuildFootnoteCode(doc.get(), code, frame, "*", kFootnoteReference);
    // The code has to measure as a single unit of its full length, because text is walked unit by
    // unit and a shorter result would leave field bytes to be read as text.
    EXPECT_EQ(InlineUnitLength(code, sizeof code), static_cast<size_t>(kFootnoteCodeLength));
    EXPECT_EQ(FieldKind(code), kFieldFootnote);
    EXPECT_EQ(FootnoteFrameOfCode(doc.get(), code), frame);
    EXPECT_STREQ(FieldData(code) + kFootnoteMarkOffset, "*");
    EXPECT_EQ(FieldData(code)[kFootnoteValueOffset], kFootnoteReference);
}

}  // namespace
