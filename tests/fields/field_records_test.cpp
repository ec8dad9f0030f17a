#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/model/inline_codes.h"
#include "fields/bookmarks.h"
#include "fields/footnotes.h"
#include "fields/index_entries.h"
#include "objects/frame_objects.h"
#include "objects/text_frame.h"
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

TEST_F(FieldRecordsTest, BookmarkNamesAreCutAndFoundAgain) {
    const std::string longName(40, 'b');
    const int first = AddBookmark(doc.get(), longName.c_str());
    ASSERT_GE(first, 0);
    EXPECT_EQ(std::strlen(doc->bookmarks.records[first].name), 29u);
    EXPECT_EQ(AddBookmark(doc.get(), longName.substr(0, 29).c_str()), first);
    EXPECT_EQ(AddBookmark(doc.get(), "other"), first + 1);
}

TEST_F(FieldRecordsTest, IndexEntriesKnowWhereTheirSubEntryStarts) {
    int sub = -1;
    const int entry = AddIndexEntryText(doc.get(), &doc->indexEntries, 0, 0, "Fruit:Apple", &sub);
    ASSERT_GE(entry, 0);
    EXPECT_EQ(sub, 6);
    EXPECT_EQ(AddIndexEntryText(doc.get(), &doc->indexEntries, 0, 0, "Fruit:Apple", &sub), entry);
    EXPECT_EQ(AddIndexEntryText(doc.get(), &doc->indexEntries, 0, 0, "Plain", &sub), entry + 1);
    EXPECT_EQ(sub, 0);
}

TEST_F(FieldRecordsTest, AFootnoteCodeIsOneWholeFieldNamingItsFrame) {
    const int32_t rect[4] = {600, 12000, 9000, 1200};
    TextFrameObject* frame = CreateFrameObject(doc.get(), nullptr, rect, nullptr, -1, kObjectInline, 0, 0);
    ASSERT_NE(frame, nullptr);
    char code[kFootnoteCodeLength];
    BuildFootnoteCode(doc.get(), code, frame, "*", kFootnoteReference);
    EXPECT_EQ(InlineUnitLength(code, sizeof code), static_cast<size_t>(kFootnoteCodeLength));
    EXPECT_EQ(FieldKind(code), kFieldFootnote);
    EXPECT_EQ(FootnoteFrameOfCode(doc.get(), code), frame);
    EXPECT_STREQ(FieldData(code) + kFootnoteMarkOffset, "*");
    EXPECT_EQ(FieldData(code)[kFootnoteValueOffset], kFootnoteReference);
}

}  // namespace
