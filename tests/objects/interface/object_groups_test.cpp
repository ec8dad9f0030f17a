// Grouping the selected objects of a page and ungrouping a group, each with
// undo and redo: members leave the page chain and the object list, and come
// back to their former places.
#include <gtest/gtest.h>

#include <vector>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_objects.h"
#include "objects/interface/object_drags.h"
#include "objects/interface/object_groups.h"
#include "objects/interface/pen_tools/drawing_tools.h"
#include "objects/interface/pen_tools/picture_tool.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/interface/selection/object_selection.h"
#include "objects/model/shape_objects.h"
#include "tests/objects/interface/object_tool_fixture.h"
#include "tests/support/drawn_shapes.h"
#include "views/input/view_tools.h"

namespace {

// Draws rectangles on the first page, selects them and runs one command that groups several
// objects or, when a group alone is selected, takes it apart. After each step the tests read the
// page's chain, the document's object list and the view's selection, since all three have to
// agree. The command reads only the view, so shapes must be drawn and selected before it runs.
// Undo and redo then work backwards and forwards through the same steps.
class ObjectGroups : public ObjectToolTest {
protected:
    void SetUp() override {
        ObjectToolTest::SetUp();
        SetViewTool(view, kToolObjects, 0);
    }
    // The shape is 600 units square, and dx and dy count from the corner of the first page's text
    // block. A failed draw is reported here, but the null pointer still goes back to the caller.
    DocObject* MakeShape(int32_t dx, int32_t dy = 1200) {
        const PageRecord& page = document->mainFlow->pageRecords[0];
        DocObject* shape = PullShape(document, view, kToolRectangle, page.rect[0] + dx, page.rect[1] + dy, 600, 600);
        EXPECT_NE(shape, nullptr);
        return shape;
    }
    // Collected in chain order, so comparing two results checks the order of the objects as well
    // as which ones are there.
    std::vector<DocObject*> Chain() {
        std::vector<DocObject*> chain;
        for (DocObject* o = document->pages[0].objects; o; o = o->next) chain.push_back(o);
        return chain;
    }
    bool Listed(DocObject* object) {
        for (int i = 0; i < document->objectCount; ++i)
            if (document->objectList[i] == object) return true;
        return false;
    }
    void Select(const std::vector<DocObject*>& objects) {
        // The null selection empties the view first. The first object is then picked without
        // extending and the others with it, so the last argument is 0 once and 1 afterwards.
        SelectViewObject(view, nullptr, 0);
        for (size_t i = 0; i < objects.size(); ++i) SelectViewObject(view, objects[i], i > 0 ? 1 : 0);
    }
};

}  // namespace

TEST_F(ObjectGroups, GroupingTakesTheSelectionIntoOneGroupAndUndoPutsEachBackInItsPlace) {
    std::vector<DocObject*> shapes;
    // Steps of 700 with shapes 600 wide leave gaps of 100, so no two overlap.
    for (int i = 0; i < 5; ++i) shapes.push_back(MakeShape(700 * i));
    const std::vector<DocObject*> before = Chain();
    Select({shapes[1], shapes[3], shapes[4]});
    ASSERT_EQ(GroupOrUngroupCommand(view), 1);
    auto* group = static_cast<GroupObject*>(view->currentObject);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->kind, kObjectGroup);
    EXPECT_EQ(group->memberCount, 3);
    EXPECT_EQ(view->selectedObjectCount, 1);
    // Members 1, 3 and 4 leave the chain, the untouched 0 and 2 keep their order, and the group
    // stands last.
    EXPECT_EQ(Chain(), (std::vector<DocObject*>{shapes[0], shapes[2], group}));
    EXPECT_FALSE(Listed(shapes[3]));
    for (DocObject* m = group->firstMember; m; m = m->next) {
        // Every member points back to the group itself and not to the member before it, so
        // previous can't be used to walk backwards among members.
        EXPECT_EQ(m->previous, group);
        EXPECT_TRUE(m->flags & kObjectGroupMember);
    }
    // The last argument chooses the direction: 1 undoes and 0 redoes.
    UndoRedoCommand(view, 1);
    EXPECT_EQ(Chain(), before) << "every member back after the object it followed";
    EXPECT_TRUE(Listed(shapes[3]));
    EXPECT_FALSE(shapes[3]->flags & kObjectGroupMember);
    UndoRedoCommand(view, 0);
    ASSERT_EQ(Chain().size(), 3u);
    // Found by its kind and place, so the test doesn't depend on redo bringing back the same
    // record.
    EXPECT_EQ(Chain()[2]->kind, kObjectGroup) << "redone";
}

TEST_F(ObjectGroups, UngroupingSelectsTheMembersAndAGroupOfTwelveGrowsItsRecord) {
    std::vector<DocObject*> shapes;
    // Two rows of six: shape 7 lands at dx 700 and dy 2100.
    for (int i = 0; i < 12; ++i) shapes.push_back(MakeShape(700 * (i % 6), 1200 + 900 * (i / 6)));
    Select(shapes);
    ASSERT_EQ(GroupOrUngroupCommand(view), 1);
    auto* group = static_cast<GroupObject*>(view->currentObject);
    EXPECT_EQ(group->memberCount, 12);
    EXPECT_EQ(Chain().size(), 1u);
    ASSERT_EQ(GroupOrUngroupCommand(view), 1);  // the group alone is selected: ungroup
    EXPECT_EQ(view->selectedObjectCount, 12);
    EXPECT_EQ(Chain().size(), 12u);
    EXPECT_FALSE(Listed(group));
    for (DocObject* s : shapes) EXPECT_EQ(s->selected & 1, 1);
    UndoRedoCommand(view, 1);  // grouped again
    EXPECT_EQ(Chain().size(), 1u);
    EXPECT_EQ(static_cast<GroupObject*>(Chain()[0])->memberCount, 12);
    UndoRedoCommand(view, 1);  // the grouping undone
    // Two undos take back two commands, the ungrouping first and then the grouping, and the chain
    // has its first order again.
    EXPECT_EQ(Chain(), shapes);
}

TEST_F(ObjectGroups, OneObjectThatIsNoGroupIsLeftAsItIs) {
    DocObject* shape = MakeShape(0);
    Select({shape});
    EXPECT_EQ(GroupOrUngroupCommand(view), 0);
    EXPECT_EQ(Chain(), (std::vector<DocObject*>{shape}));
    SelectViewObject(view, nullptr, 0);
    EXPECT_EQ(GroupOrUngroupCommand(view), 0);
}

TEST_F(ObjectGroups, AMovedGroupTakesItsMembersAlongAndUndoBringsThemBack) {
    DocObject* a = MakeShape(0);
    DocObject* b = MakeShape(1400);
    const int32_t ax = a->x, by = b->y;
    Select({a, b});
    ASSERT_EQ(GroupOrUngroupCommand(view), 1);
    // Only the group is selected here, so the members' new positions show that the move reaches
    // them through it.
    ASSERT_EQ(MoveSelectedObjects(view, 100, 50, kUndoTypeMoveObjects), 1);
    EXPECT_EQ(a->x, ax + 100);
    EXPECT_EQ(b->y, by + 50);
    UndoRedoCommand(view, 1);
    EXPECT_EQ(a->x, ax);
    EXPECT_EQ(b->y, by);
}
