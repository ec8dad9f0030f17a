// The table properties sheet: the position page counts from the page's text
// area and the table's margins and refuses a table that leaves the page;
// the general page checks the name and keeps the text-flow mode and the
// display bits; the sheet run by its command is one undo step.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/resources/resource_file.h"
#include "controls/combobox/combo_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_boxes.h"
#include "dialogs/tabbed_dialogs.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "resources/resource_ids.h"
#include "tables/dialogs/table_properties_sheet.h"
#include "tables/model/table.h"
#include "tests/support/dialog_frame_fixture.h"
#include "tests/support/dialog_host.h"
#include "tests/support/dialog_tables.h"
#include "tests/support/program_resources.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

enum { kX, kY, kWidth, kHeight, kLeft, kTop, kRight, kBottom };
enum { kName, kFlow, kHidden, kStepped, kLocked };

// A page on its field table, without a window: the records stand for the controls.
template <typename Page>
struct PageOnTable {
    PageOnTable(Document* document, DocObject* object, uint32_t table) {
        page.document = document;
        page.object = object;
        page.fieldTable = LoadFieldTable(nullptr, table, &page.fieldCount);
    }
    ~PageOnTable() { page.End(); }
    int Check() { return static_cast<int>(page.DispatchMessageMap(nullptr, kFieldPageMayEnd, 0, 0)); }
    FieldRecord& operator[](int r) { return page.fieldTable[r]; }
    Page page;
};

bool Disabled(const FieldRecord& f) { return (f.flags & kFieldDisabled) != 0; }

class TablePropertiesSheetTest : public DialogFrameTest {
protected:
    std::string Message(uint32_t number) {
        char text[256];
        LoadResString(nullptr, number, text, sizeof text);
        return text;
    }
    int UndoSteps() {
        int steps = 0;
        for (UndoEntry* e = NextDocumentUndoEntry(nullptr, document); e; e = NextDocumentUndoEntry(e, document))
            ++steps;
        return steps;
    }
    const int16_t* TextArea(const DocObject* object) { return document->mainFlow->pageRecords[object->page].rect; }
    // A table of 2 x 2 cells drawn on the page, the view's selected object.
    bool SelectNewTable() {
        TableObject* object = DrawTableByDialog(document, view, 1500, 1500, 4000, "2", "2");
        Drain();
        view->currentObject = object;
        return object != nullptr;
    }
};

}  // namespace

