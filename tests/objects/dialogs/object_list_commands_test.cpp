// The object commands of the Objects menu and the object list: bringing the
// selected objects to the front and sending them to the back of their page,
// and the object list dialog's reordering and flags, each one undo step;
// Cancel leaves the objects as they were.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/core/control_messages.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialog_items.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "editing/undo/undo_commands.h"
#include "objects/dialogs/object_list_dialog.h"
#include "objects/interface/object_command_states.h"
#include "objects/interface/pen_tools/drawing_tools.h"
#include "objects/interface/pen_tools/picture_tool.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/interface/selection/object_selection.h"
#include "tests/support/dialog_frame_fixture.h"
#include "tests/support/dialog_host.h"
#include "tests/support/drawn_shapes.h"
#include "tests/support/program_resources.h"
#include "views/input/view_tools.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// Control ids of the object list dialog, used to address its list, buttons and check boxes.
constexpr int kListId = 10, kSortId = 11, kToTopId = 13, kUpId = 14, kDownId = 15, kToBottomId = 16;
constexpr int kHiddenId = 17, kSteppingId = 19;

// The fixture compares two separate orders: Chain follows the first page's linked objects from
// front to back, and Listed copies the document's object list. RunList drives the dialog over the
// second one through notifications like those its controls send, and checks what the command
// returns.
class ObjectListCommands : public DialogFrameTest {
protected:
    void SetUp() override {
        DocumentFrameTest::SetUp();
        // Without the grid the shapes keep the exact offsets the tests give, which the sorting by
        // position depends on.
        document->fileSettings.snapToGrid = 0;
        SetViewTool(view, kToolObjects, 0);
        const PageRecord& page = document->mainFlow->pageRecords[0];
        left = page.rect[0];
        top = page.rect[1];
    }
    // A rectangle pulled out at (dx, dy) from the page's corner, at the back of the page's chain.
    DocObject* Make(int32_t dx, int32_t dy) {
        DocObject* shape = PullShape(document, view, kToolRectangle, left + dx, top + dy, 800, 400);
        EXPECT_NE(shape, nullptr);
        return shape;
    }
    // The head of the chain is the front of the page and its tail the back.
    std::vector<DocObject*> Chain() const {
        std::vector<DocObject*> chain;
        for (DocObject* o = document->pages[0].objects; o; o = o->next) chain.push_back(o);
        return chain;
    }
    // A copy of the pointers, so an order taken earlier can be compared after the document's list
    // has changed.
    std::vector<DocObject*> Listed() const {
        return std::vector<DocObject*>(document->objectList, document->objectList + document->objectCount);
    }
    void RunList(const std::function<void(HWND)>& inside, int expected) {
        // Starts at -1, which is neither the 1 of a confirmed dialog nor the 0 of a cancelled one,
        // so a command that never ran fails the check.
        int result = -1;
        WhileDialogRuns(inside, [&] { result = ObjectListCommand(view); });
        Drain();
        EXPECT_EQ(result, expected);
    }
    // Packs the id into the low word and the code into the high word: id 13 with code 2 gives
    // 0x2000D.
    static void Notify(HWND dialog, int id, int code) {
        SendMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(id) | (static_cast<WPARAM>(code) << 16),
                     reinterpret_cast<LPARAM>(GetItemWindow(dialog, id)));
    }
    static void Choose(HWND dialog, int line) {
        // The line is selected before code 6 reports it, so the dialog finds the new selection in
        // place when it is told.
        SendItemMessage(dialog, kListId, LBM_SELECTITEM, static_cast<WPARAM>(line), 0);
        Notify(dialog, kListId, 6);
    }
    // A check box set as a tap sets it.
    static void Tick(HWND dialog, int id, int state) {
        SetItemCheck(dialog, id, state);
        Notify(dialog, id, 2);
    }
    // Reads the names as the dialog shows them, which may differ from the document's order until
    // OK.
    static std::vector<std::string> Lines(HWND dialog) {
        std::vector<std::string> lines;
        const auto count = static_cast<int>(SendItemMessage(dialog, kListId, LBM_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[40] = "";
            ListTextBuffer request = {text, sizeof text};
            SendItemMessage(dialog, kListId, LBM_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&request));
            lines.push_back(text);
        }
        return lines;
    }
    // Passing 1 undoes a step and 0 redoes it.
    int Undo(int undo) { return UndoRedoCommand(view, undo); }

    int32_t left = 0, top = 0;
};

