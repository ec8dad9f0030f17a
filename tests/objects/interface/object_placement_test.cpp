// Objects put on pages, moved between them and laid out again with the text
// of their page.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/model/document.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/interface/object_relayout.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/form_field_object.h"
#include "objects/model/object_placement.h"
#include "objects/model/ole_object.h"
#include "objects/model/shape_objects.h"
#include "tables/model/table.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_table.h"

namespace {

// Lays out a document of many pages, places objects on chosen ones and checks where they hang
// after being moved, linked or reformatted. An object can be reached in two ways, through the
// chain of its page and through the document's object list, and a move should change only the
// first. Objects shown on every page of a section hang on a chain of the section instead. Layout
// has to come first, because the pages and their records don't exist before it.
class ObjectPlacement : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    void SetUp() override {
        ASSERT_NE(d.doc(), nullptr);
        // Each paragraph has two words of 60 letters around its number, 123 characters for number
        // 7. With 400 of them the text fills at least 8 pages, which the tests need because they
        // use page indexes up to 7.
        const std::string words(60, 'w');
        for (int i = 0; i < 400; ++i) d.Add(words + " " + std::to_string(i) + " " + words);
        ASSERT_EQ(d.Layout(), 1);
        ASSERT_GE(d.PageCount(), 8);
    }
    template <typename Kind = ShapeObject>
    Kind* Placed(ObjectKind kind, int32_t page, uint32_t flags = 0) {
        // The record comes from the document's own allocator. Geometry and flags are filled in
        // before the object is added to the list, and only then is it linked to its page. A
        // negative page skips the linking, leaving an object that is listed but hangs on no page.
        // The outer box is 1200 by 600 units.
        auto* object = static_cast<Kind*>(DocumentAlloc(d.doc(), sizeof(Kind)));
        const int16_t rectangle[4] = {1000, 1000, 2200, 1600};
        InitObjectGeometry(kind, object, rectangle, page, 120, nullptr);
        object->flags |= flags;
        object->orderNumber = -1;
        EXPECT_EQ(AddObject(d.doc(), object, kAddObjectNormal), 1);
        if (page >= 0) {
            EXPECT_EQ(LinkObjectToPage(d.doc(), object, nullptr, page, 0), 1);
        }
        return object;
    }
    // Follows only the page's own chain, so a member inside a group isn't found by it.
    bool OnPage(int32_t page, const DocObject* wanted) const {
        for (DocObject* o = d.doc()->pages[page].objects; o; o = o->next)
            if (o == wanted) return true;
        return false;
    }
    bool Listed(const DocObject* wanted) const {
        for (int i = 0; i < d.doc()->objectCount; ++i)
            if (d.doc()->objectList[i] == wanted) return true;
        return false;
    }
    LayoutDocument d;
};

TEST_F(ObjectPlacement, AMovedObjectChangesItsPageChainAndStaysInTheObjectList) {
    Document* doc = d.doc();
    // Placed on page 2 first, so the moved object has something to go in front of.
    ShapeObject* behind = Placed(kObjectRectangle, 2);
    ShapeObject* moved = Placed(kObjectEllipse, 0);
    ASSERT_EQ(MoveObjectToPage(doc, moved, 2), 1);
    EXPECT_EQ(moved->page, 2);
    EXPECT_FALSE(OnPage(0, moved));
    EXPECT_EQ(doc->pages[2].objects, moved) << "at the head: the front-most";
    EXPECT_EQ(moved->next, behind);
    EXPECT_EQ(behind->previous, moved);
    EXPECT_TRUE(Listed(moved));
    EXPECT_EQ(FindObjectByName(doc, moved->name), moved);
    // Moved back and forth it is still one entry of the list.
    const int listed = doc->objectCount;
    ASSERT_EQ(MoveObjectToPage(doc, moved, 1), 1);
    ASSERT_EQ(MoveObjectToPage(doc, moved, 2), 1);
    EXPECT_EQ(doc->objectCount, listed);
    // Page indexes end at PageCount() - 1, so the count itself is the first one refused. A refused
    // move leaves the object where it was.
    EXPECT_EQ(MoveObjectToPage(doc, moved, d.PageCount()), 0) << "no such page";
    EXPECT_EQ(moved->page, 2);
    EXPECT_TRUE(OnPage(2, moved));
}