// The page shows the contents' place from the text area's corner and their
// size inside the margins; OK turns them back into the object's box, and a
// table that would leave the text area is refused with a message. One at
// the very top is not held to the page's height.
TEST_F(TablePropertiesSheetTest, ThePositionPageCountsFromTheTextAreaAndRefusesATableOffThePage) {
    TableObject* object = DrawTableByDialog(document, view, 1500, 1500, 4000, "2", "2");
    ASSERT_NE(object, nullptr);
    Drain();
    object->margins[0] = 100;
    object->margins[1] = 50;
    const int16_t* area = TextArea(object);
    const int32_t x = object->x, y = object->y, width = object->width, height = object->height;
    TablePageArea pageArea{};
    PageOnTable<TablePositionPage> t(document, object, kDialogTablePositionPage);
    t.page.area = &pageArea;
    ASSERT_NE(t.page.fieldTable, nullptr);
    ASSERT_EQ(t.page.DataToControls(), 1);
    EXPECT_EQ(pageArea.width, area[2] - area[0]);
    EXPECT_EQ(pageArea.height, area[3] - area[1]);
    EXPECT_EQ(t[kX].value, x + 100 - area[0]);
    EXPECT_EQ(t[kY].value, y + 50 - area[1]);
    EXPECT_EQ(t[kWidth].value, width - 100 - object->margins[2]);
    EXPECT_EQ(t[kHeight].value, height - 50 - object->margins[3]);
    EXPECT_EQ(t[kWidth].max, pageArea.width);
    EXPECT_EQ(t[kHeight].max, pageArea.height);
    for (int r : {kX, kY, kWidth, kHeight, kLeft, kTop}) EXPECT_FALSE(Disabled(t[r])) << r;

    struct Case {
        int32_t x, y, width, height;
        int fits;
    } const cases[] = {
        {0, 0, 3000, 40000, 1},                        // at the top: no height check
        {pageArea.width - 3000, 100, 3000, 1000, 1},   // up to the right edge
        {pageArea.width - 2999, 100, 3000, 1000, 0},   // one unit past it
        {100, pageArea.height - 1000, 3000, 1001, 0},  // past the bottom
    };
    for (const Case& c : cases) {
        const int shown = LastMessageBox()->count;
        t[kX].value = static_cast<int16_t>(c.x);
        t[kY].value = static_cast<int16_t>(c.y);
        t[kWidth].value = static_cast<int16_t>(c.width);
        t[kHeight].value = static_cast<int16_t>(c.height);
        EXPECT_EQ(t.Check(), c.fits) << c.x << "," << c.y;
        EXPECT_EQ(LastMessageBox()->count, shown + (c.fits ? 0 : 1));
        if (!c.fits) {
            EXPECT_EQ(LastMessageBox()->text, Message(kTextObjectOffPage));
        }
    }
    t[kX].value = 500;
    t[kY].value = 700;
    t[kWidth].value = 3000;
    t[kHeight].value = 900;
    t[kLeft].value = 200;
    ASSERT_EQ(t.page.ControlsToData(), 1);
    EXPECT_EQ(object->x, 500 + area[0] - 100) << "the margins in force before";
    EXPECT_EQ(object->y, 700 + area[1] - 50);
    EXPECT_EQ(object->width, 100 + 3000 + object->margins[2]);
    EXPECT_EQ(object->height, 50 + 900 + object->margins[3]);
    EXPECT_EQ(object->margins[0], 200);
}

// In the text only the width and the height can change, and the vertical
// checks are left out.
TEST_F(TablePropertiesSheetTest, ATableInTheTextChangesOnlyItsSize) {
    TableObject* object = InsertInlineTableByDialog(document, view, "2", "2");
    ASSERT_NE(object, nullptr);
    Drain();
    TablePageArea pageArea{};
    PageOnTable<TablePositionPage> t(document, object, kDialogTablePositionPage);
    t.page.area = &pageArea;
    ASSERT_EQ(t.page.DataToControls(), 1);
    for (int r : {kX, kY, kLeft, kTop, kRight, kBottom}) EXPECT_TRUE(Disabled(t[r])) << r;
    for (int r : {kWidth, kHeight}) EXPECT_FALSE(Disabled(t[r])) << r;
    t[kY].value = static_cast<int16_t>(pageArea.height - 10);
    t[kHeight].value = 5000;
    EXPECT_EQ(t.Check(), 1);
    PageOnTable<TableGeneralPage> g(document, object, kDialogTableGeneralPage);
    ASSERT_EQ(g.page.DataToControls(), 1);
    EXPECT_TRUE(Disabled(g[kFlow]));
}

