/*
 * Drives strips of lists and buttons through messages and commands, and checks them in both
 * directions. A refresh fills the lists and shows the format at the cursor; a picked entry or
 * typed text, followed by the list's command, changes the view's character format or zoom, which
 * the tests then compare with what the list shows. Values out of range must bring up a message box
 * and leave both as they were. The strip focus, palette, display options and open resource file
 * are shared by the whole process, so tests that change the options or the resource file put them
 * back.
 */
#include "views/window/format_strip.h"

#include <gtest/gtest.h>

#include <string>

#include "base/memory/allocator.h"
#include "commandbars/command_bar_record.h"
#include "commandbars/strips/strip_item_messages.h"
#include "controls/colorlist/color_model.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_messages.h"
#include "controls/listbox/list_box_core.h"
#include "document/formats/char_formats.h"
#include "document/formats/palette.h"
#include "document/model/view_list.h"
#include "editing/text/option_values.h"
#include "editing/undo/undo_commands.h"
#include "language/language.h"
#include "layout/formatter/layout_device.h"
#include "layout/painter/display_options.h"
#include "platform/drawing/drawing_context.h"
#include "tests/commandbars/strip_fixture.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_flow.h"
#include "views/commands/command_table.h"
#include "views/commands/strip_list_items.h"
#include "views/commands/strip_states.h"
#include "views/cursor/selection.h"
#include "views/window/view_context.h"
#include "views/window/zoom.h"
#include "wince/api/gdi.h"

