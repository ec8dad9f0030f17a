/*
 * Drives the colour page of a tabbed dialog through its real window and checks what it hands back.
 * The fixture loads the text resources and the built-in palette, then takes the user colours away
 * again after the test. The tests add the page to a sheet, register their key strokes with During
 * and call DoModal, which plays them while the dialog runs. One test adds a colour; the other
 * saves a picture of the page in two languages.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "controls/colorlist/color_model.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/color_edit_page.h"
#include "dialogs/field_tables.h"
#include "document/formats/palette.h"
#include "tests/dialogs/sheet_fixture.h"

namespace {

constexpr int kColourListId = 22;

class ColorEditPageTest : public SheetFixture {
protected:
    void OpenResources() override {
        FlushResourceCaches();
        ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 2, "335", kTextVersion), 1);
        ASSERT_EQ(LoadBuiltinPalette(), 1);
        SelectDefaultUserColors();
    }
    void TearDown() override {
        int32_t count = 0;
        // The user table is detached from the palette before its entries are freed, so the palette
        // never points at freed memory.
        PaletteEntry* users = GetUserColorTable(&count);
        ReplaceUserColorTable(nullptr, 0);
        FreePaletteEntries(users, count);
        SheetFixture::TearDown();
    }
};

TEST_F(ColorEditPageTest, ThePageShowsItsColourAndTellsWhichWasChosen) {
    TabbedDialogObject sheet;
    ColorEditPage page;
    page.colorIndex = 2;
    ASSERT_EQ(sheet.Init(nullptr, 0, 0, 200, 144), 1);
    ASSERT_EQ(sheet.AddPage(&page, nullptr, kDialogColourPage, 0), 1);
    const PaletteEntry* third = GetPaletteEntry(nullptr, ColorListIndexOfPosition(2));
    EXPECT_EQ(page.fieldTable[8].value, 2);
    // The record counts colour models from 0 while the palette entry counts from 1.
    EXPECT_EQ(page.fieldTable[9].value, third->model - 1);
    EXPECT_EQ(page.ColorsChanged(), 0);
    ASSERT_EQ(CreateWithOwner(&sheet, nullptr), 1);
    During([&] {
        HWND window = sheet.data.pages[0].window;
        EXPECT_EQ(SendItemMessage(window, kColourListId, LBM_GETSELECTION, 0, 0), 2);
        Press('N', QWK_MOD_ALT);
        QwkTestText(u"Sea");
        Press('A', QWK_MOD_ALT);
        // Item id 1 with code 2 is a click on OK, sent straight to the sheet's window.
        SendMessageW(sheet.data.sheetWindow, WM_COMMAND, MAKEWPARAM(1, 2), 0);
        PumpProgramLoop();
    });
    EXPECT_EQ(sheet.DoModal(), 1);
    EXPECT_EQ(page.colorIndex, GetBuiltinColorCount());  // the added colour, after the built-in ones
    // The first colour a user adds gets the number kUserColourBase, whatever its place in the
    // list.
    EXPECT_EQ(FindPaletteColor(nullptr, "Sea"), kUserColourBase);
    EXPECT_EQ(page.ColorsChanged(), 1);
    sheet.End();
}

}  // namespace

namespace {

TEST_F(ColorEditPageTest, ShotsInEnglishAndGerman) {
    const char* output = std::getenv("QWK_TEST_OUTPUT");
    if (!output) GTEST_SKIP() << "QWK_TEST_OUTPUT names no folder for the pictures";
    std::filesystem::create_directories(output);
    for (const int german : {0, 1}) {
        // The caches are emptied so that texts of the previous language are not shown in the next
        // round.
        FlushResourceCaches();
        ASSERT_EQ(
            OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", german ? 0 : 2, "335", kTextVersion),
            1);
        TabbedDialogObject sheet;
        ColorEditPage page;
        ASSERT_EQ(sheet.Init(nullptr, kTextProgramName, 0, 200, 144), 1);
        ASSERT_EQ(sheet.AddPage(&page, nullptr, kDialogColourPage, 0), 1);
        ASSERT_EQ(CreateWithOwner(&sheet, nullptr), 1);
        During([&] {
            UpdateWindow(sheet.data.sheetWindow);
            const std::string path = std::string(output) + "/sheet-colour-page-" + (german ? "dwr" : "uwr") + ".png";
            EXPECT_TRUE(QwkTestSaveScreen(path.c_str()));
            Press(VK_ESCAPE);
        });
        EXPECT_EQ(sheet.DoModal(), 0);
        sheet.End();
    }
}

}  // namespace