// The name must be given and must be the object's own; the flow mode and
// the bits go back as shown, the stepping bit inverted.
TEST_F(TablePropertiesSheetTest, TheGeneralPageChecksTheNameAndKeepsTheModeAndBits) {
    TableObject* first = DrawTableByDialog(document, view, 1500, 1500, 4000, "1", "2");
    TableObject* object = DrawTableByDialog(document, view, 1500, 4000, 4000, "1", "2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(object, nullptr);
    Drain();
    std::strcpy(first->name, "Prices");
    object->flags = (object->flags & ~kObjectWrapMask) | kWrapAround;
    object->displayFlags = kObjectNotCycled;
    PageOnTable<TableGeneralPage> t(document, object, kDialogTableGeneralPage);
    ASSERT_EQ(t.page.DataToControls(), 1);
    EXPECT_STREQ(t[kName].text, object->name);
    EXPECT_EQ(t[kFlow].value, 3);
    EXPECT_FALSE(Disabled(t[kFlow]));
    EXPECT_EQ(t[kHidden].value, 0);
    EXPECT_EQ(t[kStepped].value, 0);
    EXPECT_EQ(t[kLocked].value, 0);

    struct Case {
        const char* name;
        uint32_t message;
    } const cases[] = {{"", kTextObjectNameEmpty}, {"Prices", kTextObjectNameInUse}, {"Totals", 0}};
    for (const Case& c : cases) {
        const int shown = LastMessageBox()->count;
        std::strcpy(t[kName].text, c.name);
        EXPECT_EQ(t.Check(), c.message ? 0 : 1) << c.name;
        EXPECT_EQ(LastMessageBox()->count, shown + (c.message ? 1 : 0)) << c.name;
        if (c.message) {
            EXPECT_EQ(LastMessageBox()->text, Message(c.message)) << c.name;
        }
    }
    t[kFlow].value = 2;
    t[kHidden].value = 1;
    t[kStepped].value = 1;
    t[kLocked].value = 1;
    ASSERT_EQ(t.page.ControlsToData(), 1);
    EXPECT_STREQ(object->name, "Totals");
    EXPECT_EQ(object->flags & kObjectWrapMask, kWrapAboveAndBelow);
    EXPECT_EQ(object->displayFlags, kObjectHidden | kObjectLocked);
}

// Confirmed through the object properties command, the sheet's change is one
// undo step; cancelled, nothing changes and no step is left.
TEST_F(TablePropertiesSheetTest, TheCommandMakesOneUndoStepOnlyWhenConfirmed) {
    TableObject* object = DrawTableByDialog(document, view, 1500, 1500, 4000, "2", "2");
    ASSERT_NE(object, nullptr);
    Drain();
    view->currentObject = object;
    const int32_t x = object->x;
    const int16_t left = TextArea(object)[0];
    const auto run = [&](bool ok) {
        int result = -1;
        WhileDialogRuns(
            [&](HWND dialog) {
                if (!ok) {
                    QwkTestKey(VK_ESCAPE, 0);
                    return;
                }
                // The horizontal position: 2 cm, 945 units.
                SendItemMessage(GetCurrentPageWindow(dialog), 10, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("2 cm"));
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
            },
            [&] { result = TablePropertiesCommand(view, 0); });
        Drain();
        return result;
    };
    const int steps = UndoSteps();
    EXPECT_EQ(run(false), 0);
    EXPECT_EQ(object->x, x);
    EXPECT_EQ(UndoSteps(), steps) << "no step left by a cancel";
    EXPECT_EQ(run(true), 1);
    EXPECT_EQ(UndoSteps(), steps + 1);
    object = NewestTableObject(document);
    ASSERT_NE(object, nullptr);
    EXPECT_NEAR(object->x, 945 + left - object->margins[0], 1);
    EXPECT_EQ(UndoRedoCommand(view, 1), 1);
    Drain();
    EXPECT_EQ(NewestTableObject(document)->x, x);
}

namespace {

// The cells' records, row by row, of the newest table.
std::vector<CellBorders> CellRecords(Document* document) {
    std::vector<CellBorders> out;
    const Table* table = NewestTableObject(document)->table;
    for (int r = 0; r < table->rowCount; ++r)
        for (int c = 0; c < table->rows[r].cellCount; ++c) {
            const int index = table->rows[r].firstCell[c].borders;
            out.push_back(index >= 0 && index < document->cellBorders.count ? document->cellBorders.records[index]
                                                                            : CellBorders{});
        }
    return out;
}

// The sheet run through the properties command, stepped with the keys to
// the page (it opens on the one last confirmed), the action done there, then OK.
int RunSheetOnPage(DocumentView* view, int pageIndex, const std::function<void(HWND)>& act) {
    int result = -1;
    WhileDialogRuns(
        [&](HWND dialog) {
            for (int i = 0; i < 8 && GetTabData(dialog)->currentPage != pageIndex; ++i) {
                QwkTestKey(VK_TAB, QWK_MOD_CTRL);
                PumpProgramLoop();
            }
            if (GetTabData(dialog)->currentPage != pageIndex) {
                ADD_FAILURE() << "the sheet has no page " << pageIndex;
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
                return;
            }
            act(GetCurrentPageWindow(dialog));
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
        },
        [&] { result = TablePropertiesCommand(view, 0); });
    return result;
}

void Command(HWND page, int id, int code) {
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
}

}  // namespace

// The last page shades every cell of the table; the lines the cells had
// stay, and one undo takes the shade away again.
TEST_F(TablePropertiesSheetTest, TheShadingPageShadesEveryCellAndKeepsTheirLines) {
    ASSERT_TRUE(SelectNewTable());
    const std::vector<CellBorders> before = CellRecords(document);
    ASSERT_EQ(before.size(), 4u);
    ASSERT_EQ(RunSheetOnPage(view, 4,
                             [](HWND page) {
                                 SendItemMessage(page, kShadingPercentId, WM_SETTEXT, 0,
                                                 reinterpret_cast<LPARAM>("30"));
                                 Command(page, kShadingPercentId, 3);
                             }),
              1);
    Drain();
    const std::vector<CellBorders> after = CellRecords(document);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].shading.pattern, 1);
        EXPECT_EQ(after[i].shading.percent, 30);
        EXPECT_EQ(std::memcmp(after[i].sides, before[i].sides, sizeof before[i].sides), 0);
    }
    EXPECT_EQ(UndoRedoCommand(view, 1), 1);
    Drain();
    const std::vector<CellBorders> undone = CellRecords(document);
    ASSERT_EQ(undone.size(), before.size());
    for (size_t i = 0; i < undone.size(); ++i) EXPECT_EQ(undone[i].shading.pattern, before[i].shading.pattern) << i;
}

