// The format commands that open a dialog on the selection: the styles
// commands apply the style picked, a cancelled dialog changes nothing, the
// reset commands take the text back to its paragraph's format; and the
// colour lists' entries applied to a selection.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/memory/allocator.h"
#include "document/formats/char_formats.h"
#include "document/formats/palette.h"
#include "document/formats/para_formats.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "editing/text/text_positions.h"
#include "editing/undo/undo_commands.h"
#include "layout/formatter/layout_device.h"
#include "tests/support/dialog_host.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_flow.h"
#include "views/commands/command_table.h"
#include "views/cursor/selection.h"
#include "views/window/format_strip.h"
#include "views/window/view_context.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// Every test gets a document of its own with two laid-out paragraphs and one view on it. The
// pointers are filled in by SetUp and hold for that one test. Commands go through Run and results
// are read back from the document's format tables, not from the dialogs.
class FormatCommands : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        PrepareDialogTests();
        ReserveEmergencyMemory(0);
        // The reference context outlives a test, so it is created just when an earlier test has
        // not left one behind.
        if (!ReferenceContext()) {
            ASSERT_EQ(CreateReferenceDC(LayoutDevice(), 640, kReferenceContextHeight), 1);
        }
        first_ = d_.Add("Some words here.");
        second_ = d_.Add("More text.");
        ASSERT_EQ(d_.Layout(), 1);
        view_ = CreateView(nullptr, d_.doc());
        ASSERT_NE(view_, nullptr);
        view_->tool = 1;
        flow_ = d_.doc()->mainFlow;
    }
    void TearDown() override {
        // TearDown runs before the member d_ is destroyed, so the undo records and the view are
        // dropped while their document still exists.
        ClearDocumentUndo(d_.doc());
        UnlinkView(view_);
    }
    // Selects from the anchor at `from` up to the cursor at `to`; SetSelection takes the cursor
    // first. Offsets count the codes in the text too, so once a command may have inserted codes,
    // look the offsets up with At.
    void Select(Paragraph* p, uint16_t from, uint16_t to) {
        TextPosition anchor = PositionIn(p, from), cursor = PositionIn(p, to);
        SetSelection(flow_, view_, &cursor, &anchor);
    }
    // Resolves the offset to an index and returns a reference into the document's format table.
    // Read it before running another command that may add formats.
    const CharFormat& FormatAt(Paragraph* p, uint16_t offset) {
        return d_.doc()->charFormats.records[CharFormatAtOffset(d_.doc(), p, offset)];
    }
    // The offset of a word in the text with its codes (which may hold NULs).
    static uint16_t At(const Paragraph* p, const char* word) {
        // Built with the explicit length, because a search on the bare pointer would stop at the
        // first NUL. A missing word fails the test but yields 0, so the remaining checks still
        // run.
        const size_t found = std::string(p->text, p->length).find(word);
        EXPECT_NE(found, std::string::npos) << word;
        return found == std::string::npos ? 0 : static_cast<uint16_t>(found);
    }
    bool Bold(Paragraph* p, const char* word) {
        // Looks one character into the word, so a code at the word's edge does not decide the
        // answer: "words" found at 5 is tested at 6.
        const uint16_t offset = static_cast<uint16_t>(At(p, word) + 1);
        return (FormatAt(p, offset).attributes & kAttrWeight) == kAttrWeightBold;
    }
    // Queues the keys that pick the last style of a styles dialog.
    static void PickLast() {
        // Twenty presses are meant to overrun the short list, which counts on the selection
        // stopping at the last entry.
        for (int i = 0; i < 20; ++i) QwkTestKey(VK_DOWN, 0);
        QwkTestKey(VK_RETURN, 0);
    }
    int Run(uint16_t id) { return ExecuteCommand(d_.doc(), view_, id, 0); }

    LayoutDocument d_;
    DocumentView* view_ = nullptr;
    TextFlow* flow_ = nullptr;
    Paragraph* first_ = nullptr;
    Paragraph* second_ = nullptr;
};

