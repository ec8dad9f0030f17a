#include <gtest/gtest.h>

#include "document/formats/sections.h"
#include "tests/support/document_fixture.h"

namespace {

TEST(SectionPool, HoldsEightHundredFiftyEightSectionsAndRefusesTheNext) {
    FormatPoolDocument doc;
    Section section = {};
    for (int i = 0; i < 858; ++i) {
        section.sectionNumber = static_cast<int16_t>(i);
        ASSERT_EQ(AddSection(doc.get(), &section), i);
    }
    section.sectionNumber = 858;
    EXPECT_EQ(AddSection(doc.get(), &section), -1);
    EXPECT_EQ(doc->sections.count, 858);
    EXPECT_EQ(doc->sections.records[857].sectionNumber, 857) << "a refused add keeps the table";

    // A released slot still takes a new section in a full table.
    ReleaseSection(doc.get(), 400);
    EXPECT_EQ(AddSection(doc.get(), &section), 400);
    EXPECT_EQ(doc->sections.records[400].sectionNumber, 858);
}

// A section added as a copy of one in the pool: the pool moves as it grows, and
// the copy is taken before. A record past one pool chunk is a chunk of its own,
// freed when it moves, so a copy taken after the move reads freed memory.
TEST(SectionPool, AddsACopyOfItsOwnRecordWhileItGrows) {
    FormatPoolDocument doc;
    Section first = {};
    first.sectionNumber = 7;
    first.margins[0] = 1234;
    first.firstPageNumber = 9;
    ASSERT_EQ(AddSection(doc.get(), &first), 0);
    const Section* before = doc->sections.records;
    bool moved = false;
    for (int i = 1; i < 200; ++i) {
        ASSERT_EQ(AddSection(doc.get(), &doc->sections.records[0]), i);
        moved = moved || doc->sections.records != before;
        before = doc->sections.records;
        const Section& added = doc->sections.records[i];
        ASSERT_EQ(added.sectionNumber, 7) << i;
        ASSERT_EQ(added.margins[0], 1234) << i;
        ASSERT_EQ(added.firstPageNumber, 9) << i;
    }
    EXPECT_TRUE(moved) << "the pool never had to move";
}

}  // namespace