namespace {

// Each number serves twice: it addresses the item within the strip, and it is the command run
// after a pick or typed text.
constexpr uint16_t kStyleList = 7718, kFontList = 7719, kSizeList = 7720;
constexpr uint16_t kTextColourList = 7751, kSecondColourList = 7752, kZoomList = 7753, kLanguageList = 7761;

// SetUp builds a strip with the style, font and size lists and the bold button. The helpers talk
// to whichever strip strip_ holds, so MakeListStrip has to come before any use of the colour, zoom
// or language lists.
class FormatStrip : public StripTest {
protected:
    void SetUp() override {
        StripTest::SetUp();
        ReserveEmergencyMemory(0);
        if (!ReferenceContext()) {
            ASSERT_EQ(CreateReferenceDC(LayoutDevice(), 640, kReferenceContextHeight), 1);
        }
        d_.Add("Some words here.");
        ASSERT_EQ(d_.Layout(), 1);
        view_ = CreateView(nullptr, d_.doc());
        ASSERT_NE(view_, nullptr);
        view_->tool = 1;
        view_->active = 1;
        flow_ = d_.doc()->mainFlow;
        // The caret selects no text, so the tests look for a format change in view_->charFormat
        // and not in the paragraph.
        TextPosition start = PositionIn(flow_->firstParagraph, 0);
        SetSelection(flow_, view_, &start, &start);
        // Fills view_->charFormat from the text at the cursor. The check after it makes sure there
        // is a real size to convert and compare later.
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
    // Reads a list's entries in order. The buffer is emptied on every round, so an entry that
    // cannot be read comes back as an empty string and not as a repeat of the one before. A count
    // of zero or less gives an empty vector.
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
    // Returns the text shown in the list's field. Like Selected and Run, it first makes strip_ the
    // focused strip in the shared command bar record, and leaves it so.
    std::string Face(uint16_t list) {
        char text[100] = "";
        TheCommandBarRecord()->stripFocus = strip_;
        SendStripItemMessage(strip_, list, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return text;
    }
    // The lists of the second row of the format strip, in a strip of their own.
    void MakeListStrip() {
        // The palette is shared by the process and needs loading just once; the colour lists take
        // their entries from it.
        if (GetBuiltinColorCount() == 0) {
            ASSERT_EQ(LoadBuiltinPalette(), 1);
        }
        StripItemDef colour = Def(kTextColourList, kKindList, 100, 24);
        StripItemDef second = Def(kSecondColourList, kKindList, 100, 24);
        // The style has to be in the definitions before MakeStrip reads them.
        colour.style = second.style = kComboOwnerDrawn;
        strip_ = MakeStrip({colour, second, Def(kZoomList, kKindEditableList, 60, 24),
                            Def(kLanguageList, kKindList, 80, 24), Def(5813, kKindCheckGroup, 23, 23, 1)},
                           kDockTop, 640, 27, 0, 27, 2101);
        ASSERT_NE(strip_, nullptr);
    }
    // Selects the entry and then runs the list's command by hand, because the message alone is not
    // relied on to apply the choice. Passing null to Run leaves the field's text untouched.
    void Pick(uint16_t list, int entry) {
        SendStripItemMessage(strip_, list, CBM_SELECTITEM, static_cast<WPARAM>(entry), 0);
        Run(list, nullptr);
    }
    int Selected(uint16_t list) {
        TheCommandBarRecord()->stripFocus = strip_;
        return static_cast<int>(SendStripItemMessage(strip_, list, CBM_GETSELECTION, 0, 0));
    }
    // Typed text goes into the field before the command runs, since the command reads it from
    // there. With null the command works from the selection already in the list, or, for a button,
    // from the current format.
    void Run(int command, const char* typed) {
        if (typed)
            SendStripItemMessage(strip_, static_cast<int>(command), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed));
        TheCommandBarRecord()->stripFocus = strip_;
        ExecuteCommand(d_.doc(), view_, static_cast<WPARAM>(command), 0);
    }

    LayoutDocument d_;
    DocumentView* view_ = nullptr;
    TextFlow* flow_ = nullptr;
    HWND strip_ = nullptr;
};

}  // namespace

// The result is in tenths: "10.5" gives 10 x 10 + 5 = 105, with a comma read like a point. Blanks
// around the number are skipped, while a second decimal, a sign or an exponent gives -1. The range
// is not judged here: "0.5" and "1000" read well and are refused later by the size list.
TEST(FormatStripSizes, TypedSizesReadInTenthsOfAPoint) {
    const struct {
        const char* text;
        int tenths;
    } cases[] = {{"10", 100}, {"10.5", 105}, {"10,5", 105}, {" 7 ", 70}, {"0.5", 5}, {"1000", 10000},
                 {"", -1},    {"abc", -1},   {"10.55", -1}, {"1e3", -1}, {"-3", -1}};
    for (const auto& c : cases) EXPECT_EQ(ReadTenthsOfPoint(c.text), c.tenths) << c.text;
    // At 1200 units to 72 points, 10 points are 166.67 units, rounded to 167. The unreadable size
    // -1 falls back to the same value as 10 points.
    EXPECT_EQ(PointsToUnits(10), 167);
    EXPECT_EQ(PointsToUnits(-1), 167);
    EXPECT_EQ(PointsToUnits(72), 1200);
}

TEST_F(FormatStrip, TheListsShowTheDocumentsStylesTheFontsAndTheSizeAtTheCursor) {
    CharStyle style = {};
    // The style takes the first font's name on purpose, since that clash is what brings out the "
    // [Style]" mark checked below. At most 23 characters are copied.
    std::snprintf(style.name, sizeof style.name, "%.23s", TheAppFontList().entries[0].name);
    // The count is the index the style gets when it is appended, so the style names itself as its
    // base.
    style.basedOn = static_cast<int16_t>(d_.doc()->charStyles.count);
    style.charFormat = 0;
    ASSERT_GE(AddCharStyle(d_.doc(), &style), 0);
    // Marks the lists as out of date, so that the refresh rebuilds them with the new style; the
    // refresh must clear the mark again.
    FontListsStale() = 1;
    RefreshFormatControls(d_.doc(), view_);
    EXPECT_EQ(FontListsStale(), 0);

    const std::vector<std::string> styles = Entries(kStyleList);
    ASSERT_FALSE(styles.empty());
    EXPECT_EQ(styles[0], d_.doc()->paraStyles.records[0].name);
    EXPECT_EQ(Face(kStyleList), d_.doc()->paraStyles.records[0].name) << "the cursor paragraph's style";

    const std::vector<std::string> fonts = Entries(kFontList);
    const std::string marked = std::string(TheAppFontList().entries[0].name) + " [Style]";
    EXPECT_NE(std::find(fonts.begin(), fonts.end(), marked), fonts.end()) << "a style named like a font";
    // Fonts and character styles share one list, so its length is the sum of both.
    EXPECT_EQ(fonts.size(), static_cast<size_t>(TheAppFontList().count) + d_.doc()->charStyles.count);
    EXPECT_EQ(Face(kFontList), d_.doc()->fonts.records[view_->charFormat.font].name);

    const std::vector<std::string> sizes = Entries(kSizeList);
    ASSERT_EQ(sizes.size(), static_cast<size_t>(kStandardSizeCount));
    EXPECT_EQ(sizes.front(), "6");
    EXPECT_EQ(sizes.back(), "72");
    char expected[16];
    // Turns units into whole points, with 600 added to round to the nearest: 167 x 72 + 600 =
    // 12624, and divided by 1200 that gives 10.
    std::snprintf(expected, sizeof expected, "%d", (view_->charFormat.size * 72 + 600) / 1200);
    EXPECT_EQ(Face(kSizeList), expected);
}

TEST_F(FormatStrip, PickingOrTypingInTheListsChangesTheFormat) {
    RefreshFormatControls(d_.doc(), view_);
    Run(kSizeList, "10.5");
    EXPECT_EQ(view_->charFormat.size, 175) << "105 x 1200 / 720";
    // The field shows the fraction again: 175 x 720 / 1200 = 105 tenths.
    EXPECT_EQ(Face(kSizeList), "10.5");

    const char* face = TheAppFontList().entries[TheAppFontList().count - 1].name;
    Run(kFontList, face);
    // The format's font index counts in the document's own font table, not in the application's
    // list, so the fonts are compared by name.
    EXPECT_STREQ(d_.doc()->fonts.records[view_->charFormat.font].name, face);

    // Bold switches on, then off again for text that is all bold.
    Run(5903, nullptr);
    EXPECT_EQ(view_->charFormat.attributes & kAttrWeight, kAttrWeightBold);
    Run(5903, nullptr);
    EXPECT_EQ(view_->charFormat.attributes & kAttrWeight, kAttrWeightNormal);
    // A mixed selection always takes the set value.
    view_->charFormat.attributes = (view_->charFormat.attributes & ~kAttrWeight) | kAttrWeightBold;
    // Bold is already set, so without this flag the command would switch to normal, as it did just
    // above. With it, the same command must leave bold on.
    view_->charFormat.mixed = 1;
    Run(5903, nullptr);
    EXPECT_EQ(view_->charFormat.attributes & kAttrWeight, kAttrWeightBold);
}

TEST_F(FormatStrip, ASizeOutsideOneTo999PointsIsRefusedAndTheListShowsTheSizeAgain) {
    RefreshFormatControls(d_.doc(), view_);
    const int16_t before = view_->charFormat.size;
    const std::string shown = Face(kSizeList);
    // Both texts are readable numbers, 5 and 10000 tenths, so it is the range check that refuses
    // them and not the parsing.
    for (const char* typed : {"0.5", "1000"}) {
        // Reset for every value, so each refusal has to show a box of its own.
        bool boxShown = false;
        WhileDialogShows([&](HWND) { boxShown = true; }, [&] { Run(kSizeList, typed); });
        EXPECT_TRUE(boxShown) << typed;
        EXPECT_EQ(view_->charFormat.size, before) << typed;
        EXPECT_EQ(Face(kSizeList), shown) << typed;
    }
}

TEST_F(FormatStrip, TheColourListsOfferThePaletteAndSetTheTextColourAndTheBackground) {
    MakeListStrip();
    EXPECT_EQ(RefreshStripStates(d_.doc(), view_), RefreshUndoLists(d_.doc()));
    const std::vector<std::string> colours = Entries(kTextColourList);
    const std::vector<std::string> seconds = Entries(kSecondColourList);
    ASSERT_GT(colours.size(), 4u);
    EXPECT_EQ(colours[0], GetPaletteEntry(nullptr, 0)->name);
    ASSERT_EQ(seconds.size(), colours.size() + 1) << "the no-colour entry comes first";
    EXPECT_EQ(seconds[0], "None");
    EXPECT_EQ(seconds[1], colours[0]);
    // The palette index is converted to a list position, since the two need not be equal.
    EXPECT_EQ(Selected(kTextColourList), ColorListPositionOfIndex(view_->charFormat.colour))
        << "the colour at the cursor, " << view_->charFormat.colour;

    Pick(kTextColourList, 3);
    EXPECT_EQ(view_->charFormat.colour, FindPaletteColor(nullptr, colours[3].c_str()));
    // "None" pushes the colours down by one, so entry 2 is colours[1]. The stored value is that
    // colour's index plus one: index 1 would be stored as 2.
    Pick(kSecondColourList, 2);
    EXPECT_EQ(view_->charFormat.background, FindPaletteColor(nullptr, colours[1].c_str()) + 1);
    Pick(kSecondColourList, 0);
    EXPECT_EQ(view_->charFormat.background, 0) << "none";

    // The lists follow the format at the cursor.
    view_->charFormat.colour = 2;
    // Set directly in the format, without a command, so the lists can learn of both values just
    // through the sync.
    view_->charFormat.background = 4;
    FormatControlsForceMask() = 1;
    SyncFormatToolbar(d_.doc(), &view_->charFormat);
    EXPECT_EQ(Selected(kTextColourList), 2);
    // The stored background is one above the palette index and the list is shifted one down by
    // "None". The two offsets cancel, so value 4 is entry 4.
    EXPECT_EQ(Selected(kSecondColourList), 4);
}

TEST_F(FormatStrip, AZoomTypedInTheZoomListIsTakenFrom30To1000PercentAndOtherwiseRefused) {
    MakeListStrip();
    RefreshFormatControls(d_.doc(), view_);
    const std::vector<std::string> entries = Entries(kZoomList);
    ASSERT_EQ(entries.size(), 11u) << "eight percentages and three named zooms";
    EXPECT_EQ(entries[0], "30%");
    EXPECT_EQ(entries[7], "500%");
    EXPECT_EQ(Face(kZoomList), "100%");

    Run(kZoomList, "75");
    // The zoom is stored inversely: 120000 / 75 = 1600, so a larger value means a smaller picture.
    EXPECT_EQ(view_->zoom, 1600);
    // "75" typed without a percent sign still finds the "75%" entry at position 2, and the field
    // takes on the entry's spelling.
    EXPECT_EQ(Selected(kZoomList), 2);
    EXPECT_EQ(Face(kZoomList), "75%");
    // Two values just beyond the limits and one that is no number. The zoom accepted before, 1600,
    // has to survive all three.
    for (const char* typed : {"29", "1001", "much"}) {
        bool boxShown = false;
        WhileDialogShows([&](HWND) { boxShown = true; }, [&] { Run(kZoomList, typed); });
        EXPECT_TRUE(boxShown) << typed;
        EXPECT_EQ(view_->zoom, 1600) << typed;
        EXPECT_EQ(Face(kZoomList), "75%") << typed;
    }
}

TEST_F(FormatStrip, TheLanguageListNamesTheLanguagesInListOrderAndSetsTheLanguageOfItsEntry) {
    // The two conversions must undo each other, also for -1 and 19, which lie just outside the
    // list's positions 0 to 18.
    for (int i = -1; i < 20; ++i) EXPECT_EQ(ListPositionToLanguage(LanguageToListPosition(i)), i);
    MakeListStrip();
    RefreshFormatControls(d_.doc(), view_);
    const std::vector<std::string> names = Entries(kLanguageList);
    ASSERT_EQ(names.size(), 19u);
    EXPECT_EQ(names[0], "Default language");
    EXPECT_EQ(names[1], "German");
    EXPECT_EQ(names[5], "English (United Kingdom)");
    EXPECT_EQ(names[9], "English (United States)");
    EXPECT_EQ(names[18], "No proofing");
    // From language 6 on the list's order is not the table's.
    const struct {
        uint8_t language;
        int entry;
    } cases[] = {{0, 0}, {1, 1}, {5, 5}, {6, 7}, {9, 6}, {16, 17}, {17, 16}, {18, 18}};
    // Checks both directions for each pair: language 9 must show as entry 6, and picking entry 6
    // must give language 9 again.
    for (const auto& c : cases) {
        view_->charFormat.language = c.language;
        FormatControlsForceMask() = 1;
        SyncFormatToolbar(d_.doc(), &view_->charFormat);
        EXPECT_EQ(Selected(kLanguageList), c.entry) << int(c.language);
        // Language 3 is not among the cases, so the pick has to change the value for the check to
        // pass.
        view_->charFormat.language = 3;
        Pick(kLanguageList, c.entry);
        EXPECT_EQ(view_->charFormat.language, c.language) << c.entry;
    }
    // The German resource file names them in German.
    FlushResourceCaches();
    // Variant 0 is the German file, 2 the English one. The caches are flushed before each switch,
    // so that no text of the previous language is served from them.
    ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 0, "335", kTextVersion), 1);
    RefreshFormatControls(d_.doc(), view_);
    const std::vector<std::string> german = Entries(kLanguageList);
    // English is restored before the German names are checked, because a failed ASSERT leaves the
    // test at once and would leave German open for the tests that follow.
    FlushResourceCaches();
    ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 2, "335", kTextVersion), 1);
    ASSERT_EQ(german.size(), 19u);
    EXPECT_EQ(german[1], "Deutsch");
    // The literal is split after \xFC because a hex escape takes in every hex digit that follows,
    // and the "f" of "fung" would become part of it.
    EXPECT_EQ(german[18],
              "Keine Pr\xFC"
              "fung")
        << "code page 1252";
}

