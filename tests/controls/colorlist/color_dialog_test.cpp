/*
 * Tests the user colour dialog by filling its field table directly and by running the whole dialog
 * on simulated keys. The fixture loads the resources, the palette and the default user colours,
 * and registers a main frame window. User colours live in a table shared by the program, so
 * teardown takes them out again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "controls/colorlist/color_dialog.h"
#include "controls/colorlist/color_model.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "document/formats/palette.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "tests/support/dialog_host.h"
#include "tests/support/file_images.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

class ColorDialog : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareDialogTests();
        FlushResourceCaches();
        ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 2, "335", kTextVersion), 1);
        ASSERT_EQ(LoadBuiltinPalette(), 1);
        SelectDefaultUserColors();
        frame_ = CreateAppWindow("TestControlParent", "", WS_POPUP, 0, 0, 1, 480, nullptr, nullptr, nullptr, nullptr);
        TheProgramFacts()->frameWindow = frame_;
    }
    void TearDown() override {
        TheProgramFacts()->frameWindow = nullptr;
        if (frame_) DestroyWindow(frame_);
        PumpProgramLoop();
        int32_t count = 0;
        // The table is fetched first, then the palette is cut loose from it, and only then are the
        // entries freed; freeing earlier would leave the palette pointing at freed entries.
        PaletteEntry* users = GetUserColorTable(&count);
        ReplaceUserColorTable(nullptr, 0);
        FreePaletteEntries(users, count);
        FlushResourceCaches();
    }
    static void Text(const char* text) {
        std::u16string wide(text, text + std::strlen(text));
        QwkTestText(reinterpret_cast<LPCWSTR>(wide.c_str()));
    }

    HWND frame_ = nullptr;
};

TEST_F(ColorDialog, TheFieldsShowAColourInTheChosenModel) {
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(nullptr, kDialogUserColours, &count);
    ASSERT_NE(table, nullptr);
    PaletteEntry red = {};
    std::strcpy(red.name, "Red");
    red.model = kColourModelRgb;
    red.components[0] = 255;
    // Pure red in each model. Fields 0 to 3 take the components, 4 to 7 their one-letter labels
    // and 9 the model; the fourth value counts only for CMYK, so the other two models hide field
    // 3.
    const struct {
        int16_t model;
        int16_t values[4];
        const char* labels;
    } cases[] = {{0, {255, 0, 0, 0}, "RGB "}, {1, {0, 255, 255, 0}, "CMYK"}, {2, {0, 255, 255, 0}, "HSB "}};
    for (const auto& c : cases) {
        table[9].value = c.model;
        SyncColorModelValues(table, &red, 0);
        for (int k = 0; k < 3 + (c.model == 1); k++) EXPECT_EQ(table[k].value, c.values[k]) << c.model << " " << k;
        std::string labels;
        for (int k = 4; k < 8; k++) labels += table[k].text;
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(table[0].max, c.model == 2 ? 360 : 255);
        EXPECT_EQ((table[3].flags & kFieldHidden) != 0, c.model != 1);
    }
    uint8_t components[4];
    // The fields still hold the HSB values of the last case, which is why model 2 is read back
    // here.
    ColorFieldsToComponents(table, components, 2);
    EXPECT_EQ(ColourModelToRgb(components, kColourModelHsv), RGB(255, 0, 0));
    MemFree(table);
}

TEST_F(ColorDialog, AnAddedColourIsChosenAndCancelTakesItBack) {
    const int builtins = GetBuiltinColorCount();
    // The keys are queued beforehand and consumed by the dialog once it runs.
    QwkTestKey('N', QWK_MOD_ALT);
    Text("Sea");
    QwkTestKey('A', QWK_MOD_ALT);
    QwkTestKey(VK_RETURN, 0);
    // The dialog returns a list position, where user colours follow the built-in ones; the palette
    // index of the same colour is kUserColourBase.
    EXPECT_EQ(RunUserColorDialog(nullptr), builtins);
    const int index = FindPaletteColor(nullptr, "Sea");
    EXPECT_EQ(index, kUserColourBase);

    QwkTestKey('N', QWK_MOD_ALT);
    Text("Sky");
    QwkTestKey('A', QWK_MOD_ALT);
    QwkTestKey(VK_ESCAPE, 0);
    EXPECT_EQ(RunUserColorDialog(nullptr), -1);
    EXPECT_EQ(FindPaletteColor(nullptr, "Sky"), -1);
    // Cancelling takes back only what was added since this opening; Sea was accepted earlier and
    // stays.
    EXPECT_EQ(FindPaletteColor(nullptr, "Sea"), kUserColourBase);

    if (const char* output = std::getenv("QWK_TEST_OUTPUT")) {
        // Opened for a look: shown, shot and cancelled.
        std::filesystem::create_directories(output);
        static std::string path;
        path = std::string(output) + "/dialog-colours-uwr.png";
        static HWND shooter;
        static const UINT kShoot = WM_USER + 78;
        WNDCLASSW shot = {};
        // A window procedure is a plain function pointer, so the lambda cannot capture; path and
        // kShoot are static so that it can still use them.
        shot.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (message != kShoot) return DefWindowProcW(window, message, wParam, lParam);
            UpdateWindow(GetActiveWindow());
            QwkTestSaveScreen(path.c_str());
            QwkTestKey(VK_ESCAPE, 0);
            return 0;
        };
        shot.lpszClassName = u"TestColourShooter";
        RegisterClassW(&shot);
        shooter =
            CreateWindowExW(0, u"TestColourShooter", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        // Posted rather than sent, so it waits until the dialog's message loop is running; the
        // Escape then ends that loop.
        PostMessageW(shooter, kShoot, 0, 0);
        RunUserColorDialog(nullptr);
        DestroyWindow(shooter);
    }
}

}  // namespace
