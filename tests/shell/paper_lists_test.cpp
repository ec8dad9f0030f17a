/*
 * Checks the paper list built for a printer: ids, sizes and names come back as separate arrays in
 * which one index means one paper, and the caller frees each with MemFree.
 */
#include "base/system/paper_lists.h"

#include "base/memory/allocator.h"
#include "tests/shell/shell_fixture.h"

namespace {

using PaperLists = ShellFixture;

TEST_F(PaperLists, TheBuiltInListDropsTheUserDefinedSizeAndKeepsTheArraysInStep) {
    uint16_t* ids = nullptr;
    PaperSize* sizes = nullptr;
    char* names = nullptr;
    int custom = 0;
    int count = GetPaperList("Printer,FILE", &ids, &sizes, &names, &custom);
    ASSERT_EQ(count, 7);
    EXPECT_EQ(custom, 1);
    // Sizes are in tenths of a millimetre: A4 is 2100 by 2970.
    const struct {
        uint16_t id;
        const char* name;
        int width, height;
    } expected[] = {{1, "Letter", 2159, 2794}, {5, "Legal", 2159, 3556}, {7, "Executive", 1842, 2667},
                    {8, "A3", 2970, 4200},     {9, "A4", 2100, 2970},    {11, "A5", 1480, 2100},
                    {13, "B5", 1820, 2570}};
    for (int k = 0; k < count; ++k) {
        EXPECT_EQ(ids[k], expected[k].id);
        // The names lie in one block of equal slots, so name 2 starts at 2 * kPaperNameSize.
        EXPECT_STREQ(names + k * kPaperNameSize, expected[k].name);
        EXPECT_EQ(sizes[k].width, expected[k].width);
        EXPECT_EQ(sizes[k].height, expected[k].height);
    }
    MemFree(ids);
    MemFree(sizes);
    MemFree(names);
    // Arrays not asked for are freed; the count stays.
    EXPECT_EQ(GetPaperList("Printer,FILE", nullptr, nullptr, nullptr, nullptr), 7);
}

}  // namespace
