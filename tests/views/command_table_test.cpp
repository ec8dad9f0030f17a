/*
 * Checks the command table: how a numeric id is looked up, when its state and requirements let it
 * run, what running it returns, and how menus take their labels and grey marks from the same
 * states. The fixture lays out a document of two paragraphs, opens a view on it and puts a caret
 * at its start. The tests then change fields of the view, the document or the flow directly and
 * ask again. Commands that edit leave undo steps in the document, and these are cleared before the
 * view is unlinked.
 */
#include "views/commands/command_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "commandbars/user_tools.h"
#include "document/model/paragraph.h"
#include "document/model/view_list.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "editing/objects/text_frames.h"
#include "editing/text/typing.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "layout/formatter/layout_device.h"
#include "platform/windows/menu_layer.h"
#include "platform/windows/status_text.h"
#include "resources/resource_ids.h"
#include "tests/support/host_folder.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_flow.h"
#include "views/commands/command_labels.h"
#include "views/commands/menu_state.h"
#include "views/cursor/selection.h"
#include "views/input/view_input.h"
#include "views/window/status_fields.h"
#include "views/window/view_context.h"
#include "wince/api/user.h"

namespace {

class CommandTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        ReserveEmergencyMemory(0);  // as at start-up: copies for undo steps check it
        // TearDown does not release the reference context, so a later test in the same process
        // finds it and skips this step.
        if (!ReferenceContext()) {
            ASSERT_EQ(CreateReferenceDC(LayoutDevice(), 640, kReferenceContextHeight), 1);
        }
        d_.Add("First paragraph.");
        d_.Add("Second paragraph.");
        ASSERT_EQ(d_.Layout(), 1);
        view_ = CreateView(nullptr, d_.doc());
        ASSERT_NE(view_, nullptr);
        view_->tool = 1;
        flow_ = d_.doc()->mainFlow;
        // One position serves as both ends of the selection, which makes it a caret at offset 0.
        TextPosition start = PositionIn(flow_->firstParagraph, 0);
        SetSelection(flow_, view_, &start, &start);
    }
    void TearDown() override {
        // d_ is a member and is destroyed after TearDown, so its document still exists for both
        // calls.
        ClearDocumentUndo(d_.doc());
        UnlinkView(view_);
    }
    int Enabled(uint16_t id) { return IsCommandIdEnabled(view_, id); }

    LayoutDocument d_;
    DocumentView* view_ = nullptr;
    TextFlow* flow_ = nullptr;
};

// A menu item's label without its key text, and a resource text, to compare.
std::string MenuLabel(HMENU menu, UINT id) {
    char text[kMenuLabelSize];
    GetMenuItemText(menu, id, text, sizeof text, MF_BYCOMMAND);
    const std::string s = text;
    // Without a tab, find returns npos and substr gives the whole label.
    return s.substr(0, s.find('\t'));
}

std::string Text(int number) {
    char t[kMenuLabelSize];
    LoadResString(nullptr, static_cast<uint32_t>(number), t, sizeof t);
    return t;
}

}  // namespace

TEST(CommandTableRows, EveryIdHasItsFirstRowAndUnknownIdsAreAvailable) {
    ASSERT_EQ(CommandTableSize(), 227);
    const CommandEntry* table = CommandTableEntries();
    // Leaves room for an id that stands in two rows: with rows 3 and 9 sharing an id, both lookups
    // may answer 3, but row 3 must not be answered with 9.
    for (int i = 0; i < CommandTableSize(); i++) EXPECT_LE(FindCommandIndex(table[i].id), i) << table[i].id;
    EXPECT_EQ(FindCommandIndex(4321), -1);
    // An id without a row has no rule that could refuse it, so it counts as available even with a
    // null view.
    EXPECT_EQ(IsCommandIdEnabled(nullptr, 4321), 1);
    // Without a view only the state classes that need none pass.
    EXPECT_EQ(IsCommandIdEnabled(nullptr, 1225), 1);
    EXPECT_EQ(IsCommandIdEnabled(nullptr, 1204), 0);
    // A command whose handler is not built yet is grey, never run.
    EXPECT_EQ(IsCommandIdEnabled(nullptr, 7739), 0);
    EXPECT_EQ(ExecuteCommand(nullptr, nullptr, 7739, 0), 0);
}

