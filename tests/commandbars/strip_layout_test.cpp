/*
 * Checks how a strip's definitions become controls: their ids, their positions along the strip and
 * their widths. The tests put together definitions, let MakeStrip build and lay out the strip at a
 * chosen window size, and read the result through ControlRect or the locked record. Expected
 * positions follow from the default button width of 23 pixels, from gaps of 6 where an item does
 * not touch its neighbour, and from the client width passed to MakeStrip.
 */
#include "commandbars/strips/strip_layout.h"

#include "tests/commandbars/strip_fixture.h"

namespace {

constexpr uint16_t kFirst = 5600;

// The buttons get consecutive commands from 5600 on, so definition i has command 5600 + i and a
// test can look up a definition by calculation.
std::vector<StripItemDef> IconButtons(int n) {
    std::vector<StripItemDef> defs;
    for (int i = 0; i < n; ++i) defs.push_back(Def(static_cast<uint16_t>(kFirst + i), kKindIconButton));
    return defs;
}

class StripLayout : public StripTest {};

}  // namespace

TEST_F(StripLayout, ControlsAreNumberedByDefinitionAndFoundByCommand) {
    std::vector<StripItemDef> defs = IconButtons(5);
    // The group is definition 5 and has three controls, so the strip has six definitions but eight
    // controls. Its commands are 5903 to 5905, which is why 5906 is not found.
    defs.push_back(Def(5903, kKindCheckGroup, 23, 23, 3));
    HWND strip = MakeStrip(defs);
    ASSERT_NE(strip, nullptr);
    for (int k = 0; k < 3; ++k) EXPECT_NE(ControlRect(strip, 5, k).right, 0) << "control " << k;
    WithStrip(strip, [](DialogRecord* record, StripData* data) {
        // The third control of the group: 0x80 + 5 for the definition, plus 2 * 0x100 for the
        // control.
        EXPECT_GE(FindItemIndex(record, 0x285), 0);
        EXPECT_EQ(FindStripItemDef(data, 5905), 5);
        EXPECT_EQ(FindStripItemDef(data, 5906), -1);
        EXPECT_EQ(StripCommandOffset(data, 5904), 5);
        // The five buttons in front have one control each, so the group starts at record index 5;
        // index 6 belongs to the same definition but does not start it.
        EXPECT_EQ(FirstControlOfItemDef(record, 5), 5);
        EXPECT_EQ(StripItemDefIndex(record, 6), -1) << "the second control of the group";
    });
}

TEST_F(StripLayout, TrailingHelpAndCloseButtonsCountAndSitAtTheRightEnd) {
    struct Case {
        std::vector<uint16_t> commands;
        // Only help and close buttons at the very end are left out of the count. With help in
        // front of 5600 nothing is trailing, and both definitions count.
        int leading;
    } cases[] = {{{kCommandHelpButton, kCommandCloseButton}, 0},
                 {{5600, kCommandHelpButton, kCommandCloseButton}, 1},
                 {{kCommandHelpButton, 5600}, 2},
                 {{}, 0}};
    for (const Case& c : cases) {
        StripData data = {};
        std::vector<StripItemDef> defs;
        for (uint16_t command : c.commands) defs.push_back(Def(command, kKindIconButton));
        // The data only borrows the vector's storage, so the definitions must be complete before
        // this line and live until the count is taken. No window is needed for this function.
        data.items = defs.data();
        data.itemCount = static_cast<uint32_t>(defs.size());
        EXPECT_EQ(CountLeadingItemDefs(&data), c.leading);
    }
    // Twelve buttons and help and close in 300 pixels: the trailing two at
    // 242 and 271; a button beyond 300 - 3 x 29 = 213 goes out of sight.
    std::vector<StripItemDef> defs = IconButtons(12);
    defs.push_back(Def(kCommandHelpButton, kKindIconButton));
    defs.push_back(Def(kCommandCloseButton, kKindIconButton));
    HWND strip = MakeStrip(defs, kDockTop, 300);
    // A trailing button takes 23 + 6 = 29 pixels, which puts close at 300 - 29 = 271 and help at
    // 300 - 58 = 242.
    EXPECT_EQ(ControlRect(strip, 12).left, 242);
    EXPECT_EQ(ControlRect(strip, 13).left, 271);
    // Button 9 starts at 9 * 23 = 207 and stays. Button 10 would start at 230, past the limit of
    // 213, and is parked at 305, outside the 300 pixel window, instead of being removed.
    EXPECT_EQ(ControlRect(strip, 9).left, 207);
    EXPECT_EQ(ControlRect(strip, 10).left, 305);
}

