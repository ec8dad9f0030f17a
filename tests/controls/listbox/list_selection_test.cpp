/*
 * Drives a listbox core with pen, key and list messages, then compares its selection, caret,
 * scroll position and the reports its host logged. A test builds its list with MakeRows and often
 * fills it with Rows; both clear the log at the end, so that later checks see what the test's own
 * input caused. Input goes in by row or virtual key, and NotifyCodes and Flags turn the outcome
 * into vectors that can be compared whole. Steps within a test share one list, so their order
 * matters.
 */
#include <utility>
#include <vector>

#include "commandbars/commandbars.h"
#include "controls/core/control_messages.h"
#include "tests/controls/listbox/list_fixture.h"

namespace {

class ListSelection : public ListFixture {
protected:
    // A list of ten visible rows holding the texts.
    ListBoxCore* MakeRows(uint32_t style, std::initializer_list<const char*> texts) {
        // This first list serves to learn the row height, which the rectangle of the second one
        // needs: at a height of 12 the rows get 120 pixels, from 10 to 130.
        Make(style);
        const int32_t h = list_->itemHeight;
        Make(style, RECT{10, 10, 130, 10 + 10 * h});
        for (const char* t : texts) Add(t);
        host_->reports().clear();
        return list_;
    }
    // The count must not exceed 20, the size of the name table. All names start with 'r', which
    // the type-ahead check in the key-asking test relies on.
    void Rows(int count) {
        static const char* const kNames[] = {"r00", "r01", "r02", "r03", "r04", "r05", "r06", "r07", "r08", "r09",
                                             "r10", "r11", "r12", "r13", "r14", "r15", "r16", "r17", "r18", "r19"};
        for (int i = 0; i < count; i++) Add(kNames[i]);
        host_->reports().clear();
    }
    // Rows are absolute, so the scroll position is taken off first: row 5 with topIndex 3 and a
    // height of 12 lies at inner.top + 26. A row scrolled out of view gives a point outside the
    // rows.
    LPARAM RowPoint(int32_t row, int x = 20) const {
        return PenParam(list_->inner.left + x, list_->inner.top + (row - list_->topIndex) * list_->itemHeight + 2);
    }
    void Press(int32_t row, WPARAM keys = 0) { Send(WM_LBUTTONDOWN, keys, RowPoint(row)); }
    int Release(int32_t row, WPARAM keys = 0) { return Send(WM_LBUTTONUP, keys, RowPoint(row)); }
    void Tap(int32_t row, WPARAM keys = 0) {
        Press(row, keys);
        Release(row, keys);
    }
    // The key and its modifiers travel in the high word of lParam, so VK_DOWN (0x28) alone becomes
    // 0x00280000. Modifier bits have to fit in the 16 bits above the shift.
    void Key(uint32_t vk, ModifiedKey modifiers = 0) {
        Send(CTL_KEYDOWN, 0, static_cast<LPARAM>(static_cast<uint32_t>(vk | modifiers) << 16));
    }
    std::vector<uint32_t> NotifyCodes() const {
        std::vector<uint32_t> out;
        for (const auto& c : Commands()) out.push_back(c.first);
        return out;
    }
    // Reads the per-row flags, which multiple selection uses, rather than list_->selection. The
    // result is in ascending order, and expected sets must be written that way.
    std::vector<int32_t> Flags() const {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < list_->itemCount; i++)
            if (list_->items[i]->selected) out.push_back(i);
        return out;
    }
};

using Codes = std::vector<uint32_t>;
using Rowset = std::vector<int32_t>;

TEST_F(ListSelection, APenReleaseSelectsTheRowUnderItAndReportsTheChangeBeforeTheRelease) {
    MakeRows(0, {});
    Rows(8);
    // The list takes the focus beforehand, so that the focus report of the first press does not
    // mix with the codes checked below.
    host_->Focus(&list_->head);
    host_->reports().clear();
    Press(3);
    // The pen touches rows 3, 4 and 5, yet one change (6) is expected, followed by the release
    // (2); the row under the release wins.
    Send(WM_MOUSEMOVE, 0, RowPoint(4));
    EXPECT_EQ(Release(5), 1);
    EXPECT_EQ(list_->selection, 5);
    EXPECT_EQ(NotifyCodes(), (Codes{6, 2}));
    host_->reports().clear();
    Tap(5);
    EXPECT_EQ(NotifyCodes(), (Codes{2}));
    // A release outside the rows reports no release.
    host_->reports().clear();
    // Row 5 is still selected, so pressing row 2 is a change and 6 is reported even though the
    // release that follows yields no 2.
    Press(2);
    EXPECT_EQ(Send(WM_LBUTTONUP, 0, PenParam(200, 200)), 0);
    EXPECT_EQ(NotifyCodes(), (Codes{6}));
}