TEST_F(ObjectPlacement, InlineObjectsGroupMembersAndPageObjectsKeepTheirChains) {
    Document* doc = d.doc();
    // An inline object hangs on no page.
    ShapeObject* inlined = Placed(kObjectRectangle, -1, kObjectInline);
    // The result is 1 though nothing moves: having no page to change is not a failure.
    EXPECT_EQ(MoveObjectToPage(doc, inlined, 3), 1);
    EXPECT_EQ(inlined->page, -1);
    // A group member goes where its group goes, never alone.
    auto* group = Placed<GroupObject>(kObjectGroup, 1);
    // The member is linked by hand, so the pointer back to the group, firstMember and memberCount
    // all have to be set to agree with each other.
    auto* member = static_cast<LineObject*>(DocumentAlloc(doc, sizeof(LineObject)));
    member->kind = kObjectLine;
    member->page = 1;
    member->previous = group;
    group->firstMember = member;
    group->memberCount = 1;
    ShapeObject* after = Placed(kObjectRectangle, 1);  // its previous is not a group of its own
    // This too reports 1 while leaving the member on page 1. Taking it out alone would break the
    // group's chain.
    EXPECT_EQ(MoveObjectToPage(doc, member, 4), 1);
    EXPECT_EQ(member->page, 1);
    EXPECT_EQ(group->firstMember, member);
    ASSERT_EQ(MoveObjectToPage(doc, group, 4), 1);
    EXPECT_EQ(member->page, 4) << "members follow their group at every depth";
    ASSERT_EQ(MoveObjectToPage(doc, after, 5), 1) << "an object behind a group on its chain moves";
    EXPECT_TRUE(OnPage(5, after));
    // A page object takes only the new index.
    ShapeObject* everyPage = Placed(kObjectRectangle, -1);
    // The last argument of 1 makes it a page object, which is put on the chain of the page's
    // section and not on that of the page.
    ASSERT_EQ(LinkObjectToPage(doc, everyPage, nullptr, 0, 1), 1);
    EXPECT_EQ(everyPage->flags & kObjectPageObject, kObjectPageObject);
    DocObject* sectionHead = GetSectionPageObjects(doc, 0);
    EXPECT_EQ(sectionHead, everyPage);
    ASSERT_EQ(MoveObjectToPage(doc, everyPage, 3), 1);
    EXPECT_EQ(everyPage->page, 3);
    EXPECT_EQ(GetSectionPageObjects(doc, 0), everyPage);
    // The new index is stored, but the object still hangs on its section only.
    EXPECT_FALSE(OnPage(3, everyPage));
}

TEST_F(ObjectPlacement, ATableShownOnEveryPageTakesItsCellsTextAlong) {
    Document* doc = d.doc();
    Table* table = MakeTextTable(doc, 1, 2, "cell");
    ASSERT_NE(table, nullptr);
    auto* object = static_cast<TableObject*>(DocumentAlloc(doc, sizeof(TableObject)));
    object->kind = kObjectTable;
    object->table = table;
    object->page = -1;
    // Linked through page 2 as a page object, the table passes its state on: the text flow of
    // every cell gets the flag and the section of that page.
    ASSERT_EQ(LinkObjectToPage(doc, object, nullptr, 2, 1), 1);
    for (int32_t i = 0; i < table->cellCount; ++i) {
        ASSERT_NE(table->cells[i].flow, nullptr);
        EXPECT_TRUE(table->cells[i].flow->flags & kFlowPageObjectText) << i;
        EXPECT_EQ(table->cells[i].flow->section, doc->pages[2].section);
    }
    EXPECT_TRUE(object->displayFlags & kObjectNotCycled);
}

