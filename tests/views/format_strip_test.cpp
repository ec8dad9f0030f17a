#include "views/format_strip.h"

#include <gtest/gtest.h>

#include <string>

#include "base/memory/allocator.h"
#include "commandbars/strip_item_messages.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_messages.h"
#include "controls/listbox/list_box_core.h"
#include "document/formats/char_formats.h"
#include "editing/undo_commands.h"
#include "layout/formatter/layout_device.h"
#include "tests/commandbars/strip_fixture.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/layout_document.h"
#include "tests/support/test_flow.h"
#include "views/command_table.h"
#include "views/selection.h"
#include "views/view_context.h"
#include "views/view_list.h"

namespace {

constexpr uint16_t kStyleList = 7718, kFontList = 7719, kSizeList = 7720;

class FormatStrip : public StripTest {
protected:
    void SetUp() override {
        StripTest::SetUp();
        ReserveEmergencyMemory(0);
        if (!ReferenceContext) {
            ASSERT_EQ(CreateReferenceDC(LayoutDevice(), 640, kReferenceContextHeight), 1);
        }
        d_.Add("Some words here.");
        ASSERT_EQ(d_.Layout(), 1);
        view_ = CreateView(nullptr, d_.doc());
        ASSERT_NE(view_, nullptr);
        view_->tool = 1;
        view_->active = 1;
        flow_ = d_.doc()->mainFlow;
        TextPosition start = PositionIn(flow_->firstParagraph, 0);
        SetSelection(flow_, view_, &start, &start);
        SyncCharFormatControls(d_.doc(), view_);
        ASSERT_GT(view_->charFormat.size, 0);
        strip_ = MakeStrip({Def(kStyleList, kKindList, 100, 24), Def(kFontList, kKindEditableList, 110, 24),
                            Def(kSizeList, kKindEditableList, 40, 24), Def(5903, kKindCheckGroup, 23, 23, 3)});
        ASSERT_NE(strip_, nullptr);
    }
    void TearDown() override {
        ClearDocumentUndo(d_.doc());
        UnlinkView(view_);
        StripTest::TearDown();
    }
    std::vector<std::string> Entries(uint16_t list) {
        std::vector<std::string> entries;
        const auto count = SendStripItemMessage(strip_, list, CBM_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            char text[100] = "";
            ListTextBuffer buffer = {text, sizeof text};
            SendStripItemMessage(strip_, list, CBM_GETITEMTEXT, static_cast<WPARAM>(i),
                                 reinterpret_cast<LPARAM>(&buffer));
            entries.push_back(text);
        }
        return entries;
    }
    std::string Face(uint16_t list) {
        char text[100] = "";
        TheAppRecord()->stripFocus = strip_;
        SendStripItemMessage(strip_, list, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return text;
    }
    void Run(int command, const char* typed) {
        if (typed)
            SendStripItemMessage(strip_, static_cast<int>(command), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed));
        TheAppRecord()->stripFocus = strip_;
        ExecuteCommand(d_.doc(), view_, static_cast<WPARAM>(command), 0);
    }

    LayoutDocument d_;
    DocumentView* view_ = nullptr;
    TextFlow* flow_ = nullptr;
    HWND strip_ = nullptr;
};

}  // namespace

TEST(FormatStripSizes, TypedSizesReadInTenthsOfAPoint) {
    const struct {
        const char* text;
        int tenths;
    } cases[] = {{"10", 100}, {"10.5", 105}, {"10,5", 105}, {" 7 ", 70}, {"0.5", 5}, {"1000", 10000},
                 {"", -1},    {"abc", -1},   {"10.55", -1}, {"1e3", -1}, {"-3", -1}};
    for (const auto& c : cases) EXPECT_EQ(ReadTenthsOfPoint(c.text), c.tenths) << c.text;
    EXPECT_EQ(PointsToUnits(10), 167);
    EXPECT_EQ(PointsToUnits(-1), 167);
    EXPECT_EQ(PointsToUnits(72), 1200);
}