TEST_F(CommandTable, RequirementBitsRefuseByToolModeAndProtection) {
    struct Case {
        const char* what;
        // A lambda without captures converts to this plain function pointer, so a case can change
        // just what it reaches through the view.
        void (*set)(DocumentView*);
        uint16_t id;
        int enabled;
    };
    const Case cases[] = {
        {"caret in the main text", [](DocumentView*) {}, 6012, 1},
        {"object tool: text tool needed", [](DocumentView* v) { v->tool = 6; }, 6012, 0},
        {"form mode refuses without O", [](DocumentView* v) { v->document->options |= kDocFormMode; }, 5706, 0},
        {"protected text refuses P", [](DocumentView* v) { v->charFormat.attributes |= 0x4000; }, 6012, 0},
        {"protected text leaves others", [](DocumentView* v) { v->charFormat.attributes |= 0x4000; }, 5706, 1},
        {"header view refuses V", [](DocumentView* v) { v->document->kind = kDocumentHeaderFooterView; }, 6015, 0},
        {"header view: flow not editable (F)", [](DocumentView* v) { v->document->kind = kDocumentHeaderFooterView; },
         6012, 0},
        {"header view: editable flow",
         [](DocumentView* v) {
             v->document->kind = kDocumentHeaderFooterView;
             // The flow flag outweighs the refusal: 6012 gives 0 in the header view of the case
             // before and 1 here.
             v->currentFlow->flags |= kFlowPageObjectText;
         },
         6012, 1},
        {"section break only in the main text", [](DocumentView*) {}, 6015, 1},
    };
    for (const Case& c : cases) {
        // Each case starts from the same state. Without these resets a change such as form mode or
        // the 0x4000 attribute would carry over and decide the cases after it.
        view_->tool = 1;
        view_->charFormat.attributes = 0;
        d_.doc()->options = 0;
        d_.doc()->kind = kDocumentPageLayout;
        flow_->flags &= ~kFlowPageObjectText;
        c.set(view_);
        EXPECT_EQ(Enabled(c.id), c.enabled) << c.what;
    }
    // Leaves page layout and a plain flow for TearDown, whichever case stands last in the table.
    d_.doc()->kind = kDocumentPageLayout;
    flow_->flags &= ~kFlowPageObjectText;
}

// A command that could only open a dialog not shown yet, or start a program
// that is not installed, is grey; the tabs dialog and an installed calculator run.
TEST_F(CommandTable, CommandsThatCannotRunAreGrey) {
    HostFolder bin;
    std::filesystem::create_directories(bin.host("empty"));
    std::filesystem::create_directories(bin.host("desktop"));
    // Any executable will do under this name, because the test asks whether the command is
    // available and does not run it.
    std::filesystem::copy_file("/bin/true", bin.host("desktop/gnome-calculator"));
    // getenv may return null, which std::string must not be given. The copy also keeps the old
    // value while PATH is replaced below.
    const std::string path = getenv("PATH") ? getenv("PATH") : "";
    // Tool ids depend on the loaded list: 31025 has an entry in it, while 31026 stays undefined
    // and is refused even with the calculator's folder on PATH.
    ASSERT_EQ(LoadUserTools(nullptr), 1);
    struct Case {
        const char* what;
        uint16_t id;
        std::string path;
        int enabled;
    } cases[] = {
        {"Format > Font...", 5900, path, 1},
        {"Format > Paragraph...", 5907, path, 1},
        {"Format > Borders and Shading...", 5913, path, 1},
        {"Format > Tabs...", 5912, path, 1},
        {"View > Zoom...", 5811, path, 1},
        {"Insert > Symbol...", 6003, path, 1},
        {"Tools > Options...", 6208, path, 1},
        {"Tools > Calculator with a desktop calculator", 31025, bin.host("desktop"), 1},
        {"Tools > Calculator without one", 31025, bin.host("empty"), 0},
        {"an undefined user tool", 31026, bin.host("desktop"), 0},
    };
    for (const Case& c : cases) {
        // The state is worked out anew at each call: 31025 gives 1 with the desktop folder and 0
        // with the empty one.
        setenv("PATH", c.path.c_str(), 1);
        EXPECT_EQ(Enabled(c.id), c.enabled) << c.what;
    }
    setenv("PATH", path.c_str(), 1);
    FreeUserTools();
}

