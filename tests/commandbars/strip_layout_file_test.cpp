/*
 * Checks how strips are saved to QWK.CSP and read back. The tests build strips with the fixture,
 * save them with SaveStripLayout, and compare either the raw bytes or what the loading functions
 * return; others write a damaged header by hand or convert single item records without a file.
 * Saved items refer to commands through the command catalogue, so it has to be installed before a
 * strip is saved or loaded.
 */
#include "commandbars/strips/strip_layout_file.h"

#include "base/memory/allocator.h"
#include "commandbars/command_catalogue.h"
#include "commandbars/strips/strip_docking.h"
#include "dialogs/message_boxes.h"
#include "tests/commandbars/strip_fixture.h"
#include "tests/support/write_limit.h"

namespace {

class StripLayoutFile : public StripTest {
protected:
    void SetUp() override {
        // This override replaces the base version, so the frame, the empty strip list and the
        // folders have to be requested explicitly.
        StripTest::SetUp();
        InstallCommandCatalogue();
    }
    std::string FileBytes() const { return folder_.read("QWK.CSP"); }
};

// The offset is not checked here, so the caller must have made sure of the size first, as the
// round trip does with its ASSERT on bytes.size().
uint32_t U32At(const std::string& bytes, size_t at) {
    return GetU32LE(reinterpret_cast<const uint8_t*>(bytes.data() + at));
}

}  // namespace

TEST_F(StripLayoutFile, AStripAndItsItemsRoundTrip) {
    std::vector<StripItemDef> defs = {Def(5600, kKindIconButton), Def(5903, kKindCheckGroup, 23, 23, 3),
                                      Def(7720, kKindList, 100, 24)};
    // These values differ from the ones Def gives, so a field that gets lost on the way to the
    // file or back shows up.
    defs[1].gap = 1;
    defs[2].fieldWidth = 90;
    defs[2].maxWidth = 130;
    defs[2].widthStep = 10;
    MakeStrip(defs);
    ASSERT_EQ(SaveStripLayout(), 1);
    const std::string bytes = FileBytes();
    // A header of 12 bytes, one strip record of 64 and three item records of 18 make 130 bytes.
    // The last four bytes of the strip record hold the file offset of its first item, here 12 + 64
    // = 76.
    ASSERT_EQ(bytes.size(), 12u + 64u + 3u * 18u);
    // The length is given because the magic contains a zero byte, at which a plain literal would
    // end.
    EXPECT_EQ(bytes.substr(0, 4), std::string("CSP\0", 4));
    EXPECT_EQ(U32At(bytes, 12 + 60), 76u) << "the first strip's items follow the strip records";

    char name[kStripNameSize] = "fallback";
    // The name buffer goes in with a fallback and comes out with the stored name. The returned
    // block has the same form as the fixture's DefinitionBlock, with the number of items at byte
    // 8, and the caller has to release it with MemFree.
    uint8_t* block = LoadStripDefinition(nullptr, name, 2100);
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(name, "Test");
    ASSERT_EQ(GetU16LE(block + 8), 3);
    StripItemDef read[3];
    for (int d = 0; d < 3; ++d) ReadStripItemDef(block + kStripBlockHeadSize + d * kStripItemDefSize, &read[d]);
    MemFree(block);
    EXPECT_EQ(read[0].command, 5600);
    EXPECT_EQ(read[0].kind, kKindIconButton);
    EXPECT_EQ(read[1].command, 5903);
    EXPECT_EQ(read[1].count, 3);
    EXPECT_EQ(read[1].gap, 1);
    EXPECT_EQ(read[2].fieldWidth, 90);
    // Def had set the minimum to 100, but what comes back is the field width of 90: for a list the
    // field width serves as the minimum.
    EXPECT_EQ(read[2].minWidth, 90);
    EXPECT_EQ(read[2].maxWidth, 130);
    EXPECT_EQ(read[2].widthStep, 10);
    // The definition was built without an icon; loading takes it from the catalogue by the item's
    // command.
    EXPECT_EQ(read[0].resource, CatalogueIcon(CatalogueIndexOfCommand(5600), 1));
}

TEST_F(StripLayoutFile, AFloatingStripKeepsAPlaceLeftOfTheScreen) {
    HWND strip = MakeStrip({Def(5600, kKindIconButton)}, kDockFloating);
    RECT placed = {};
    WithStrip(strip, [&](DialogRecord*, StripData* data) {
        MoveWindow(data->floatingWindow, -30, 40, 150, 100, TRUE);
        // The place is read back after the move because the window may not accept the requested
        // 150 x 100; the saved right edge must match the real one.
        GetWindowRect(data->floatingWindow, &placed);
    });
    MakeStrip({Def(5601, kKindIconButton)}, kDockTop, 640, 27, 0, 27, 2101);
    ASSERT_EQ(SaveStripLayout(), 1);
    StripLayoutEntry floating = {}, docked = {};
    ASSERT_EQ(ReadStripLayoutEntry(0, &floating), 1);
    ASSERT_EQ(ReadStripLayoutEntry(1, &docked), 1);
    EXPECT_EQ(floating.side, kDockFloating);
    EXPECT_EQ(floating.floating.left, -30);
    EXPECT_EQ(floating.floating.top, 40);
    EXPECT_EQ(floating.floating.right, placed.right) << "as wide as its content";
    // This strip has never floated, so its entry holds a default place and not a window's
    // position.
    EXPECT_EQ(docked.floating.left, 0);
    EXPECT_EQ(docked.floating.right, 150);
    // Two strips were saved, so index 2 is past the end and is answered with 0.
    EXPECT_EQ(ReadStripLayoutEntry(2, &docked), 0);
}