TEST_F(ObjectPlacement, APageObjectRelaysTheTextFromTheRowBeforeItsSectionsFirstPage) {
    Document* doc = d.doc();
    TextFlow* main = doc->mainFlow;
    // Pages 0 to 4 become section 0 and the rest section 1, so page 5 is the first of the second
    // section.
    for (int32_t p = 0; p < main->pageCount; ++p) doc->pages[p].section = p < 5 ? 0 : 1;
    ShapeObject* ignored = Placed(kObjectRectangle, 7);
    ignored->flags &= ~kObjectWrapMask;
    // Emptied, so a paragraph found here later can only come from the call under test.
    main->restartPosition = TextPosition{};
    EXPECT_EQ(RelayoutAroundObject(doc, ignored, false), 0) << "the text passes it by";
    EXPECT_EQ(main->restartPosition.paragraph, nullptr);

    ShapeObject* object = Placed(kObjectRectangle, 7);
    object->flags |= kObjectPageObject;  // of section 1, which starts on page 5
    // The object sits on page 7 but belongs to all of section 1, so the text has to be laid out
    // again from before page 5.
    ASSERT_EQ(RelayoutAroundObject(doc, object, false), 1);
    const TextPosition& restart = main->restartPosition;
    const TextPosition& sectionStart = main->pageRecords[5].firstPosition;
    const TextPosition& pageBefore = main->pageRecords[4].firstPosition;
    ASSERT_NE(restart.paragraph, nullptr);
    // The two ordinals bound the restart: before the first row of page 5, yet not before the first
    // row of page 4. Starting one row early lets the break between the two pages be decided anew.
    EXPECT_LT(restart.ordinal, sectionStart.ordinal) << "one row before page 5, not page 7";
    EXPECT_GE(restart.ordinal, pageBefore.ordinal);
}

TEST_F(ObjectPlacement, ReformattingGoesByKind) {
    Document* doc = d.doc();
    auto* box = Placed<FormFieldObject>(kObjectCheckBox, 1);
    const int32_t x = box->x, width = box->width;
    // A page of -1 leaves the object on its page. For a check box nothing is measured again, hence
    // the 0, but the record is still marked as changed.
    EXPECT_EQ(ReformatObject(doc, box, -1, true, false, false), 0);
    EXPECT_EQ(box->x, x);
    EXPECT_EQ(box->width, width);
    EXPECT_TRUE(box->listPosition & kObjectChangedMark) << "marked for the writer";

    auto* ole = Placed<OleObject>(kObjectOle, 1);
    for (int16_t& inset : ole->distances) inset = 40;
    // Set to a plainly wrong size, so the values checked next must have been worked out by the
    // call. With 40 units taken off each side, 1200 by 600 becomes 1120 by 520.
    ole->innerWidth = ole->innerHeight = 1;
    ASSERT_EQ(ReformatObject(doc, ole, 6, false, true, false), 1);
    EXPECT_EQ(ole->innerWidth, 1200 - 80);
    EXPECT_EQ(ole->innerHeight, 600 - 80);
    EXPECT_TRUE(OnPage(6, ole));
    EXPECT_FALSE(OnPage(1, ole));
    EXPECT_TRUE(Listed(ole)) << "moved by a reformat it stays listed";
    // A box too small for its margins keeps the content size it had.
    ole->width = 100;
    // A width of 100 less the two margins of 40 leaves only 20 units. The call still succeeds, but
    // the content width stays at 1120.
    ASSERT_EQ(ReformatObject(doc, ole, -1, false, false, false), 1);
    EXPECT_EQ(ole->innerWidth, 1200 - 80);
}

}  // namespace

namespace {

// A line names its block by an index that has to fit the mask, so a flow can hold at most
// kLinePageIndexMask + 1 records, numbered from 0. One more is refused.
TEST(PageRecords, AFlowTakesNoMoreBlocksThanItsLinesCanName) {
    OpenProgramResources();
    LayoutDocument d;
    TextFlow* main = d.doc()->mainFlow;
    ASSERT_EQ(EnsurePageRecords(main, kLinePageIndexMask + 1), 1);
    EXPECT_EQ(main->pageCount, kLinePageIndexMask + 1);
    // A mark in the last record, which shows that the refused call left the records as they were.
    main->pageRecords[kLinePageIndexMask].pageIndex = 77;
    EXPECT_EQ(EnsurePageRecords(main, kLinePageIndexMask + 2), 0);
    EXPECT_EQ(main->pageCount, kLinePageIndexMask + 1) << "nothing changed";
    EXPECT_EQ(main->pageRecords[kLinePageIndexMask].pageIndex, 77);
    // The call sets an exact count and not just a minimum, so asking for fewer records shrinks the
    // flow.
    ASSERT_EQ(EnsurePageRecords(main, 3), 1);
    EXPECT_EQ(main->pageCount, 3);
}

}  // namespace