TEST_F(CommandTable, StateClassesFollowTheDocument) {
    EXPECT_EQ(Enabled(1204), 0) << "nothing to undo";
    EXPECT_EQ(Enabled(1205), 0) << "nothing to redo";
    // Typing one character records an undo step, which is what turns 1204 from 0 to 1.
    TypeCharacter(flow_, view_, 'x');
    EXPECT_EQ(Enabled(1204), 1);

    // Save is there for a document that must get a new name too: it asks for the name.
    d_.doc()->fileSettings.mustRename = 1;
    EXPECT_EQ(Enabled(kCommandSave), 1);
    EXPECT_EQ(TestCommandStateClass(view_, StateClass::kFiling), 1);
    EXPECT_EQ(TestCommandStateClass(view_, StateClass::kNever), 0);

    // Copy and delete need a selection.
    EXPECT_EQ(DeleteCommandLabel(view_), kTextCopyNothing);
    EXPECT_EQ(Enabled(5705), 0);
    // The command returns 0 although it has selected text, so its effect is read from
    // selectionKind and not from the result.
    ASSERT_EQ(ExecuteCommand(d_.doc(), view_, 5706, 0), 0);
    EXPECT_EQ(view_->selectionKind, kSelectionText);
    EXPECT_EQ(DeleteCommandLabel(view_), kTextCopyText);
    EXPECT_EQ(Enabled(5705), 1);
}

TEST_F(CommandTable, ExecuteRunsHandlersByTheirCallKind) {
    // Kind 18: a column break splits the paragraph at the caret.
    Paragraph* first = flow_->firstParagraph;
    // Offset 5 lies just after "First", so the break leaves that word alone in the first
    // paragraph.
    TextPosition at = PositionIn(first, 5);
    SetSelection(flow_, view_, &at, &at);
    ASSERT_EQ(ExecuteCommand(d_.doc(), view_, 6012, 0), 0);
    EXPECT_EQ(ParagraphText(flow_->firstParagraph), "First");

    // Kind 8: undo takes the break back.
    ASSERT_EQ(Enabled(1204), 1);
    ExecuteCommand(d_.doc(), view_, 1204, 0);
    EXPECT_EQ(ParagraphText(flow_->firstParagraph), "First paragraph.");

    // Kind 0 answers handled without running anything, only where its state allows.
    EXPECT_EQ(ExecuteCommand(d_.doc(), view_, 6110, 0), 0) << "table command outside a table";
    // Making a cell flow the current one is enough to satisfy the table state. The result is then
    // 65536: low word 0, high word 1, where the refused call gave a plain 0.
    TextFlow* cell = MakeTextFlow(d_.doc(), kFlowCell, {"cell"});
    view_->currentFlow = cell;
    EXPECT_EQ(ExecuteCommand(d_.doc(), view_, 6110, 0), static_cast<int32_t>(MAKELONG(0, 1)));
    // The commands below must act on the main text again.
    view_->currentFlow = flow_;

    // Here both words are 1, which gives 65537.
    EXPECT_EQ(ExecuteCommand(d_.doc(), view_, 1201, 0), static_cast<int32_t>(MAKELONG(1, 1)));
    // A paragraph style beyond the document's styles does nothing.
    const int before = d_.doc()->paraStyles.count;
    // With 10 styles the id would be 9013, beyond what 10 styles can fill from 9000 on. The
    // unchanged count shows that no style was added for it.
    EXPECT_EQ(ExecuteCommand(d_.doc(), view_, static_cast<WPARAM>(9000 + before + 3), 0), 0);
    EXPECT_EQ(d_.doc()->paraStyles.count, before);
}