TEST_F(ListSelection, ToggleMultipleMovesTheCaretAloneAndSpaceTogglesItsRow) {
    MakeRows(kListToggleMultiple, {});
    Rows(5);
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(list_->caret, 2);
    EXPECT_EQ(NotifyCodes(), Codes{});
    EXPECT_EQ(Flags(), Rowset{});
    Key(VK_SPACE);
    EXPECT_EQ(Flags(), (Rowset{2}));
    EXPECT_EQ(NotifyCodes(), (Codes{6}));
    // The flags go from {2} to {2, 4} and then to {4}: a tap inverts its own row and leaves the
    // others.
    Tap(4);
    Tap(2);
    EXPECT_EQ(Flags(), (Rowset{4}));
    EXPECT_EQ(Send(LBM_GETSELCOUNT), 1);
    int32_t out[4] = {};
    EXPECT_EQ(Send(LBM_GETSELITEMS, 4, reinterpret_cast<LPARAM>(out)), 1);
    EXPECT_EQ(out[0], 4);
}

TEST_F(ListSelection, ExtendedPenReleasesClearToggleOrExtendByTheirKeys) {
    MakeRows(kListExtended, {});
    Rows(8);
    struct Step {
        int32_t row;
        WPARAM keys;
        Rowset flags;
    } steps[] = {
        {2, 0, {2}},               // plain: this row alone, and it becomes the anchor
        {4, MK_CONTROL, {2, 4}},   // Control: inverts the row, keeps the others
        {6, MK_SHIFT, {4, 5, 6}},  // Shift: from the anchor (4) to the row
        {5, MK_CONTROL, {4, 6}},   // Control again: inverts
        {1, 0, {1}},
    };
    // The steps run on one list and build on each other. Control on row 4 also moves the anchor
    // there, which is why Shift on row 6 gives 4 to 6 and drops row 2.
    for (const Step& s : steps) {
        Tap(s.row, s.keys);
        EXPECT_EQ(Flags(), s.flags) << s.row;
    }
    EXPECT_EQ(Send(LBM_GETSELCOUNT), 1);
    // The low word holds the first row and the high word the last, here 3 and 5. The range is
    // added to row 1, which stays selected.
    EXPECT_EQ(Send(LBM_SELECTRANGE, 1, 5 << 16 | 3), 0);
    EXPECT_EQ(Flags(), (Rowset{1, 3, 4, 5}));
    // Row -1 stands for all rows, and wParam 0 clears them.
    EXPECT_EQ(Send(LBM_SELECTROW, 0, -1), 0);
    EXPECT_EQ(Flags(), Rowset{});
}

// The keys of an extended list move the selection itself, one row per
// press, and Shift grows the range from the anchor.
TEST_F(ListSelection, ExtendedKeysGoOneRowFurtherEachPressAndShiftGrowsFromTheAnchor) {
    MakeRows(kListExtended, {});
    Rows(8);
    Tap(1);
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(list_->selection, 3);
    EXPECT_EQ(Flags(), (Rowset{3}));
    // The plain Down presses left the anchor on row 3, not on the tapped row 1, so two Shift
    // presses cover 3 to 5.
    Key(VK_DOWN, kKeyShift);
    Key(VK_DOWN, kKeyShift);
    EXPECT_EQ(Flags(), (Rowset{3, 4, 5}));
    // The moving end goes 5, 4, 3, 2 and crosses the anchor, which stays in the range: the result
    // is 2 to 3.
    Key(VK_UP, kKeyShift);
    Key(VK_UP, kKeyShift);
    Key(VK_UP, kKeyShift);
    EXPECT_EQ(Flags(), (Rowset{2, 3}));
}

TEST_F(ListSelection, MultiSelectMessagesAnswerMinusOneInASingleSelectionList) {
    MakeRows(0, {"a", "b"});
    int32_t out[2];
    // LBM_GETSELITEMS is the one message here whose lParam is a buffer, with wParam as its
    // capacity, so it alone gets a pointer.
    for (uint32_t message : {LBM_GETSELCOUNT, LBM_GETSELITEMS, LBM_SELECTRANGE, LBM_SELECTROW})
        EXPECT_EQ(Send(message, 1, message == LBM_GETSELITEMS ? reinterpret_cast<LPARAM>(out) : 0), -1) << message;
    EXPECT_EQ(Send(LBM_GETITEMSEL, 5), -1);
}

