/*
 * Runs a settings sheet with three tabs through its modal loop and checks page switching, help
 * topics, the default button, field errors, the extra button and the page limit. Settings builds
 * the sheet from two page objects and one page that comes from resources alone; the page objects
 * move values between their fields and the controls through proxies. A test builds the sheet,
 * creates its windows, stores a script with During and then calls DoModal, which runs the script.
 * End follows once the modal loop has returned.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "dialogs/control_proxy.h"
#include "dialogs/dialog_focus.h"
#include "dialogs/dialog_units.h"
#include "dialogs/message_boxes.h"
#include "dialogs/tabbed_dialog_object.h"
#include "layout/painter/display_options.h"
#include "platform/windows/help.h"
#include "tests/dialogs/sheet_fixture.h"

namespace {

constexpr int kSizeId = 10, kBoldId = 11, kLeftId = 20, kNameId = 30;

// A page with a number field and a check box. DataToControls fills the controls from size and
// bold, and ControlsToData reads them back.
class GeneralPage : public PageObject {
public:
    ControlProxy* GetProxyMap(int32_t* selector) override {
        // The two arrays go together by position, so entry 0 ties sizeProxy to kSizeId, and the
        // count passed below has to match both. The proxies belong to this object, so their array
        // can't be static as the ids are.
        ControlProxy* const proxies[] = {&sizeProxy, &boldProxy};
        static const int32_t ids[] = {kSizeId, kBoldId};
        return AnswerProxySelector(this, selector, proxies, ids, 2);
    }
    int DataToControls() override {
        sizeProxy.SetNumber(size);
        boldProxy.SetCheck(bold);
        return 1;
    }
    int ControlsToData() override {
        size = sizeProxy.GetNumber();
        bold = boldProxy.GetCheck();
        return 1;
    }
    NumberProxy sizeProxy;
    CheckGroupProxy boldProxy;
    // The 12 is what the size field shows when the sheet opens.
    int size = 12, bold = 0;
};

// A page whose only value is the choice in a group of radio buttons. It starts at 1, and moving
// down to the second button makes it 2.
class LayoutPage : public PageObject {
public:
    ControlProxy* GetProxyMap(int32_t* selector) override {
        ControlProxy* const proxies[] = {&alignProxy};
        static const int32_t ids[] = {kLeftId};
        return AnswerProxySelector(this, selector, proxies, ids, 1);
    }
    int DataToControls() override {
        alignProxy.SetFieldValue(align);
        return 1;
    }
    int ControlsToData() override {
        align = alignProxy.GetFieldValue();
        return 1;
    }
    PlainProxy alignProxy;
    int align = 1;
};

class Settings : public TabbedDialogObject {
public:
    // Answers 0 as soon as a step fails. The order of the calls fixes the page numbers used by the
    // tests: 0 general, 1 layout, 2 name. With extraText 0 the extra button stays hidden.
    int Build(uint32_t extraText = 0) {
        if (!Init(nullptr, kSettingsCaption, 0, 180, 70)) return 0;
        SetExtraData(extraText, 0);
        return AddPage(&general, nullptr, kGeneralPage, 0) && AddPage(&layout, nullptr, kLayoutPage, 0) &&
               AddResourcePage(nullptr, kNamePage, 0);
    }
    // Counts the commits of the sheet itself, so a test can tell that OK commits once and a cancel
    // not at all.
    int ControlsToData() override {
        committed++;
        return 1;
    }
    // Members of the sheet, so the page objects exist as long as the sheet that refers to them.
    GeneralPage general;
    LayoutPage layout;
    int committed = 0;
};

class TabbedDialogTest : public SheetFixture {
protected:
    // Taps the middle of a tab. The item's rectangle is relative to the sheet, so the point is
    // converted to screen coordinates before the tap. Tab ids follow each other from kFirstTabId.
    void TapTab(HWND sheet, int page) {
        RECT r = {};
        GetItemRect(sheet, kFirstTabId + page, &r);
        POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(sheet, &p);
        QwkTestTap(p.x, p.y);
        PumpProgramLoop();
    }
    // Reads the window's own style bit. IsWindowVisible would also depend on the parent windows.
    static bool Shown(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0; }
};

TEST_F(TabbedDialogTest, PagesSwitchKeepingTheirValuesAndCommitOnOk) {
    Settings settings;
    ASSERT_EQ(settings.Build(), 1);
    ASSERT_EQ(CreateWithOwner(&settings, nullptr), 1);
    // Capturing by reference works because DoModal runs the script while these locals still exist.
    During([&] {
        TabDialogData& data = settings.data;
        // Both page handles are taken before the first switch, so the checks below also require
        // that a page has its window before it is shown and keeps it.
        HWND sheet = data.sheetWindow, general = data.pages[0].window, layout = data.pages[1].window;
        char caption[32] = "";
        GetWindowTextNarrow(sheet, caption, sizeof caption);
        EXPECT_STREQ(caption, "Settings");
        EXPECT_TRUE(Shown(general));
        EXPECT_FALSE(Shown(layout));
        EXPECT_EQ(ItemText(general, kSizeId), "12");
        // Two backspaces clear the "12" before the new number is typed.
        Press(VK_BACK);
        Press(VK_BACK);
        QwkTestText(u"42");
        Press(VK_TAB, QWK_MOD_CTRL);
        EXPECT_EQ(data.currentPage, 1);
        EXPECT_TRUE(Shown(layout));
        EXPECT_FALSE(Shown(general));
        Press(VK_DOWN);  // the second radio button
        TapTab(sheet, 2);
        EXPECT_EQ(data.currentPage, 2);
        // Two steps back, from page 2 over page 1 to page 0, where the typed 42 must still be in
        // its field.
        Press(VK_TAB, QWK_MOD_CTRL | QWK_MOD_SHIFT);
        Press(VK_TAB, QWK_MOD_CTRL | QWK_MOD_SHIFT);
        EXPECT_EQ(data.currentPage, 0);
        EXPECT_EQ(ItemText(general, kSizeId), "42");
        Press(VK_TAB, QWK_MOD_CTRL | QWK_MOD_SHIFT);  // wraps to the last page
        EXPECT_EQ(data.currentPage, 2);
        Press('O', QWK_MOD_ALT);  // the sheet's OK from inside a page
    });
    EXPECT_EQ(settings.DoModal(), 1);
    EXPECT_EQ(settings.general.size, 42);
    EXPECT_EQ(settings.layout.align, 2);
    EXPECT_EQ(settings.committed, 1);
    EXPECT_EQ(settings.GetResult(), 2);
    settings.End();
}

TEST_F(TabbedDialogTest, EachPageMakesItsHelpTopicCurrentWhileItShows) {
    // Hands back the topic that was current, which is set again at the end so that other tests
    // aren't affected.
    const int32_t before = SetHelpTopic(555);
    Settings settings;
    ASSERT_EQ(settings.Build(), 1);
    ASSERT_EQ(CreateWithOwner(&settings, nullptr), 1);
    int32_t first = 0, second = 0, back = 0;
    During([&] {
        first = GetHelpTopic();
        Press(VK_TAB, QWK_MOD_CTRL);  // the layout page names its topic with a help button
        second = GetHelpTopic();
        Press(VK_TAB, QWK_MOD_CTRL | QWK_MOD_SHIFT);
        // The general page names no topic of its own, so returning to it has to bring back the one
        // set before the sheet.
        back = GetHelpTopic();
        Press(VK_ESCAPE);
    });
    settings.DoModal();
    settings.End();
    // GetHelpTopic answers with the mapped number, so the expected values go through MapHelpTopic
    // too.
    EXPECT_EQ(first, MapHelpTopic(555));
    EXPECT_EQ(second, MapHelpTopic(3107));
    EXPECT_EQ(back, MapHelpTopic(555));
    EXPECT_EQ(GetHelpTopic(), MapHelpTopic(555)) << "the topic before the sheet comes back";
    SetHelpTopic(before);
}

TEST_F(TabbedDialogTest, APageWithItsOwnDefaultTakesTheDefaultFromOk) {
    Settings settings;
    ASSERT_EQ(settings.Build(), 1);
    ASSERT_EQ(CreateWithOwner(&settings, nullptr), 1);
    During([&] {
        TabDialogData& data = settings.data;
        HWND sheet = data.sheetWindow;
        // The caption shows who has the default: "OK" while the sheet's button is the default,
        // "&OK" once a page with a default button of its own has taken it over.
        EXPECT_EQ(ItemText(sheet, 1), "OK");
        TapTab(sheet, 2);
        EXPECT_EQ(ItemText(sheet, 1), "&OK");
        DialogRecord* page = RecordOf(data.pages[2].window);
        EXPECT_GE(page->defaultButton, 0);
        TapTab(sheet, 0);
        EXPECT_EQ(ItemText(sheet, 1), "OK");
        Press(VK_RETURN);  // no default on the page: the sheet's OK
    });
    EXPECT_EQ(settings.DoModal(), 1);
    settings.End();
}

TEST_F(TabbedDialogTest, EscapeInAPageCancelsTheSheet) {
    Settings settings;
    ASSERT_EQ(settings.Build(), 1);
    ASSERT_EQ(CreateWithOwner(&settings, nullptr), 1);
    // A single key needs no script; it waits in the queue until DoModal's loop reads it.
    QwkTestKey(VK_ESCAPE, 0);
    EXPECT_EQ(settings.DoModal(), 0);
    EXPECT_EQ(settings.committed, 0);
    settings.End();
}

TEST_F(TabbedDialogTest, OkShowsThePageWhoseFieldIsWrong) {
    Settings settings;
    ASSERT_EQ(settings.Build(), 1);
    ASSERT_EQ(CreateWithOwner(&settings, nullptr), 1);
    During([&] {
        TabDialogData& data = settings.data;
        Press(VK_BACK);
        Press(VK_BACK);
        // 150 lies outside the field's range of 1 to 99.
        QwkTestText(u"150");
        // Moves to another page first, so that OK has to bring the general page back.
        TapTab(data.sheetWindow, 1);
        // Queued without pumping in between. The message box runs a loop of its own inside the
        // pump below, so the Enter that answers it has to be waiting already.
        QwkTestKey('O', QWK_MOD_ALT);
        QwkTestKey(VK_RETURN, 0);  // answers the range message
        PumpProgramLoop();
        // The refused OK leaves the sheet open on the page with the wrong field, and the Escape
        // below then ends it with 0.
        EXPECT_TRUE(IsWindow(data.sheetWindow));
        EXPECT_EQ(data.currentPage, 0);
        EXPECT_NE(std::string(LastMessageBox()->text).find("1 to 99"), std::string::npos);
        Press(VK_ESCAPE);
    });
    EXPECT_EQ(settings.DoModal(), 0);
    settings.End();
}

TEST_F(TabbedDialogTest, TabsAndTheExtraButtonFollowThePages) {
    // The same sheet without and with an extra button. Both exist before either runs, so one must
    // not disturb the other's items.
    Settings plain, extra;
    ASSERT_EQ(plain.Build(), 1);
    ASSERT_EQ(extra.Build(kResetText), 1);
    ASSERT_EQ(CreateWithOwner(&plain, nullptr), 1);
    ASSERT_EQ(CreateWithOwner(&extra, nullptr), 1);
    During([&] {
        HWND sheet = plain.data.sheetWindow;
        RECT tab = {}, unused = {};
        GetItemRect(sheet, kFirstTabId + 2, &tab);
        GetItemRect(sheet, kFirstTabId + 3, &unused);
        EXPECT_LT(tab.right, DialogUnitsToPixelsX(200));
        // With three pages, tab 3 is the first unused one. It is placed at least 1000 dialog units
        // to the right, out of sight. A horizontal unit is a quarter of the base's low word, so a
        // base of 8 would give 2000 pixels.
        EXPECT_GE(unused.left, 1000 * static_cast<int>(GetDialogUnitBase() & 0xFFFF) / 4);
        EXPECT_FALSE(GetItemStyle(sheet, kSheetExtraButton) & kItemVisible);
        Press(VK_ESCAPE);
    });
    EXPECT_EQ(plain.DoModal(), 0);
    During([&] {
        HWND sheet = extra.data.sheetWindow;
        EXPECT_TRUE(GetItemStyle(sheet, kSheetExtraButton) & kItemVisible);
        EXPECT_EQ(ItemText(sheet, kSheetExtraButton), "&Reset");
        RECT button = {}, frame = {};
        GetItemRect(sheet, kSheetExtraButton, &button);
        // The line under the tabs serves as the measure for the right edge; the button may end one
        // pixel short of it.
        GetItemRect(sheet, kSheetLineUnderTabs, &frame);
        EXPECT_LE(frame.right - button.right, 1);  // at the right of the tab row
        Press(VK_ESCAPE);
    });
    EXPECT_EQ(extra.DoModal(), 0);
    plain.End();
    extra.End();
}

TEST_F(TabbedDialogTest, ASheetHoldsOnePagePerTabAndOpensOnAValidPage) {
    TabbedDialogObject full;
    ASSERT_EQ(full.Init(nullptr, kSettingsCaption, 0, 180, 70), 1);
    // The same page resource may be added repeatedly, each time as a page of its own.
    for (int i = 0; i < kMaxSheetPages; i++) EXPECT_EQ(full.AddResourcePage(nullptr, kNamePage, 0), 1);
    // An eleventh page would have no tab to reach it by.
    EXPECT_EQ(full.AddResourcePage(nullptr, kNamePage, 0), 0);
    EXPECT_EQ(full.data.pageCount, kMaxSheetPages);
    EXPECT_EQ(full.AddResourcePage(nullptr, 64000, 0), 0);
    // An index without a page is ignored and the first page stays 0, while 9, the last valid
    // index, is accepted.
    full.SetActivePage(12);
    EXPECT_EQ(full.data.firstPage, 0);
    full.SetActivePage(9);
    EXPECT_EQ(full.data.firstPage, 9);
    ASSERT_EQ(CreateWithOwner(&full, nullptr), 1);
    During([&] {
        EXPECT_EQ(full.data.currentPage, 9);
        // The current page's number and its window are kept separately and have to agree.
        EXPECT_EQ(full.data.currentPageWindow, full.data.pages[9].window);
        Press(VK_TAB, QWK_MOD_CTRL);  // from the last page to the first
        EXPECT_EQ(full.data.currentPage, 0);
        Press(VK_ESCAPE);
    });
    EXPECT_EQ(full.DoModal(), 0);
    full.End();
    // After End no page may still hold its table.
    for (int i = 0; i < kMaxSheetPages; i++) EXPECT_EQ(full.pages[i].table, nullptr);
}

}  // namespace

namespace {

// Opened for a look in both languages, shot and cancelled.
TEST_F(TabbedDialogTest, ShotsInEnglishAndGerman) {
    // Pictures are only taken when the variable is set; otherwise the test counts as skipped, not
    // failed.
    const char* output = std::getenv("QWK_TEST_OUTPUT");
    if (!output) GTEST_SKIP() << "QWK_TEST_OUTPUT names no folder for the pictures";
    std::filesystem::create_directories(output);
    for (const int german : {0, 1}) {
        // The file of the language has to be open before the sheet is built, because captions and
        // pages come from it.
        OpenFixture(german);
        // A new object on each pass, so the second language starts with a sheet that has not been
        // run.
        Settings settings;
        ASSERT_EQ(settings.Build(kResetText), 1);
        settings.SetActivePage(2);
        ASSERT_EQ(CreateWithOwner(&settings, nullptr), 1);
        During([&] {
            // Has outstanding painting of the sheet done now, since the picture is taken before
            // the loop gets back to it.
            UpdateWindow(settings.data.sheetWindow);
            const std::string path = std::string(output) + "/sheet-settings-" + (german ? "dwr" : "uwr") + ".png";
            EXPECT_TRUE(QwkTestSaveScreen(path.c_str()));
            Press(VK_ESCAPE);
        });
        EXPECT_EQ(settings.DoModal(), 0);
        settings.End();
    }
}

}  // namespace