TEST_F(FormatStrip, StripStatesShowTheRulerOptionAndKeysOpenTheLists) {
    MakeListStrip();
    // The option is forced on and then off, so both states are tested whatever the saved value
    // was.
    const uint32_t saved = TheDisplayOptions()->viewOptions;
    TheDisplayOptions()->viewOptions |= kViewHorizontalRuler;
    RefreshStripStates(d_.doc(), view_);
    EXPECT_EQ(SendStripItemMessage(strip_, 5813, BTM_GETCHECK, 0, 0), 1);
    TheDisplayOptions()->viewOptions &= ~kViewHorizontalRuler;
    RefreshStripStates(d_.doc(), view_);
    EXPECT_EQ(SendStripItemMessage(strip_, 5813, BTM_GETCHECK, 0, 0), 0);
    TheDisplayOptions()->viewOptions = saved;

    // Ctrl-key commands open a list of the strip: its field takes the focus and drops down.
    EXPECT_EQ(FocusStripControl(5999), 0) << "no shown strip has the command";
    // The command names no list; that it opened the text colour list is seen from the dropped
    // state read next.
    ExecuteCommand(d_.doc(), view_, 5010, 0);
    TheCommandBarRecord()->stripFocus = strip_;
    EXPECT_NE(SendStripItemMessage(strip_, kTextColourList, CBM_GETDROPPEDSTATE, 0, 0), 0);
    // Closes the list again, so it is not left open when the fixture tears down.
    SendStripItemMessage(strip_, kTextColourList, CBM_SHOWDROPDOWN, 0, 0);
}