TEST_F(CommandTable, MenusFollowTheCommandStatesWhenTheyOpen) {
    HMENU bar = LoadMenuResource(nullptr, kMenuDocument);
    ASSERT_NE(bar, nullptr);
    // The index that fetches a popup is also the one passed to InitMenuPopup with it, here 1 for
    // edit and 2 for view.
    HMENU edit = GetMenuSideData(bar, 1);
    HMENU view = GetMenuSideData(bar, 2);
    const auto label = MenuLabel;
    const auto text = Text;
    auto grey = [](HMENU menu, UINT id) { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0; };

    InitMenuPopup(view_, edit, 1);
    EXPECT_EQ(label(edit, 5702), text(kTextCopyNothing));
    EXPECT_EQ(label(edit, 5701), text(kTextCutNothing));
    EXPECT_TRUE(grey(edit, 5701));
    EXPECT_TRUE(grey(edit, 5705));
    EXPECT_EQ(label(edit, 1204), text(kTextUndoNothing));
    EXPECT_TRUE(grey(edit, 1204));
    EXPECT_FALSE(grey(edit, 5706));

    ExecuteCommand(d_.doc(), view_, 5706, 0);
    // The menu does not follow the selection by itself, so it is opened again before its labels
    // and grey marks are read.
    InitMenuPopup(view_, edit, 1);
    EXPECT_EQ(label(edit, 5702), text(kTextCopyText));
    EXPECT_FALSE(grey(edit, 5705));

    InitMenuPopup(view_, view, 2);
    EXPECT_TRUE(GetMenuState(view, 5800, MF_BYCOMMAND) & MF_CHECKED) << "page layout";
    EXPECT_FALSE(GetMenuState(view, 5803, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(GetMenuState(view, 5805, MF_BYCOMMAND) & MF_CHECKED) << "100 %";
    DestroyMenuWithData(bar);
}

TEST_F(CommandTable, HeaderFooterAndNoteItemsAreNamedByWhatTheCursorsPageAndFlowHold) {
    HMENU bar = LoadMenuResource(nullptr, kMenuDocument);
    ASSERT_NE(bar, nullptr);
    HMENU insert = GetMenuSideData(bar, 4);
    const auto label = [&](UINT id) { return MenuLabel(insert, id); };
    const auto text = Text;
    InitMenuPopup(view_, insert, 4);
    EXPECT_EQ(label(6007), text(kTextInsertHeader));
    EXPECT_EQ(label(6008), text(kTextInsertFooter));
    EXPECT_EQ(label(6010), text(kTextInsertFootnote));
    EXPECT_EQ(label(6011), text(kTextGoToFootnote));

    const int16_t headerArea[4] = {1200, 300, 9000, 700};
    // The header frame alone turns the header item from inserting to going there. No footer frame
    // is made, so the footer item keeps its insert label.
    ASSERT_NE(
        CreateFrameObject(d_.doc(), nullptr, headerArea, nullptr, 0, kObjectPageObject | kObjectHeaderFrame, false, 0),
        nullptr);
    const int16_t noteArea[4] = {0, 0, 4000, 400};
    TextFrameObject* note = CreateFrameObject(d_.doc(), nullptr, noteArea, nullptr, -1, 0, false, 0);
    ASSERT_NE(note, nullptr);
    // Two things put the cursor in a footnote: the object carries a note number, and its flow is
    // the view's current one. Both are set before the menu is opened again.
    note->noteNumber = 1;
    view_->currentFlow = note->flow;
    InitMenuPopup(view_, insert, 4);
    EXPECT_EQ(label(6007), text(kTextGoToHeader)) << "the page's section shows a header";
    EXPECT_EQ(label(6008), text(kTextInsertFooter));
    EXPECT_EQ(label(6010), text(kTextDeleteFootnote));
    EXPECT_EQ(label(6011), text(kTextGoToFootnoteMark));

    // With objects selected the note rule does not apply.
    view_->selectionKind = kSelectionObjects;
    InitMenuPopup(view_, insert, 4);
    EXPECT_EQ(label(6010), text(kTextInsertFootnote));
    // The selection and flow were set by hand, so they are put back by hand before the view is
    // unlinked.
    view_->selectionKind = kSelectionCaret;
    view_->currentFlow = flow_;
    DestroyMenuWithData(bar);
}