TEST_F(ListSelection, ArrowsStopAtTheEndsExceptInAMultiColumnListWhichWraps) {
    MakeRows(0, {});
    Rows(6);
    Key(VK_UP);  // no selection yet: the first row
    EXPECT_EQ(list_->selection, 0);
    host_->reports().clear();
    Key(VK_UP);
    EXPECT_EQ(list_->selection, 0);
    EXPECT_EQ(NotifyCodes(), Codes{});
    Key(VK_END);
    EXPECT_EQ(list_->selection, 5);
    Key(VK_DOWN);
    EXPECT_EQ(list_->selection, 5);

    MakeRows(kListMultiColumn, {});
    Rows(6);
    Send(LBM_SELECTITEM, 0);
    Key(VK_UP);
    EXPECT_EQ(list_->selection, 5);
    Key(VK_DOWN);
    EXPECT_EQ(list_->selection, 0);
}

TEST_F(ListSelection, PagesMoveByTheRowsThatFitLessOne) {
    MakeRows(0, {});
    Rows(20);
    Send(LBM_SELECTITEM, 0);
    // Ten rows fit, so a page is nine: 0, 9, 18, then 19, because 27 is past the end. The last
    // page starts at 20 - 10 = 10, and one page back from 19 is also 10.
    Key(VK_NEXT);
    EXPECT_EQ(list_->selection, 9);
    Key(VK_NEXT);
    EXPECT_EQ(list_->selection, 18);
    Key(VK_NEXT);
    EXPECT_EQ(list_->selection, 19);
    EXPECT_EQ(list_->topIndex, 10);
    Key(VK_PRIOR);
    EXPECT_EQ(list_->selection, 10);
    Key(VK_HOME);
    EXPECT_EQ(list_->selection, 0);
    EXPECT_EQ(list_->topIndex, 0);
}

TEST_F(ListSelection, TypeAheadFindsTheNextRowWithTheLetterAndWrapsAround) {
    MakeRows(0, {"apple", "Banana", "blue", "cherry"});
    Send(LBM_SELECTITEM, 1);
    struct Step {
        char letter;
        int32_t selection;
    } steps[] = {{'b', 2}, {'B', 1}, {'c', 3}, {'a', 0}, {'z', 0}};
    // The search starts after the selected row. From "Banana" a 'b' finds "blue"; the next one
    // passes "cherry" and "apple" and comes back to row 1. A letter without a match keeps the
    // selection.
    for (const Step& s : steps) {
        Send(WM_CHAR, static_cast<WPARAM>(s.letter));
        EXPECT_EQ(list_->selection, s.selection) << s.letter;
    }
    // Other characters do nothing and report nothing.
    host_->reports().clear();
    Send(WM_CHAR, ',');
    EXPECT_EQ(NotifyCodes(), Codes{});
}

TEST_F(ListSelection, AListThatWantsKeysAsksItsHostFirst) {
    MakeRows(kListWantsKeys, {});
    Rows(6);
    Send(LBM_SELECTITEM, 1);
    // Captured by reference, so the assignments below change what the host replies. With -2 the
    // list drops the key, with -1 it handles the key as usual.
    int answer = -2;
    host_->SetAnswer([&](const CoreReport& r) { return r.code == CTL_KEYFIRST ? answer : 0; });
    Key(VK_DOWN);
    // Without the host's veto this letter would move to the next row, since every name starts with
    // it.
    Send(WM_CHAR, 'r');
    EXPECT_EQ(list_->selection, 1);
    answer = -1;
    Key(VK_DOWN);
    EXPECT_EQ(list_->selection, 2);
    answer = 4;  // the host's answer becomes the selection, and the key goes on from there
    Key(VK_DOWN);
    EXPECT_EQ(list_->selection, 5);
}