// The borders page shows the table's outer lines and the line page the
// lines between the cells: a colour chosen on one reaches only its own
// sides of the cells (a line between two cells is drawn by the cell left of
// it or above it), and one undo gives the cells their colours back.
TEST_F(TablePropertiesSheetTest, TheBordersAndLinePagesColourTheirOwnSides) {
    // The colour lists hold the built-in colours.
    if (GetBuiltinColorCount() == 0) {
        ASSERT_EQ(LoadBuiltinPalette(), 1);
    }
    constexpr int kBlue = 6;
    enum { kTopSide, kBottomSide, kLeftSide, kRightSide };
    // Cells 0 1 / 2 3: which of each cell's sides lie on the table's edge.
    const bool edge[4][4] = {
        {true, false, true, false}, {true, false, false, true}, {false, true, true, false}, {false, true, false, true}};
    const struct {
        int page, colourId;
        bool outer;
    } cases[] = {{2, kBordersColourId, true}, {3, kLineColourId, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page);
        ASSERT_TRUE(SelectNewTable());
        const std::vector<CellBorders> before = CellRecords(document);
        ASSERT_EQ(before.size(), 4u);
        const int id = c.colourId;
        ASSERT_EQ(RunSheetOnPage(view, c.page,
                                 [id](HWND page) {
                                     SendItemMessage(page, id, CBM_SELECTITEM, kBlue, 0);
                                     Command(page, id, 10);
                                 }),
                  1);
        Drain();
        const std::vector<CellBorders> after = CellRecords(document);
        ASSERT_EQ(after.size(), 4u);
        for (int cell = 0; cell < 4; ++cell)
            for (int side = kTopSide; side <= kRightSide; ++side) {
                SCOPED_TRACE(testing::Message() << "cell " << cell << " side " << side);
                EXPECT_EQ(after[cell].sides[side].kind, before[cell].sides[side].kind);
                // A line between two cells is the left or upper cell's.
                const bool takes = edge[cell][side] ? c.outer : !c.outer && (side == kBottomSide || side == kRightSide);
                EXPECT_EQ(after[cell].sides[side].colour, takes ? kBlue : before[cell].sides[side].colour);
            }
        EXPECT_EQ(UndoRedoCommand(view, 1), 1);
        Drain();
        const std::vector<CellBorders> undone = CellRecords(document);
        ASSERT_EQ(undone.size(), 4u);
        for (int cell = 0; cell < 4; ++cell)
            for (int side = kTopSide; side <= kRightSide; ++side)
                EXPECT_EQ(undone[cell].sides[side].colour, before[cell].sides[side].colour) << cell << " " << side;
    }
}