TEST_F(FormatStrip, TheListsShowTheDocumentsStylesTheFontsAndTheSizeAtTheCursor) {
    CharStyle style = {};
    std::snprintf(style.name, sizeof style.name, "%.23s", appFontList.entries[0].name);
    style.basedOn = static_cast<int16_t>(d_.doc()->charStyles.count);
    style.charFormat = 0;
    ASSERT_GE(AddCharStyle(d_.doc(), &style), 0);
    FontListsStale = 1;
    RefreshFormatControls(d_.doc(), view_);
    EXPECT_EQ(FontListsStale, 0);

    const std::vector<std::string> styles = Entries(kStyleList);
    ASSERT_FALSE(styles.empty());
    EXPECT_EQ(styles[0], d_.doc()->paraStyles.records[0].name);
    EXPECT_EQ(Face(kStyleList), d_.doc()->paraStyles.records[0].name) << "the cursor paragraph's style";

    const std::vector<std::string> fonts = Entries(kFontList);
    const std::string marked = std::string(appFontList.entries[0].name) + " [Style]";
    EXPECT_NE(std::find(fonts.begin(), fonts.end(), marked), fonts.end()) << "a style named like a font";
    EXPECT_EQ(fonts.size(), static_cast<size_t>(appFontList.count) + d_.doc()->charStyles.count);
    EXPECT_EQ(Face(kFontList), d_.doc()->fonts.records[view_->charFormat.font].name);

    const std::vector<std::string> sizes = Entries(kSizeList);
    ASSERT_EQ(sizes.size(), static_cast<size_t>(kStandardSizeCount));
    EXPECT_EQ(sizes.front(), "6");
    EXPECT_EQ(sizes.back(), "72");
    char expected[16];
    std::snprintf(expected, sizeof expected, "%d", (view_->charFormat.size * 72 + 600) / 1200);
    EXPECT_EQ(Face(kSizeList), expected);
}

TEST_F(FormatStrip, PickingOrTypingInTheListsChangesTheFormat) {
    RefreshFormatControls(d_.doc(), view_);
    Run(kSizeList, "10.5");
    EXPECT_EQ(view_->charFormat.size, 175) << "105 x 1200 / 720";
    EXPECT_EQ(Face(kSizeList), "10.5");

    const char* face = appFontList.entries[appFontList.count - 1].name;
    Run(kFontList, face);
    EXPECT_STREQ(d_.doc()->fonts.records[view_->charFormat.font].name, face);

    // Bold switches on, then off again for text that is all bold.
    Run(5903, nullptr);
    EXPECT_EQ(view_->charFormat.attributes & kAttrWeight, kAttrWeightBold);
    Run(5903, nullptr);
    EXPECT_EQ(view_->charFormat.attributes & kAttrWeight, kAttrWeightNormal);
    // A mixed selection always takes the set value.
    view_->charFormat.attributes = (view_->charFormat.attributes & ~kAttrWeight) | kAttrWeightBold;
    view_->charFormat.mixed = 1;
    Run(5903, nullptr);
    EXPECT_EQ(view_->charFormat.attributes & kAttrWeight, kAttrWeightBold);
}

TEST_F(FormatStrip, ASizeOutsideOneTo999PointsIsRefusedAndTheListShowsTheSizeAgain) {
    RefreshFormatControls(d_.doc(), view_);
    const int16_t before = view_->charFormat.size;
    const std::string shown = Face(kSizeList);
    for (const char* typed : {"0.5", "1000"}) {
        bool boxShown = false;
        WhileDialogShows([&](HWND) { boxShown = true; }, [&] { Run(kSizeList, typed); });
        EXPECT_TRUE(boxShown) << typed;
        EXPECT_EQ(view_->charFormat.size, before) << typed;
        EXPECT_EQ(Face(kSizeList), shown) << typed;
    }
}