TEST_F(StripLayoutFile, AFailedWriteKeepsTheOldFileAndIsReported) {
    std::vector<StripItemDef> many;
    // Forty items make the first file 12 + 64 + 40 * 18 = 796 bytes, and the second strip would
    // bring it to 878, so a limit of 200 is certain to stop the second save.
    for (int i = 0; i < 40; ++i) many.push_back(Def(5600, kKindIconButton));
    MakeStrip(many);
    ASSERT_EQ(SaveStripLayout(), 1);
    const std::string before = FileBytes();
    MakeStrip({Def(5601, kKindIconButton)}, kDockTop, 640, 27, 0, 27, 2101);
    const int boxes = LastMessageBox()->count;
    {
        // The limit ends with this block, so the checks below run without it.
        WriteLimit limit(200);
        EXPECT_EQ(SaveStripLayout(), 0);
    }
    EXPECT_EQ(FileBytes(), before);
    // The counter runs on across tests, so only its growth since before the save means anything.
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
}

TEST_F(StripLayoutFile, DamagedOrMissingFilesGiveNoDefinitions) {
    char name[kStripNameSize] = "";
    EXPECT_EQ(LoadStripDefinition(nullptr, name, 2100), nullptr) << "no file";
    StripLayoutEntry entries[kMaxStrips];
    // The result -1 says that there is no readable list, which is different from a list with 0
    // strips.
    EXPECT_EQ(ReadStripLayoutList(entries, kMaxStrips), -1);
    // The escapes are octal: \100 is 64 and \22 is 18, the sizes of a strip record and an item
    // record. The rest of the header matches a valid one, so only the magic can cause the refusal.
    folder_.write("QWK.CSP", std::string("XYZ\0\1\0\1\0\100\0\22\0", 12));
    EXPECT_EQ(ReadStripLayoutList(entries, kMaxStrips), -1) << "wrong magic";
    // A header that announces two strips and ends: both read as zeros.
    folder_.write("QWK.CSP", std::string("CSP\0\1\0\2\0\100\0\22\0", 12));
    // The number comes from the header and not from the length of the file, so entries without
    // data must be cleared and not left as they were in the caller's array.
    ASSERT_EQ(ReadStripLayoutList(entries, kMaxStrips), 2);
    EXPECT_EQ(entries[1].id, 0);
    EXPECT_EQ(entries[1].name[0], 0);
}

TEST_F(StripLayoutFile, ItemRecordsBecomeDefinitionsByKind) {
    // Expected commands are looked up in the installed catalogue, so the table does not depend on
    // their numbers. A negative index would mean an unknown button and must not reach
    // CatalogueCommand, hence the ASSERTs.
    const int moved = CatalogueIndexOfButton(143);
    const int button4 = CatalogueIndexOfButton(4);
    ASSERT_GE(moved, 0);
    ASSERT_GE(button4, 0);
    struct Case {
        // The first word is the kind and the second the button number, where 5 leads to catalogue
        // button 4. A count of 0 becomes 1 for known kinds, and a missing field width makes the
        // minimum equal to the width, as with the radio group's 22. The unknown kind 9 keeps count
        // 0 and minimum 0.
        uint16_t record[9];
        int legacy;
        uint16_t command;
        uint8_t kind, count;
        int16_t width, height, minWidth;
    } cases[] = {
        // An old button number moved by the catalogue.
        {{1, 117, 0, 0, 23, 0, 23, 23, 0}, 0, static_cast<uint16_t>(CatalogueCommand(moved, 1)), 1, 1, 23, 23, 23},
        // A number the catalogue does not know: no command.
        {{1, 999, 0, 0, 23, 0, 23, 23, 0}, 0, 0, 1, 1, 23, 23, 23},
        // The nine numbers of the legacy form "1,5,0,0,23,23,0,0,0".
        {{1, 5, 0, 0, 23, 0, 23, 0, 0}, 1, static_cast<uint16_t>(CatalogueCommand(button4, 1)), 1, 1, 23, 23, 23},
        // Legacy kinds above 4 are one lower: 6 is today's text field.
        {{17, 119, 0, 0, 80, 0, 18, 80, 0}, 1, 7777, kKindTextField, 1, 80, 18, 80},
        {{3, 0, 0, 3, 22, 0, 23, 0, 0}, 0, 0, kKindRadioGroup, 3, 22, 23, 22},
        {{9, 5, 0, 0, 23, 0, 23, 0, 0}, 0, static_cast<uint16_t>(CatalogueCommand(button4, 1)), 9, 0, 23, 23, 0},
    };
    for (const Case& c : cases) {
        StripItemDef def = {};
        StripItemDefFromRecord(c.record, c.legacy, &def);
        EXPECT_EQ(def.command, c.command) << c.record[1];
        EXPECT_EQ(def.kind, c.kind) << c.record[1];
        EXPECT_EQ(def.count, c.count) << c.record[1];
        EXPECT_EQ(def.width, c.width) << c.record[1];
        EXPECT_EQ(def.height, c.height) << c.record[1];
        EXPECT_EQ(def.minWidth, c.minWidth) << c.record[1];
    }
}