TEST_F(FormatCommands, TheStylesCommandsApplyTheStylePickedAndCancelKeepsTheText) {
    CharFormat bold = d_.doc()->charFormats.records[0];
    // The weight bits are cleared before bold is set, so the other attributes of format 0 carry
    // over.
    bold.attributes = static_cast<uint16_t>((bold.attributes & ~kAttrWeight) | kAttrWeightBold);
    CharStyle loud = {};
    std::strcpy(loud.name, "Loud");
    // A style holds the index of its format in the document's table, so the format has to be
    // entered there first.
    loud.charFormat = static_cast<int16_t>(InternCharFormat(d_.doc(), &bold, 0));
    const int loudIndex = AddCharStyle(d_.doc(), &loud);
    ASSERT_GE(loudIndex, 0);
    ParaStyle indented = {};
    std::strcpy(indented.name, "Indented");
    indented.paraFormat = static_cast<int16_t>(d_.ParaFormatWith([](ParaFormat& format) { format.leftIndent = 600; }));
    const int indentedIndex = AddParaStyle(d_.doc(), &indented);
    ASSERT_GE(indentedIndex, 0);

    // The styles just added are the last ones listed.
    Select(first_, 5, 10);  // "words"
    // The keys are queued before the command runs, since Run does not return until the dialog has
    // closed.
    PickLast();
    Run(5922);
    EXPECT_TRUE(Bold(first_, "words")) << "the style's format";
    EXPECT_FALSE(Bold(first_, "Some")) << "the text before the selection";
    EXPECT_FALSE(Bold(first_, "here")) << "the text after it";

    // Cursor and anchor are the same point: a paragraph style needs no selected text, just a caret
    // in the paragraph.
    TextPosition caret = PositionIn(second_, 2);
    SetSelection(flow_, view_, &caret, &caret);
    // Moves to the "Indented" entry before Esc, so a dialog that wrongly applied its selection
    // would show up as an indent of 600.
    for (int i = 0; i < 20; ++i) QwkTestKey(VK_DOWN, 0);
    QwkTestKey(VK_ESCAPE, 0);
    Run(5923);
    EXPECT_EQ(d_.doc()->paraFormats.records[second_->paraFormat].leftIndent, 0) << "cancelled";
    PickLast();
    Run(5923);
    const ParaFormat& format = d_.doc()->paraFormats.records[second_->paraFormat];
    EXPECT_EQ(format.leftIndent, 600);
    EXPECT_EQ(second_->paraFormat, indented.paraFormat) << "the style's own format";
    EXPECT_EQ(d_.doc()->paraFormats.records[first_->paraFormat].leftIndent, 0);
}

TEST_F(FormatCommands, TheResetCommandsTakeTheTextBackToItsParagraphsFormat) {
    Select(first_, 5, 10);
    Run(5903);
    ASSERT_TRUE(Bold(first_, "words")) << "the bold button";
    // Offsets are looked up again because the bold command may have put codes into the text. The
    // selection covers "Some words " and ends where "here." begins.
    Select(first_, At(first_, "Some"), At(first_, "here."));
    Run(5901);
    EXPECT_FALSE(Bold(first_, "words"));
    EXPECT_FALSE(Bold(first_, "here"));
}

// A colour list entry recolours the selected text only; the background
// list's no-colour entry takes the background away again.
TEST_F(FormatCommands, ColourEntriesRecolourTheSelectedText) {
    if (GetBuiltinColorCount() == 0) {
        ASSERT_EQ(LoadBuiltinPalette(), 1);
    }
    SelectDocumentPalette(d_.doc());
    const std::string name = GetPaletteEntry(nullptr, 3)->name;
    // The name is looked up again to get the palette index, so the test does not assume that list
    // entry 3 has index 3.
    const int colour = FindPaletteColor(nullptr, name.c_str());
    ASSERT_GE(colour, 0);
    const int16_t before = FormatAt(first_, 1).colour;
    // If the text already had this colour, the checks below would pass without any change.
    ASSERT_NE(before, colour);
    Select(first_, 5, 10);
    EXPECT_EQ(ApplyColourByName(flow_, view_, 3, name.c_str()), 1);
    EXPECT_EQ(FormatAt(first_, At(first_, "words") + 1).colour, colour);
    EXPECT_EQ(FormatAt(first_, At(first_, "here") + 1).colour, before);

    // Five is the length of "words". Its start is searched for anew, as recolouring may have moved
    // it.
    Select(first_, At(first_, "words"), At(first_, "words") + 5);
    EXPECT_EQ(ApplyBackgroundByName(flow_, view_, 4, name.c_str()), 1);
    // Storing the index plus one leaves 0 free for no background: palette index 3 would be stored
    // as 4.
    EXPECT_EQ(FormatAt(first_, At(first_, "words") + 1).background, colour + 1) << "palette index + 1";
    Select(first_, At(first_, "words"), At(first_, "words") + 5);
    EXPECT_EQ(ApplyBackgroundByName(flow_, view_, 0, "None"), 1);
    EXPECT_EQ(FormatAt(first_, At(first_, "words") + 1).background, 0);
    EXPECT_EQ(FormatAt(first_, At(first_, "words") + 1).colour, colour) << "the text colour stays";
}

// The commands of the character, paragraph and borders dialogs can run;
// cancelled, they leave the document as it was.
TEST_F(FormatCommands, DialogCommandsCancelledChangeNothing) {
    Select(first_, 0, 4);
    const uint16_t firstFormat = first_->paraFormat, secondFormat = second_->paraFormat;
    // Applying a new combination of attributes would add a record to this table, so an unchanged
    // count shows that nothing was applied behind the cancel.
    const int32_t count = d_.doc()->charFormats.count;
    for (uint16_t id : {5900, 5907, 5913}) {
        EXPECT_TRUE(IsCommandIdEnabled(view_, id)) << id;
        // Queued ahead of Run, so that the dialog finds its Esc as soon as it reads input.
        QwkTestKey(VK_ESCAPE, 0);
        Run(id);
        EXPECT_EQ(first_->paraFormat, firstFormat) << id;
        EXPECT_EQ(second_->paraFormat, secondFormat) << id;
        EXPECT_EQ(d_.doc()->charFormats.count, count) << id;
        EXPECT_FALSE(Bold(first_, "Some")) << id;
    }
}

}  // namespace