TEST_F(ObjectListCommands, FrontAndBackMoveTheSelectedObjectsKeepingTheirOrderWithOneUndoStep) {
    DocObject* a = Make(1000, 1000);
    DocObject* b = Make(2000, 2000);
    DocObject* c = Make(3000, 3000);
    const std::vector<DocObject*> stacked = {a, b, c};
    ASSERT_EQ(Chain(), stacked);
    // The objects selected in the given order, the direction (1 for front, 0 for back) and the
    // chain expected. Selecting c before b still gives b, c, a: the moved objects keep the order
    // they had in the chain, not the order of selection. In the last case a is in front already;
    // the chain stays the same, yet the command reports 1 and leaves a step to undo.
    struct Case {
        std::vector<DocObject*> selected;
        int front;
        std::vector<DocObject*> chain;
    } cases[] = {
        {{b}, 0, {a, c, b}}, {{b}, 1, {b, a, c}}, {{c, b}, 1, {b, c, a}}, {{a, c}, 0, {b, a, c}}, {{a}, 1, {a, b, c}},
    };
    for (const Case& k : cases) {
        // Selecting NULL clears what the case before left selected; the 1 in the next call then
        // adds each object to the selection.
        SelectViewObject(view, nullptr, 0);
        for (DocObject* o : k.selected) SelectViewObject(view, o, 1);
        ASSERT_EQ(ChangeObjectOrder(view, k.front), 1);
        EXPECT_EQ(Chain(), k.chain) << k.front << " " << k.selected.size();
        // Undo, redo and undo again check the step both ways and put a, b, c back for the next
        // case.
        ASSERT_EQ(Undo(1), 1);
        EXPECT_EQ(Chain(), stacked);
        ASSERT_EQ(Undo(0), 1);
        EXPECT_EQ(Chain(), k.chain);
        ASSERT_EQ(Undo(1), 1);
    }
}

TEST_F(ObjectListCommands, TheListReordersAndHidesObjectsInOneUndoStep) {
    DocObject* first = Make(1000, 1000);
    DocObject* second = Make(1000, 3000);
    DocObject* third = Make(1000, 5000);
    const std::vector<DocObject*> listed = {first, second, third};
    ASSERT_EQ(Listed(), listed);
    RunList(
        [&](HWND dialog) {
            // The dialog opens with the objects in the order of the document's list.
            EXPECT_EQ(Lines(dialog), (std::vector<std::string>{first->name, second->name, third->name}));
            // The last to the top and down again, the middle one up again (the
            // order is back), hidden and left out of the steps.
            Choose(dialog, 2);
            Notify(dialog, kToTopId, 2);
            Notify(dialog, kDownId, 2);
            Choose(dialog, 2);
            Notify(dialog, kUpId, 2);
            Tick(dialog, kHiddenId, 1);
            // The stepping box works the other way round from the flag: clearing it sets
            // kObjectNotCycled.
            Tick(dialog, kSteppingId, 0);
            EXPECT_EQ(Lines(dialog), (std::vector<std::string>{first->name, second->name, third->name}));
            // The flags were set on second, so choosing another line here also checks that they
            // stay with that object as the order changes.
            Choose(dialog, 0);
            Notify(dialog, kToBottomId, 2);
            EXPECT_EQ(Lines(dialog), (std::vector<std::string>{second->name, third->name, first->name}));
            QwkTestKey(VK_RETURN, 0);
        },
        1);
    const std::vector<DocObject*> reordered = {second, third, first};
    EXPECT_EQ(Listed(), reordered);
    EXPECT_EQ(second->displayFlags & (kObjectHidden | kObjectNotCycled), kObjectHidden | kObjectNotCycled);
    // The order number follows the place in the list: first now stands at index 2, and undo brings
    // it back to 0.
    EXPECT_EQ(first->orderNumber, 2);
    // A single undo has to bring back the order and both flags, since everything done in the
    // dialog is one step.
    ASSERT_EQ(Undo(1), 1);
    EXPECT_EQ(Listed(), listed);
    EXPECT_EQ(first->orderNumber, 0);
    EXPECT_EQ(second->displayFlags & (kObjectHidden | kObjectNotCycled), 0);
    ASSERT_EQ(Undo(0), 1);
    EXPECT_EQ(Listed(), reordered);
    EXPECT_EQ(second->displayFlags & kObjectHidden, kObjectHidden);
}

TEST_F(ObjectListCommands, CancelKeepsTheOrderAndTheFlagsOfEveryObject) {
    // Made in an order that differs from their positions, so sorting visibly moves lines. The
    // object at 5000 is the leftmost but must come last, because the top counts before the left
    // edge.
    DocObject* low = Make(1000, 5000);
    DocObject* high = Make(1200, 1000);
    DocObject* level = Make(3000, 1010);
    const std::vector<DocObject*> listed = {low, high, level};
    RunList(
        [&](HWND dialog) {
            // Hidden, then another line chosen: the flag is stored into the object at once.
            Choose(dialog, 1);
            Tick(dialog, kHiddenId, 1);
            Choose(dialog, 0);
            // By position: tops less than ten pixels apart count as level, left first.
            Notify(dialog, kSortId, 2);
            EXPECT_EQ(Lines(dialog), (std::vector<std::string>{high->name, level->name, low->name}));
            QwkTestKey(VK_ESCAPE, 0);
        },
        0);
    // Both the sorting and the flag already stored in the object have to be taken back by Cancel.
    EXPECT_EQ(Listed(), listed);
    EXPECT_EQ(high->displayFlags & kObjectHidden, 0);
}

}  // namespace