TEST_F(ListSelection, EnterGoesToTheHostAndTabAndUnknownKeysAreReportedUnhandled) {
    MakeRows(0, {"a"});
    int enterAnswer = 0;
    host_->SetAnswer([&](const CoreReport& r) {
        // The notification code is in the high word of wParam. Answering 0 leaves Enter unhandled;
        // answering 1 consumes it.
        return r.code == WM_COMMAND && (r.wParam >> 16) == kListNotifyEnter ? enterAnswer : 0;
    });
    Key(VK_RETURN);
    enterAnswer = 1;
    Key(VK_RETURN);
    Key(VK_TAB);
    Key('A', kKeyAlt);
    Key('A');
    Key(VK_F2);
    // The mask keeps the virtual key and drops the modifiers, so Alt+A and A look alike here. Six
    // presses give four reports: the consumed Enter and one of the two A presses are absent.
    std::vector<uint32_t> unhandled;
    for (const CoreReport& r : host_->reports())
        if (r.code == CTL_UNHANDLEDKEY) unhandled.push_back((static_cast<uint32_t>(r.lParam) >> 16) & 0xFF);
    EXPECT_EQ(unhandled, (std::vector<uint32_t>{VK_RETURN, VK_TAB, 'A', VK_F2}));
}

TEST_F(ListSelection, HoldingThePenBelowAListItEnteredScrollsARowEvery50Ms) {
    MakeRows(0, {});
    Rows(20);
    Press(2);
    // The press on row 2 came first, and that is what lets a move below the rows start the
    // scrolling.
    Send(WM_MOUSEMOVE, 0, PenParam(20, list_->inner.bottom + 30));
    EXPECT_EQ(list_->autoScroll, 1);
    for (int step = 1; step <= 3; step++) {
        QwkTestAdvanceTime(50);
        QwkTestRunUntilIdle();
        EXPECT_EQ(list_->topIndex, step);
    }
    Send(WM_LBUTTONUP, 0, PenParam(20, list_->inner.bottom + 30));
    EXPECT_EQ(list_->autoScroll, 0);
    EXPECT_EQ(list_->selection, 2);  // released outside the rows
    // 200 ms would be four more steps if the release had not ended the scrolling.
    QwkTestAdvanceTime(200);
    QwkTestRunUntilIdle();
    EXPECT_EQ(list_->topIndex, 3);

    // A press that never entered the rows does not scroll.
    Send(LBM_SETTOPINDEX, 0);
    Send(WM_LBUTTONDOWN, 0, PenParam(20, list_->inner.bottom + 1));
    Send(WM_MOUSEMOVE, 0, PenParam(20, list_->inner.bottom + 30));
    QwkTestAdvanceTime(200);
    QwkTestRunUntilIdle();
    EXPECT_EQ(list_->topIndex, 0);
    Send(WM_LBUTTONUP, 0, PenParam(20, list_->inner.bottom + 30));
}

TEST_F(ListSelection, FocusIsReportedAndAPressAsksForIt) {
    MakeRows(0, {"a", "b"});
    host_->Focus(&list_->head);
    host_->Focus(nullptr);
    EXPECT_EQ(NotifyCodes(), (Codes{0, 1}));
    host_->reports().clear();
    Tap(1);
    ASSERT_FALSE(host_->reports().empty());
    // The request has to precede the notifications of the tap, hence the check of the first
    // report.
    EXPECT_EQ(host_->reports().front().code, CTL_FOCUSREQUEST);
    EXPECT_EQ(host_->focused(), &list_->head);

    MakeRows(kListNoFocusOnPress, {"a", "b"});
    Tap(1);
    for (const CoreReport& r : host_->reports()) EXPECT_NE(r.code, CTL_FOCUSREQUEST);
}

TEST_F(ListSelection, SelectingBeyondTheLoadedWindowMovesItAndAsksTheHostToReload) {
    MakeRows(0, {});
    Send(LBM_SETTOTALCOUNT, 1000);
    Send(LBM_SETREDRAW, 0);
    for (int i = 0; i < kListDefaultWindowSize; i++) Add("row");
    Send(LBM_SETREDRAW, 1);
    host_->reports().clear();
    std::vector<std::pair<LPARAM, int32_t>> moves;
    // The window start is recorded at the moment of each report, as looking at it after the
    // message would show its final value alone.
    host_->SetAnswer([&](const CoreReport& r) {
        if (r.code == WM_COMMAND && (r.wParam >> 16) == kListNotifyWindowMove)
            moves.emplace_back(r.lParam, list_->reportedStart);
        return 0;
    });
    // The message takes a row of the whole list, while selection counts within the loaded window:
    // 301 + 199 = 500, the window's last row.
    EXPECT_EQ(Send(LBM_SELECTITEM, 500), 0);
    EXPECT_EQ(moves, (std::vector<std::pair<LPARAM, int32_t>>{{1, 301}, {0, 301}}));
    EXPECT_EQ(list_->windowStart, 301);
    EXPECT_EQ(list_->selection, kListDefaultWindowSize - 1);
    EXPECT_EQ(NotifyCodes().back(), kListNotifySelChange);
}

}  // namespace
