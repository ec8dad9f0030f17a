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

}  // namespace
