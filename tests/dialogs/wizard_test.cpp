/*
 * Runs a three-page wizard and drives it with key presses and messages, checking page order,
 * button states, the result and the frame's width. SetUp loads the tables and fills the shared
 * WizardData; a test then hands During the steps to take while the wizard is up and calls Run,
 * which opens it. The steps have to end by finishing or cancelling, since the checks after Run
 * wait for its return. The picture test is skipped unless an output folder is set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/memory/allocator.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_units.h"
#include "dialogs/field_tables.h"
#include "dialogs/wizards.h"
#include "tests/dialogs/sheet_fixture.h"

namespace {

constexpr int kTitleId = 11;

// The first page sends Next straight to the page the test names.
int32_t jumpTarget = -1;
LRESULT JumpingPage(FieldRecord* table, FieldRecord* record, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                    LPARAM extra) {
    // Only a request with wParam 0 is redirected, and only while jumpTarget is not negative. SetUp
    // puts it back to -1, so that a jump set by one test cannot steer the next.
    if (message == kWizardChooseTarget && wParam == 0 && jumpTarget >= 0) {
        *reinterpret_cast<int32_t*>(lParam) = jumpTarget;
        return 1;
    }
    return DefaultFieldCallback(table, record, window, message, wParam, lParam, extra);
}

class WizardTest : public SheetFixture {
protected:
    void SetUp() override {
        SheetFixture::SetUp();
        LoadTables();
        data_ = {};
        data_.pageCount = 3;
        data_.captionId = kNewDocumentCaption;
        data_.pages = pages_;
        data_.pageWidth = 200;
        data_.pageHeight = 70;
        data_.topHeight = 4;
        data_.flags = kWizardSizeFrame | kWizardPlacePages | kWizardPlaceButtons;
        jumpTarget = -1;
    }
    void TearDown() override {
        FreeTables();
        SheetFixture::TearDown();
    }
    // Tables as a command loads them for each run.
    void LoadTables() {
        const uint32_t ids[] = {kWizardStart, kWizardPaper, kWizardDone};
        for (int i = 0; i < 3; i++) {
            pages_[i] = {};
            pages_[i].tableId = ids[i];
            pages_[i].table = LoadFieldTable(nullptr, ids[i], &pages_[i].count);
        }
        frameTable_ = LoadFieldTable(nullptr, kWizardFrame, &frameCount_);
    }
    // Has to run before LoadTables is called a second time, because that overwrites the pointers
    // to the blocks freed here.
    void FreeTables() {
        for (WizardPageDescriptor& page : pages_) MemFree(page.table);
        MemFree(frameTable_);
    }
    int Run() { return RunWizard(nullptr, nullptr, kWizardFrame, &data_, frameTable_, frameCount_, nullptr); }
    // Which of OK, Next and Back are enabled, and which is the default.
    std::string Buttons() {
        // Works only while the wizard is up, as it reads the live frame. The order is OK, Next,
        // Back, and the star follows the default button: "+*-+" is OK on and default, Next off,
        // Back on.
        HWND frame = data_.sheetWindow;
        DialogRecord* record = RecordOf(frame);
        std::string out;
        for (int id : {1, kWizardNext, kWizardBack}) {
            out += IsItemEnabled(frame, id) ? "+" : "-";
            if (record->defaultButton == FindItemIndex(record, id)) out += "*";
        }
        return out;
    }

    WizardPageDescriptor pages_[3];
    WizardData data_;
    FieldRecord* frameTable_ = nullptr;
    int32_t frameCount_ = 0;
};

TEST_F(WizardTest, StepsForwardAndBackAndFinishesOnTheLastPage) {
    During([&] {
        EXPECT_EQ(data_.currentPage, 0);
        EXPECT_EQ(Buttons(), "-+*-");  // OK off, Next the default, Back off
        // The caret goes to the end first, so that the typing extends "Letter" to the 8 characters
        // of "Letter 2" instead of replacing or preceding it.
        Press(VK_END);
        QwkTestText(u" 2");
        Press('N', QWK_MOD_ALT);  // Next, found in the frame from the page
        EXPECT_EQ(data_.currentPage, 1);
        EXPECT_EQ(data_.currentPageWindow, pages_[1].window);
        EXPECT_EQ(Buttons(), "-+*+");
        Press('N', QWK_MOD_ALT);
        EXPECT_EQ(Buttons(), "+*-+");
        Press('B', QWK_MOD_ALT);
        EXPECT_EQ(data_.currentPage, 1);
        EXPECT_EQ(SendItemMessage(pages_[0].window, kTitleId, WM_GETTEXTLENGTH, 0, 0), 8);  // kept while away
        Press('N', QWK_MOD_ALT);
        Press(VK_RETURN);  // Finish, the frame's default
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(data_.currentPage, 2);
    EXPECT_STREQ(pages_[0].table[0].text, "Letter 2");
}

TEST_F(WizardTest, APageMayChooseWhereNextGoesAndShownPagesAreClamped) {
    pages_[0].callback = JumpingPage;
    jumpTarget = 4;
    During([&] {
        HWND frame = data_.sheetWindow;
        Press('N', QWK_MOD_ALT);
        EXPECT_EQ(data_.currentPage, 2);  // 4 is beyond the last page
        // The other end of the range: -3 lies before the first page and is raised to 0.
        SendFieldCallback(frame, kWizardShowPage, static_cast<WPARAM>(-3), 0);
        EXPECT_EQ(data_.currentPage, 0);
        EXPECT_EQ(Buttons(), "-+*-");
        Press(VK_ESCAPE);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(WizardTest, TheFrameIsAtLeast250UnitsWide) {
    // The low word of the dialog base is the pixel width of four horizontal units, hence the
    // division by 4 below.
    const int unit = static_cast<int>(GetDialogUnitBase() & 0xFFFF);
    for (const int pageWidth : {200, 260}) {
        data_.pageWidth = pageWidth;
        // With 30 at the side, a page of 200 makes 230, which stays under the minimum and gives
        // 250. A page of 260 makes 290 and 300 is expected, so the frame adds 10 units of its own.
        data_.sideWidth = 30;
        int width = 0;
        During([&] {
            RECT client = {};
            GetClientRect(data_.sheetWindow, &client);
            width = client.right;
            Press(VK_ESCAPE);
        });
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(width, (pageWidth == 200 ? 250 : 300) * unit / 4) << pageWidth;
    }
}

}  // namespace

namespace {

TEST_F(WizardTest, ShotsInEnglishAndGerman) {
    const char* output = std::getenv("QWK_TEST_OUTPUT");
    if (!output) GTEST_SKIP() << "QWK_TEST_OUTPUT names no folder for the pictures";
    std::filesystem::create_directories(output);
    for (const int german : {0, 1}) {
        OpenFixture(german);
        // The tables at hand were loaded before OpenFixture chose the language of this pass, so
        // they are replaced by ones loaded after it.
        FreeTables();
        LoadTables();
        data_.firstPage = 1;
        During([&] {
            UpdateWindow(data_.sheetWindow);
            const std::string path = std::string(output) + "/wizard-" + (german ? "dwr" : "uwr") + ".png";
            EXPECT_TRUE(QwkTestSaveScreen(path.c_str()));
            Press(VK_ESCAPE);
        });
        EXPECT_EQ(Run(), 0);
    }
}

}  // namespace
