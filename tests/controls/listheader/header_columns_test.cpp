/*
 * Sends column messages to a header control and checks its stored columns, the results and the
 * reports its owner receives. Make creates a header with the given widths, Insert and Send change
 * it, and Core gives direct access to its state. Reports collects what the owner was told, while
 * Answers sets what the owner replies to a given code. Tests clear the reports before the step
 * they want to observe.
 */
#include <cstring>

#include "dialogs/dialog_units.h"
#include "tests/controls/listheader/header_fixture.h"

namespace {

using HeaderColumns = HeaderFixture;

TEST_F(HeaderColumns, InsertionAppendsBeyondTheEndAndGrowsInStepsOfFive) {
    Make(0, {});
    Insert(-1, 10, "a");
    Insert(-1, 20, "b");
    Insert(-1, 30, "c");
    EXPECT_EQ(Core()->columnCapacity, 5);
    // Index 7 is past the three columns, so this one is appended at index 3, and the report below
    // names 3.
    Insert(7, 40, "d");
    // Shifts the later columns up by one, captions included, which is why "c" is then found at
    // index 3.
    Insert(1, 50, "e");
    EXPECT_EQ(Widths(), (std::vector<int32_t>{10, 50, 20, 30, 40}));
    EXPECT_EQ(Caption(3), "c");
    EXPECT_EQ(Core()->columnCapacity, 5);
    // The sixth column no longer fits in the capacity of 5, so the array grows to 10.
    Insert(-1, 60, nullptr);
    EXPECT_EQ(Core()->columnCapacity, 10);
    // Each insertion with a width reports the change at its index.
    std::vector<int32_t> changed;
    for (const HeaderReport& r : Reports())
        if (r.code == LHN_COLUMNCHANGED) changed.push_back(r.column);
    EXPECT_EQ(changed, (std::vector<int32_t>{0, 1, 2, 3, 1, 5}));
}

TEST_F(HeaderColumns, AnInsertionThePoolRefusesLeavesTheHeaderAsItWas) {
    Make(0, {});
    int32_t inserted = 0;
    while (inserted < 100000 && Insert(-1, 0, nullptr) == 1) inserted++;
    EXPECT_GT(inserted, 1000);
    // Shows that a refused insertion ended the loop and not its own limit.
    EXPECT_LT(inserted, 100000);
    EXPECT_EQ(Core()->columnCount, inserted);
    EXPECT_EQ(Insert(0, 5, "x"), 0);
    EXPECT_EQ(Core()->columnCount, inserted);
}

TEST_F(HeaderColumns, ANegativeWidthTakesTheRestOfTheHeader) {
    Make(0, {100});
    Insert(-1, -1, nullptr);
    // The header is 300 wide and 100 are taken, so 200 remain.
    EXPECT_EQ(Widths(), (std::vector<int32_t>{100, 200}));
}

class HeaderColumnsStyle2 : public HeaderFixture {
protected:
    // Set in the constructor, so that it is in place before the test body makes the header.
    HeaderColumnsStyle2() { displayStyle_ = 2; }
};

TEST_F(HeaderColumnsStyle2, ANegativeWidthStopsAtTheBorder) {
    Make(LHS_BORDERTRAIL, {100});
    Insert(-1, -1, nullptr);
    // Of the 200 pixels left, 4 go to the border in this display style.
    EXPECT_EQ(Widths(), (std::vector<int32_t>{100, 196}));
}

TEST_F(HeaderColumns, WidthsInDialogUnitsAreStoredInPixels) {
    Make(0, {});
    // The low word is the horizontal base unit, and four dialog units span it: with a base of 8, a
    // width of 40 becomes 80 pixels.
    const int32_t unit = static_cast<int32_t>(GetDialogUnitBase() & 0xFFFF);
    Insert(-1, 40, nullptr, 0, LHF_DIALOGUNITS | LHF_CENTRE);
    EXPECT_EQ(Widths(), (std::vector<int32_t>{40 * unit / 4}));
    // The unit flag describes the request and is not stored with the column.
    EXPECT_EQ(Core()->columns[0].format, LHF_CENTRE);
    HeaderColumn request = {};
    request.mask = LHC_WIDTH | LHC_FORMAT;
    // On input the format asks for the width in dialog units; on output it is overwritten with the
    // column's own format. The way back gives exactly 40, because 40 divides by 4 without a
    // remainder.
    request.format = LHF_DIALOGUNITS;
    EXPECT_EQ(Send(LHM_GETCOLUMN, 0, reinterpret_cast<LPARAM>(&request)), 1);
    EXPECT_EQ(request.width, 40);
    EXPECT_EQ(request.format, LHF_CENTRE);
}

TEST_F(HeaderColumns, ChangingAColumn) {
    Make(0, {});
    Insert(-1, 50, "Name", LHC_DATA, LHF_STRING | LHF_CENTRE);
    Reports().clear();

    // The owner refuses: nothing changes, not even the caption.
    Answers()[LHN_COLUMNCHANGING] = 1;
    HeaderColumn request = {};
    request.mask = LHC_TEXT | LHC_WIDTH;
    // The text field is not const because reading a column uses it as the output buffer.
    request.text = const_cast<char*>("Other");
    request.width = 80;
    EXPECT_EQ(Send(LHM_SETCOLUMN, 0, reinterpret_cast<LPARAM>(&request)), 0);
    EXPECT_EQ(Caption(0), "Name");
    EXPECT_EQ(Widths(), (std::vector<int32_t>{50}));
    Answers().clear();

    // Format bits change only where the format mask says.
    request = {};
    request.mask = LHC_FORMAT;
    request.format = LHF_RIGHT;
    // Only the alignment bits may change: right replaces centre, and LHF_STRING stays.
    request.formatMask = LHF_ALIGNMENT;
    EXPECT_EQ(Send(LHM_SETCOLUMN, 0, reinterpret_cast<LPARAM>(&request)), 1);
    EXPECT_EQ(Core()->columns[0].format, LHF_STRING | LHF_RIGHT);

    // New item data over data 0 drops nothing; over data 7 it announces 7.
    request = {};
    request.mask = LHC_DATA;
    request.itemData = 7;
    // The column was inserted with data 0. Setting 7 therefore releases nothing, and setting 9
    // announces the 7 it replaces.
    Reports().clear();
    Send(LHM_SETCOLUMN, 0, reinterpret_cast<LPARAM>(&request));
    request.itemData = 9;
    Send(LHM_SETCOLUMN, 0, reinterpret_cast<LPARAM>(&request));
    std::vector<int32_t> dropped;
    for (const HeaderReport& r : Reports())
        if (r.message == WM_DELETEITEM) dropped.push_back(r.value);
    EXPECT_EQ(dropped, (std::vector<int32_t>{7}));
    EXPECT_EQ(Send(LHM_SETCOLUMN, 3, reinterpret_cast<LPARAM>(&request)), 0);
}

TEST_F(HeaderColumns, ReadingACaptionKeepsToTheCallersBuffer) {
    Make(0, {});
    Insert(-1, 50, "Size");
    Insert(-1, 50, nullptr);
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    HeaderColumn request = {};
    request.mask = LHC_TEXT;
    request.text = buffer;
    // The size includes the terminator, so 4 leaves room for "Siz" and byte 4 keeps its marker.
    request.textMax = 4;
    EXPECT_EQ(Send(LHM_GETCOLUMN, 0, reinterpret_cast<LPARAM>(&request)), 1);
    EXPECT_STREQ(buffer, "Siz");
    EXPECT_EQ(buffer[4], 'x');
    // With no room at all, not even a terminator may be written.
    request.textMax = 0;
    buffer[0] = 'x';
    Send(LHM_GETCOLUMN, 0, reinterpret_cast<LPARAM>(&request));
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(Caption(1), "");
    EXPECT_EQ(Send(LHM_GETCOLUMN, 2, reinterpret_cast<LPARAM>(&request)), 0);
}

TEST_F(HeaderColumns, DeletingReportsOnlyColumnsThatHadAWidth) {
    Make(0, {});
    Insert(-1, 40, nullptr, LHC_DATA);
    Core()->columns[0].itemData = 5;
    Insert(-1, 0, nullptr);
    Insert(-1, 30, nullptr);
    Reports().clear();
    // This column has zero width, so its removal is not reported. The 30 wide one then moves to
    // index 1 and is deleted next.
    EXPECT_EQ(Send(LHM_DELETECOLUMN, 1), 1);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(Send(LHM_DELETECOLUMN, 1), 1);
    // Stops the test on a mismatch, since the next line reads the first report.
    ASSERT_EQ(Codes(), (std::vector<int32_t>{LHN_COLUMNCHANGED}));
    EXPECT_FALSE(Reports()[0].hasRecord);  // the last column went
    Reports().clear();
    EXPECT_EQ(Send(LHM_DELETECOLUMN, 0), 1);
    ASSERT_EQ(Reports().size(), 2u);
    // The item data is announced ahead of the second report, and carries the 5 stored above.
    EXPECT_EQ(Reports()[0].message, static_cast<UINT>(WM_DELETEITEM));
    EXPECT_EQ(Reports()[0].value, 5);
    EXPECT_EQ(Send(LHM_DELETECOLUMN, 0), 0);
}

TEST_F(HeaderColumns, OffsetsAlongEitherAxis) {
    Make(0, {100, 100});
    // Setting answers the offset that was in force before: 0, then 10, then 10 again ahead of 40.
    EXPECT_EQ(Send(LHM_SETOFFSET, 10), 0);
    EXPECT_EQ(Send(LHM_SETOFFSET, 10), 10);
    EXPECT_EQ(Send(LHM_SETOFFSET, 40), 10);
    EXPECT_EQ(Send(LHM_GETOFFSET), 40);
    DestroyWindow(header_);
    Make(LHS_VERTICAL, {30, 30}, 0, 0, 40, 100);
    EXPECT_EQ(Send(LHM_SETOFFSET, 25), 0);
    // A vertical header answers its own offset, not the horizontal one.
    EXPECT_EQ(Send(LHM_GETOFFSET), 25);
    EXPECT_EQ(Core()->hOffset, 0);
}

TEST_F(HeaderColumns, LayoutFollowsTheBoundsAlongTheAxis) {
    Make(0, {50});
    RECT bounds{0, 0, 240, 300};
    WINDOWPOS position = {};
    HeaderLayoutRecord layout{&bounds, &position};
    // The header spans the 240 of the bounds but keeps its own height of 20; the 300 below are not
    // taken up.
    EXPECT_EQ(Send(LHM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)), 1);
    EXPECT_EQ(position.x, 0);
    EXPECT_EQ(position.y, 0);
    EXPECT_EQ(position.cx, 240);
    EXPECT_EQ(position.cy, 20);
}

TEST_F(HeaderColumns, ColoursAreSetAndCleared) {
    Make(0, {50});
    Send(LHM_SETCOLOUR, 0, 0x0000FF);
    Send(LHM_SETCOLOUR, 1, 0xFFFFFF);
    EXPECT_EQ(Core()->colourFlags, kHeaderOwnFace | kHeaderOwnText);
    EXPECT_EQ(Core()->faceColour, 0x0000FFu);
    // A value of -1 clears the own-colour flag of the face and leaves that of the text set.
    Send(LHM_SETCOLOUR, 0, static_cast<LPARAM>(-1));
    EXPECT_EQ(Core()->colourFlags, kHeaderOwnText);
}

}  // namespace