TEST(FontListEntries, EntriesInTheirOwnFaceTakeTheirSizeFromTheirHeight) {
    const struct {
        int height, points;
    } cases[] = {{10, 4}, {11, 8}, {13, 8}, {14, 10}, {15, 10}, {16, 10}, {17, 11}, {20, 11}, {21, 14}, {40, 14}};
    // The heights sit on both sides of each step: 10 and 11, 13 and 14, 16 and 17, 20 and 21. For
    // example, 16 still gives 10 points while 17 gives 11.
    for (const auto& c : cases) EXPECT_EQ(FontEntryPoints(c.height), c.points) << c.height;
}

TEST_F(FormatStrip, FontListEntriesShowTheIconsOfStylesAndFonts) {
    CharStyle style = {};
    std::snprintf(style.name, sizeof style.name, "Quotation");
    style.basedOn = static_cast<int16_t>(d_.doc()->charStyles.count);
    ASSERT_GE(AddCharStyle(d_.doc(), &style), 0);
    RefreshFormatControls(d_.doc(), view_);
    const std::vector<std::string> fonts = Entries(kFontList);
    const auto styleEntry = std::find(fonts.begin(), fonts.end(), "Quotation");
    ASSERT_NE(styleEntry, fonts.end());
    // The last entry is taken to be a font; the pixel checks below depend on that.
    const int fontEntry = static_cast<int>(fonts.size()) - 1;

    // A reference to the shared option, not a copy: assigning to it changes the program's setting,
    // so the old value is kept and put back.
    int32_t& faces = TheOptionValues()->fontListFlag;
    const int32_t savedFaces = faces;
    // The icons have to look the same whether or not the names are drawn in their own faces.
    for (int32_t shown : {0, 1}) {
        faces = shown;
        DrawingContext* context = BeginDrawing(frame_);
        ASSERT_NE(context, nullptr);
        // Draws one entry into a row 200 wide and 15 high at the given top. The rows at 200 and
        // 220 therefore do not overlap.
        auto draw = [&](int entry, int top) {
            DrawItemRecord item = {3,      kFontList, static_cast<uint32_t>(entry), 1, 0,
                                   strip_, context,   RECT{0, top, 200, top + 15},  0};
            EXPECT_EQ(DrawFontListItem(strip_, &item, d_.doc()), 1);
        };
        draw(static_cast<int>(styleEntry - fonts.begin()), 200);
        draw(fontEntry, 220);
        // Drawing is ended before the pixels are read back from the window through a separate
        // device context.
        EndDrawing(frame_, context);
        HDC dc = GetDC(frame_);
        // The style's blue tile and the font's grey letter before the names.
        EXPECT_EQ(GetPixel(dc, 6, 205) & 0xFFFFFF, 0xA04000u) << shown;
        // Pixel values hold blue in the high byte and red in the low one, so 0xA04000 above is a
        // blue. At the same x, where the style has its tile, the font's row is still white; its
        // letter shows at x 11.
        EXPECT_EQ(GetPixel(dc, 6, 228) & 0xFFFFFF, 0xFFFFFFu) << shown;
        EXPECT_EQ(GetPixel(dc, 11, 229) & 0xFFFFFF, 0x606060u) << shown;
        ReleaseDC(frame_, dc);
    }
    faces = savedFaces;
    // The height starts at 12, so the check passes just if the measuring replaces it with the
    // height of entries drawn in their own face.
    MeasureItemRecord measure = {3, kFontList, 0, 100, 12, 0};
    faces = 1;
    MeasureStripListItem(&measure);
    EXPECT_EQ(measure.height, static_cast<uint32_t>(kFaceEntryHeight));
    faces = savedFaces;
}