TEST_F(StripLayout, MenuButtonsTouchAndOtherItemsKeepTheirGaps) {
    std::vector<StripItemDef> defs = {Def(7763, kKindMenuText, 0, 19), Def(7764, kKindMenuText, 0, 19),
                                      Def(5600, kKindIconButton), Def(5601, kKindIconButton)};
    // The menu items have width 0 in their definitions and are sized later, so the checks below
    // compare neighbouring edges and not fixed pixel values.
    defs[0].resource = 20000;
    defs[1].resource = 20001;
    defs[3].gap = -1;
    HWND strip = MakeStrip(defs);
    const RECT file = ControlRect(strip, 0), edit = ControlRect(strip, 1), icon = ControlRect(strip, 2);
    EXPECT_EQ(file.left, 6) << "the bar starts a gap in";
    EXPECT_EQ(edit.left, file.right);
    EXPECT_EQ(icon.left, edit.right + 6);
    EXPECT_EQ(ControlRect(strip, 3).left, icon.right - 1) << "gap -1 overlaps";
}

TEST_F(StripLayout, ASideStripIsAsWideAsItsWidestControl) {
    StripItemDef list = Def(7720, kKindList, 100, 24);
    list.fieldWidth = 100;
    // The strip is created with a docked width of 27, which the layout must replace: the field of
    // 100 gives a column of 104, and the strip adds another 4 for 108.
    HWND strip = MakeStrip({list}, kDockLeft, 120, 300, 27, 0);
    WithStrip(strip, [](DialogRecord*, StripData* data) {
        EXPECT_EQ(data->columnWidth, 104);
        EXPECT_EQ(data->dockedWidth, 108);
    });
}

TEST_F(StripLayout, StretchableFieldsShareTheFreeLength) {
    StripItemDef field = Def(7720, kKindList, 50, 24);
    field.fieldWidth = 50;
    field.minWidth = 50;
    field.maxWidth = 150;
    field.widthStep = 10;
    StripItemDef second = field;
    second.command = 7719;
    // The fields start at 0 and 52: 102 pixels at their minimum, 120 more
    // free: s = 6 reaches the length, so each grows by 5 steps.
    HWND strip = MakeStrip({field, second}, kDockTop, 102 + 120 + 5);
    // One step for both fields costs 20 pixels. Five steps take each from 50 to 50 + 5 * 10 = 100,
    // and the second field then ends at 202, inside the 227 available.
    EXPECT_EQ(ControlRect(strip, 0).right - ControlRect(strip, 0).left, 100);
    EXPECT_EQ(ControlRect(strip, 1).left, 52 + 50) << "moved by the growth of the first";
    EXPECT_EQ(ControlRect(strip, 1).right - ControlRect(strip, 1).left, 100);
    // With room to spare every field with a step takes its maximum; one
    // without a step keeps its minimum.
    StripItemDef fixed = field;
    fixed.command = 7751;
    fixed.widthStep = 0;
    HWND wide = MakeStrip({field, fixed}, kDockTop, 600, 27, 0, 27, 2101);
    EXPECT_EQ(ControlRect(wide, 0).right - ControlRect(wide, 0).left, 150);
    EXPECT_EQ(ControlRect(wide, 1).right - ControlRect(wide, 1).left, 50);
}

TEST_F(StripLayout, AnUnknownKindIsLeftOutAndTheStripKept) {
    std::vector<StripItemDef> defs = IconButtons(3);
    // Kind 9 gives no control, and the next button closes up to x = 23. The numbering still
    // follows the definitions, so the last button is found as 2 and not as 1.
    defs[1].kind = 9;
    HWND strip = MakeStrip(defs);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(ControlRect(strip, 1).right, 0);
    EXPECT_EQ(ControlRect(strip, 0).left, 0);
    EXPECT_EQ(ControlRect(strip, 2).left, 23);
}

TEST_F(StripLayout, DefinitionsPastTheControlIdRangeAreLeftOut) {
    // Control ids keep the definition in seven bits: a 129th would take the
    // ids of the first.
    HWND strip = MakeStrip(IconButtons(130), kDockTop, 4000);
    ASSERT_NE(strip, nullptr);
    WithStrip(strip, [](DialogRecord* record, StripData* data) {
        EXPECT_EQ(data->itemCount, static_cast<uint32_t>(kMaxStripItemDefs));
        EXPECT_EQ(record->itemCount, kMaxStripItemDefs);
        EXPECT_EQ(FindStripItemDef(data, kFirst + 128), -1);
        // The 128 ids fill the range 0x80 to 0xFF exactly, so the low byte has no value left for
        // another definition.
        EXPECT_EQ(record->items[0].id, 0x80);
        EXPECT_EQ(record->items[127].id, 0xFF);
    });
}

TEST_F(StripLayout, AMissingIconIsRecordedOnce) {
    StripItemDef def = Def(5600, kKindIconButton);
    def.resource = 4321;  // no such icon
    HWND strip = MakeStrip({def});
    WithStrip(strip, [](DialogRecord*, StripData* data) {
        EXPECT_EQ(GetStripIcon(data, 0, 0), kIconMissing);
        ASSERT_EQ(data->iconSlots, 1u);
        // The failed lookup is stored in the slot as a marker of its own, which keeps a missing
        // icon apart from one not looked for yet.
        EXPECT_EQ(data->iconCache[0], kIconMissing) << "not looked for again";
        EXPECT_EQ(GetStripIcon(data, 0, 5), kIconMissing) << "beyond the definition's slots";
    });
}
