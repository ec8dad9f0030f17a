// A document frame with its view window on the headless device: keys and
// characters injected as a person types them reach the view through the
// program's message loop; the pen places the cursor and selects; the scroll
// bars move the view; screenshots show caret and selection.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <climits>
#include "base/memory/allocator.h"
#include "base/numbers/muldiv.h"
#include "commandbars/command_bar_record.h"
#include "commandbars/commandbars.h"
#include "controls/controls.h"
#include "document/formats/char_formats.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/objects/text_frames.h"
#include "editing/text/text_positions.h"
#include "editing/text/typing.h"
#include "editing/undo/undo_commands.h"
#include "fields/fields.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "layout/painter/view_painter.h"
#include "objects/editing/object_text_cursor.h"
#include "objects/interface/selection/object_selection.h"
#include "platform/drawing/drawing_context.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/status_text.h"
#include "platform/windows/window_utils.h"
#include "shell/main_frame.h"
#include "tests/support/document_frame_fixture.h"
#include "tests/support/inline_code_text.h"
#include "tests/support/program_resources.h"
#include "views/cursor/cursor_state.h"
#include "views/cursor/scrolling.h"
#include "views/cursor/selection.h"
#include "views/input/hit_testing.h"
#include "views/input/view_input.h"
#include "views/richtext/rtf_control.h"
#include "views/window/display_margin.h"
#include "views/window/document_frame.h"
#include "views/window/status_fields.h"
#include "views/window/view_context.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

namespace {

// Takes length bytes, inline codes included, and does not rely on a closing zero.
std::string Text(const Paragraph* p) { return std::string(p->text, p->length); }

// Adds input helpers to the document frame fixture. They drain the message loop after each
// injected event, so a check that follows sees the view as the program left it and not a queue
// still waiting.
class DocumentWindow : public DocumentFrameTest {
protected:
    static void SetUpTestSuite() {
        OpenProgramResources();
        SetUpSuite();
    }

    // Bit 0 of modifiers holds Shift, bit 1 Ctrl and bit 2 Alt, in the order of held. The
    // modifiers go down before the key and come up after it, so the key is handled while they are
    // held.
    void Press(BYTE key, UINT modifiers = 0) {
        const BYTE held[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
        for (int i = 0; i < 3; ++i)
            if (modifiers & (1u << i)) QwkTestKeyDown(held[i]), Drain();
        QwkTestKeyDown(key);
        Drain();
        QwkTestKeyUp(key);
        Drain();
        for (int i = 0; i < 3; ++i)
            if (modifiers & (1u << i)) QwkTestKeyUp(held[i]), Drain();
    }
    // Sends characters without key events and handles each one before the next, so they enter in
    // the order of the text.
    void Type(const wchar_t* text) {
        for (const wchar_t* c = text; *c; ++c) {
            QwkTestChar(static_cast<WCHAR>(*c));
            Drain();
        }
    }
    // The window point (screen = window here) of a position's cursor.
    POINT WindowPointOf(const TextPosition& at) {
        // A copy of the cursor is moved, so the view keeps its own. The position must lie in the
        // view's current flow, and callers that build one by hand resolve its line first.
        CursorState probe = view->cursor;
        probe.position = at;
        ComputeCursorCoordinates(view->currentFlow, view, &probe);
        DrawingContext* context = AcquireViewDC(view);
        // The transform belongs to one page, so it is set from the page record that
        // ComputeCursorCoordinates has just found, before any point is converted.
        SetFrameTransform(view->currentFlow, view, probe.pageRecord, context);
        // The point lies halfway down the row, so a tap there does not fall on the edge to a
        // neighbouring row: a line top of 100 and a height of 40 give 120.
        POINT p = {probe.x, probe.lineTop + probe.lineHeight / 2};
        TransformPoints(context, &p, 1);
        ReleaseViewDC(view);
        POINT screen = p;
        ClientToScreen(viewWindow, &screen);
        return screen;
    }
    const TextPosition& Cursor() const { return view->cursor.position; }
    // Counts the dark pixels of a client rectangle, with its right and bottom edges left out, so
    // that inverted text can be told from plain text without comparing whole pictures.
    int Darkness(const RECT& r) {
        HDC dc = GetDC(viewWindow);
        int dark = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const COLORREF c = GetPixel(dc, x, y);
                // The three channels must sum to less than 384, an average below 128: black with 0
                // counts, white with 765 does not.
                if ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 128) ++dark;
            }
        ReleaseDC(viewWindow, dc);
        return dark;
    }
};

TEST_F(DocumentWindow, KeysMoveAndEditTypedCharactersEnter) {
    Paragraph* first = document->mainFlow->firstParagraph;
    Press(VK_RIGHT);
    Press(VK_RIGHT);
    EXPECT_EQ(Cursor().offset, 2);
    Press(VK_LEFT);
    EXPECT_EQ(Cursor().offset, 1);
    Press(VK_RIGHT, QWK_MOD_CTRL);  // the next word
    // The paragraph begins with "0. Quillwerk", so the next word start after offset 1 is 3.
    EXPECT_EQ(Cursor().offset, 3);
    EXPECT_EQ(Text(first).substr(Cursor().offset, 9), "Quillwerk");
    const int16_t rowTop = view->cursor.lineTop;
    Press(VK_DOWN);
    EXPECT_EQ(Cursor().paragraph, first);
    // The paragraph fills more than one row, so Down stays in it and shows just in the larger line
    // top.
    EXPECT_GT(view->cursor.lineTop, rowTop);
    Press(VK_UP);
    EXPECT_EQ(view->cursor.lineTop, rowTop);
    EXPECT_EQ(Cursor().offset, 3);  // the kept x brings it back to its column
    Press(VK_DOWN, QWK_MOD_CTRL);
    // With Ctrl, Down goes by paragraphs: it leaves the rows between and lands at offset 0 of the
    // next one.
    EXPECT_EQ(Cursor().paragraph, first->next);
    EXPECT_EQ(Cursor().offset, 0);
    Press(VK_END);
    EXPECT_GT(Cursor().offset, 0);
    EXPECT_EQ(Cursor().paragraph, first->next);
    Press(VK_HOME);
    EXPECT_EQ(Cursor().offset, 0);
    Press(VK_BACK);  // joins the second paragraph to the first
    EXPECT_EQ(Cursor().paragraph, first);
    // The texts now touch where the cursor stands, so the Enter below splits them at the same
    // place again.
    EXPECT_NE(Text(first).find("paragraphs. 1. Quillwerk"), std::string::npos);
    Press(VK_RETURN);
    EXPECT_EQ(Text(first->next).substr(0, 12), "1. Quillwerk");
    EXPECT_EQ(Cursor().paragraph, first->next);
    Type(L"Hi ");
    EXPECT_EQ(Text(first->next).substr(0, 15), "Hi 1. Quillwerk");
    // Three characters typed at offset 0 push the old text back and leave the cursor behind them.
    EXPECT_EQ(Cursor().offset, 3);
    Shot("view_caret_after_typing");
}

TEST_F(DocumentWindow, PageKeysAndCtrlEndScrollTheCursorIntoSight) {
    ASSERT_EQ(view->scrollY, 0);
    Press(VK_NEXT);
    EXPECT_GT(view->scrollY, 0);
    EXPECT_GT(Cursor().ordinal, 0u);
    const int32_t afterPage = view->scrollY;
    Press(VK_PRIOR);
    EXPECT_LT(view->scrollY, afterPage);
    Press(VK_END, QWK_MOD_CTRL);
    // The caret stops at the end of the last paragraph of text, before the closing one.
    Paragraph* last = GetLastParagraph(document->mainFlow->firstParagraph)->previous;
    EXPECT_EQ(Cursor().paragraph, last);
    EXPECT_EQ(Cursor().offset, last->length);
    // Page records count from 0, so the last of 5 pages is record 4.
    EXPECT_EQ(view->cursor.pageRecord, document->mainFlow->pageCount - 1);
    RECT caret;
    AcquireViewDC(view);
    // The result is kept in a variable so that the context is released before ASSERT_EQ, which
    // leaves the test at once when it fails.
    const int hasCaret = GetCaretRect(view, &caret);
    ReleaseViewDC(view);
    ASSERT_EQ(hasCaret, 1);
    RECT client;
    GetClientRect(viewWindow, &client);
    EXPECT_GE(caret.top, 0);
    // GetCaretRect stores width and height in right and bottom, so the lower edge is the sum: top
    // 500 and height 14 end at 514.
    EXPECT_LE(caret.top + caret.bottom, client.bottom);
    Shot("view_ctrl_end");
    Press(VK_HOME, QWK_MOD_CTRL);
    EXPECT_EQ(Cursor().paragraph, document->mainFlow->firstParagraph);
    EXPECT_EQ(Cursor().offset, 0);
    EXPECT_LT(view->scrollY, afterPage);
}

TEST_F(DocumentWindow, ShiftExtendsASelectionThatIsDrawnInverted) {
    Paragraph* first = document->mainFlow->firstParagraph;
    const POINT start = WindowPointOf(Cursor());
    // A strip of 38 by 8 pixels over the first letters, beginning 2 pixels right of the caret's
    // place.
    RECT before = {start.x + 2, start.y - 4, start.x + 40, start.y + 4};
    const int darkBefore = Darkness(before);
    for (int i = 0; i < 8; ++i) Press(VK_RIGHT, QWK_MOD_SHIFT);
    EXPECT_EQ(view->selectionKind, kSelectionText);
    // The anchor stays where the selection began while the cursor moves away from it.
    EXPECT_EQ(view->anchor.position.offset, 0);
    EXPECT_EQ(Cursor().offset, 8);
    // Inverting turns the light ground between the letters dark, so well over 100 of the strip's
    // 304 pixels must change.
    EXPECT_GT(Darkness(before), darkBefore + 100);  // the selected letters are inverted
    Shot("view_shift_selection");
    Press(VK_RIGHT);  // collapses to the end without moving
    EXPECT_EQ(view->selectionKind, kSelectionCaret);
    EXPECT_EQ(Cursor().offset, 8);
    // An equal count shows that collapsing the selection also redrew the letters as they were.
    EXPECT_EQ(Darkness(before), darkBefore);
    Press(VK_END, QWK_MOD_SHIFT);
    EXPECT_EQ(view->selectionKind, kSelectionText);
    EXPECT_EQ(Cursor().paragraph, first);
    EXPECT_GT(Cursor().lineIndex, 0);  // Shift+End takes the row end: the next row's start
}

TEST_F(DocumentWindow, PenPlacesTheCursorAndDragsASelection) {
    Paragraph* third = document->mainFlow->firstParagraph->next->next;
    TextPosition at{};
    at.paragraph = third;
    at.offset = 12;
    // The position was filled in by hand with paragraph and offset; its line must be found before
    // its coordinates can be computed.
    ResolvePositionLine(&at);
    const POINT p = WindowPointOf(at);
    QwkTestTap(p.x, p.y);
    Drain();
    EXPECT_EQ(Cursor().paragraph, third);
    // A tap between two letters may be taken for either side, hence the tolerance of one.
    EXPECT_NEAR(Cursor().offset, 12, 1);
    EXPECT_EQ(view->selectionKind, kSelectionCaret);
    at.offset = 40;
    ResolvePositionLine(&at);
    const POINT q = WindowPointOf(at);
    QwkTestAdvanceTime(2000);  // a press, not the second tap of a double tap
    QwkTestPenDown(p.x, p.y);
    Drain();
    QwkTestPenMove((p.x + q.x) / 2, q.y);
    Drain();
    QwkTestPenMove(q.x, q.y);
    Drain();
    QwkTestPenUp(q.x, q.y);
    Drain();
    EXPECT_EQ(view->selectionKind, kSelectionText);
    // The press sets the anchor and the release sets the cursor, so a drag to the right leaves
    // them in text order.
    EXPECT_NEAR(view->anchor.position.offset, 12, 1);
    EXPECT_NEAR(Cursor().offset, 40, 1);
    Shot("view_pen_selection");
}

// A press on the selection and a release elsewhere move the selected text
// there; undo puts it back.
TEST_F(DocumentWindow, PenDragsTheSelectedTextToAnotherParagraph) {
    Paragraph* first = document->mainFlow->firstParagraph;
    Paragraph* second = first->next;
    const std::string before = Text(first), beforeSecond = Text(second);
    const std::string word = "Quillwerk ";  // after "0. "
    TextPosition from{}, to{};
    from.paragraph = to.paragraph = first;
    from.offset = 3;
    // The word has 9 letters and a space, so the selection runs from 3 to 13.
    to.offset = static_cast<uint16_t>(3 + word.size());
    ResolvePositionLine(&from);
    ResolvePositionLine(&to);
    ASSERT_EQ(SetSelection(document->mainFlow, view, &to, &from), 1);
    Drain();
    TextPosition inside = from, drop{};
    // Offset 6 lies inside the selected 3 to 13. A press outside it would start a new selection
    // instead of moving the text.
    inside.offset = 6;
    drop.paragraph = second;
    drop.offset = 3;
    ResolvePositionLine(&inside);
    ResolvePositionLine(&drop);
    const POINT p = WindowPointOf(inside), q = WindowPointOf(drop);
    QwkTestAdvanceTime(2000);
    QwkTestPenDown(p.x, p.y);
    Drain();
    QwkTestPenMove(q.x, q.y);
    Drain();
    QwkTestPenUp(q.x, q.y);
    Drain();
    // The paragraphs are fetched again from the flow, since moving text may have replaced them.
    first = document->mainFlow->firstParagraph;
    second = first->next;
    // The first paragraph loses offsets 3 to 13, and the second gains the same characters at its
    // offset 3.
    EXPECT_EQ(Text(first), "0. " + before.substr(3 + word.size()));
    EXPECT_EQ(Text(second), "1. " + word + beforeSecond.substr(3));
    EXPECT_EQ(view->selectionKind, kSelectionText);
    Shot("view_dragged_text");
    // One undo restores both paragraphs, so the removal and the insertion count as a single step.
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    EXPECT_EQ(Text(document->mainFlow->firstParagraph), before);
    EXPECT_EQ(Text(document->mainFlow->firstParagraph->next), beforeSecond);
}

TEST_F(DocumentWindow, ScrollBarsMoveTheView) {
    RECT frameRect;
    GetWindowRect(frame, &frameRect);
    // Four pixels inside the frame's right edge lies on the vertical bar.
    const int barX = frameRect.right - 4;
    // The lower arrow of the vertical bar, above the horizontal bar.
    QwkTestTap(barX, frameRect.bottom - GetSystemMetrics(SM_CYHSCROLL) - 4);
    Drain();
    EXPECT_GT(view->scrollY, 0);
    const int32_t line = view->scrollY;
    SendMessageW(frame, WM_VSCROLL, kScrollPageDown, 0);
    Drain();
    EXPECT_GT(view->scrollY, line);
    // The thumb position is given on a scale that ends at kVerticalThumbRange, so this value asks
    // for the very end.
    SendMessageW(frame, WM_VSCROLL, MAKELONG(kScrollThumbPosition, kVerticalThumbRange), 0);
    Drain();
    RECT client;
    GetClientRect(viewWindow, &client);
    // Client pixels are turned into document units at the current zoom, because scrollY and
    // scrollMaxY are measured in those. At the end the top of the view stands one window height
    // above scrollMaxY.
    const int32_t windowHeight = MulDivRound(client.bottom, view->zoom, TheScreenMetrics().pixelsPerInchY);
    EXPECT_NEAR(view->scrollY, view->scrollMaxY - windowHeight, 20);
    Shot("view_scrolled_to_end");
}

}  // namespace

namespace {

TEST_F(DocumentWindow, ScrollBarsOfPagesWithoutWidthAreScaledWithoutDividingByIt) {
    for (int32_t i = 0; i < document->sections.count; ++i) {
        int16_t* r = document->sections.records[i].pageRect;
        // Right edge equals left edge, so each section's page has width 0, which the scaling must
        // not use as a divisor.
        r[2] = r[0];
    }
    UpdateScrollBars(view);
    // With no page width left, the range holds just the allowance on either side: 236 to the left
    // and 236 to the right.
    EXPECT_EQ(view->scrollMinX, -236);
    EXPECT_EQ(view->scrollMaxX, 236);
    int minimum = 1, maximum = 1;
    GetScrollRange(frame, SB_HORZ, &minimum, &maximum);
    EXPECT_EQ(minimum, -236);
}

TEST_F(DocumentWindow, RowsBelongToThePageFromTwiceTheGapAboveItsTop) {
    const int last = document->mainFlow->pageCount - 1;
    const int32_t gap = document->pageGap;
    // Pages count from 0, so this is the top of the second page. With a top of 16000 and a gap of
    // 200, y 15599 still belongs to page 0 and 15600 already to page 1.
    const int32_t second = document->pages[1].pageTop;
    struct Case {
        int32_t y;
        int page;
    } cases[] = {{-5000, 0}, {0, 0}, {second - 2 * gap - 1, 0}, {second - 2 * gap, 1}, {second, 1}, {INT32_MAX, last}};
    // Values outside the document give the first or the last page, not an error. INT32_MAX also
    // shows that the search adds nothing to y that would overflow.
    for (const Case& c : cases) EXPECT_EQ(PageAtDocumentY(document, c.y), c.page) << c.y;
}

TEST_F(DocumentWindow, CaretAtTheColumnEdgeIsPushedInsideAndShortenedAtItsTop) {
    // The context stays acquired for the whole test, since the transform is set on view->context
    // and GetCaretRect is called under it.
    AcquireViewDC(view);
    // The geometry must be valid before its fields are overwritten below; the caret is then
    // computed from those altered values.
    ASSERT_EQ(EnsureCursorGeometry(view), kCursorGeometryValid);
    RECT block;
    FlowBlockClipRect(view->currentFlow, &block, view->cursor.pageRecord, 0);
    SetFrameTransform(view->currentFlow, view, view->cursor.pageRecord, view->context);
    // The block is converted with the same transform as the caret, so that both are compared in
    // window coordinates.
    TransformRectangleOrdered(view->context, &block);
    view->cursor.x = 32767;      // beyond the block: the caret stands at its right edge
    view->cursor.lineTop = -60;  // half above the block's top
    RECT caret;
    ASSERT_EQ(GetCaretRect(view, &caret), 1);
    EXPECT_EQ(caret.left, block.right - kCaretThickness);
    EXPECT_EQ(caret.right, kCaretThickness);  // {left, top, width, height}
    // The part above the block is cut off, so the caret starts at the block's top and not at its
    // line top.
    EXPECT_EQ(caret.top, block.top);
    view->cursor.x = 0;
    view->cursor.lineTop = -2 * view->cursor.lineHeight;  // wholly above: nothing to show
    EXPECT_EQ(GetCaretRect(view, &caret), 0);
    ReleaseViewDC(view);
}

}  // namespace

TEST_F(DocumentWindow, InsertKeyRulerValuesStatusClearingAndAltTab) {
    // Insert switches overwrite for every view and asks for the status fields.
    Press(VK_RIGHT);  // the cursor's geometry is known
    const uint8_t overwrite = OverwriteMode();
    // The flag is shared and returned by reference. It is cleared first, so the 1 below can come
    // just from the Insert key.
    StatusRefreshPending() = 0;
    Press(VK_INSERT);
    EXPECT_NE(OverwriteMode(), overwrite);
    EXPECT_EQ(StatusRefreshPending(), 1);
    // The format controls follow the moved cursor first, then the status fields.
    for (int step = 0; step < 3 && StatusRefreshPending(); ++step) SendMessageW(viewWindow, kIdleMessage, 0, 0);
    EXPECT_EQ(StatusRefreshPending(), 0);  // an idle step refreshed them
    // Overwrite mode is shared state, so a second press puts it back for the tests that follow.
    Press(VK_INSERT);
    EXPECT_EQ(OverwriteMode(), overwrite);

    // The horizontal ruler's left indent reaches the cursor's paragraph.
    Paragraph* first = document->mainFlow->firstParagraph;
    SendMessageW(viewWindow, 1148, 5204, 600);
    // paraFormat is an index into the document's format records. It is read afresh after each
    // message, since a changed indent may give the paragraph another record.
    EXPECT_EQ(document->paraFormats.records[first->paraFormat].leftIndent, 600);
    SendMessageW(viewWindow, 1148, 5206, 300);
    EXPECT_EQ(document->paraFormats.records[first->paraFormat].rightIndent, 300);

    // 1149 clears the message field.
    SetStatusText(kStatusMessageField, "busy", 0);
    SendMessageW(viewWindow, 1149, 0, 0);
    // A cleared field answers null, not an empty string.
    EXPECT_EQ(CurrentStatusText(kStatusMessageField), nullptr);

    // Alt+Tab leaves a drawing tool for the text tool it came from.
    view->previousTool = 1;
    view->tool = 9;
    // The key and its modifier travel in the high word of lParam, hence the shift by 16.
    SendMessageW(viewWindow, kSecondKeyMessage, 0, static_cast<LPARAM>((VK_TAB | kKeyAlt) << 16));
    EXPECT_EQ(view->tool, 1);
}

TEST_F(DocumentWindow, StatusFieldsFollowTheCursorOfTheActiveViewOnly) {
    // The limit of 8 steps lets a request that stays open fail the check after the call instead of
    // looping forever.
    const auto idleUntilAnswered = [&] {
        for (int step = 0; step < 8 && StatusRefreshPending(); ++step) SendMessageW(viewWindow, kIdleMessage, 0, 0);
    };
    // A cursor key asks for the fields; the idle steps answer once the cursor is placed.
    StatusRefreshPending() = 0;
    Press(VK_DOWN);
    idleUntilAnswered();
    EXPECT_EQ(StatusRefreshPending(), 0);
    Press(VK_DOWN);  // the request may already be answered inside the key's own idle steps
    idleUntilAnswered();
    EXPECT_EQ(StatusRefreshPending(), 0);

    // An inactive view (a preview, a view behind a dialog) asks for nothing,
    // and a request it cannot answer does not hold up its idle work.
    view->active = 0;
    Press(VK_RIGHT);
    EXPECT_EQ(StatusRefreshPending(), 0);
    StatusRefreshPending() = 1;
    // Stale formats would give the idle steps other work first. With both cleared, the open status
    // request is what stands before the repaint.
    view->charFormatStale = view->paraFormatStale = 0;
    view->repaintState = kRepaintRequested;
    for (int step = 0; step < 20 && view->repaintState != kRepaintNone; ++step)
        SendMessageW(viewWindow, kIdleMessage, 0, 0);
    EXPECT_EQ(view->repaintState, kRepaintNone);
    // Once the view is active again, it can answer the request that was set above.
    view->active = 1;
    idleUntilAnswered();
    EXPECT_EQ(StatusRefreshPending(), 0);
}

TEST_F(DocumentWindow, EnterInProtectedTextBreaksNoParagraph) {
    Paragraph* first = document->mainFlow->firstParagraph;
    const std::string before = Text(first);
    Press(VK_RIGHT);
    // Set after the cursor key, since a move may take the view's character format afresh from the
    // text.
    view->charFormat.attributes |= kAttrBit14;
    Press(VK_RETURN);
    EXPECT_EQ(Text(first), before);
    EXPECT_EQ(Cursor().paragraph, first);
    view->charFormat.attributes &= ~kAttrBit14;
    // The same key at the same place now breaks the paragraph, so it was the attribute alone that
    // held it back.
    Press(VK_RETURN);
    EXPECT_EQ(Cursor().paragraph, first->next);
}

TEST_F(DocumentWindow, CloseBoxFollowsTheCloseOptionAndAModifiedDocumentStays) {
    // At shut-down an unchanged document lets the program go on closing.
    EXPECT_EQ(SendMessageW(viewWindow, kFrameMayClose, 0, 0), 1);
    TheProgramFacts()->closeWithDocument = 0;
    EXPECT_EQ(SendMessageW(frame, WM_SYSCOMMAND, SC_CLOSE, 0), 0);
    Drain();
    // The close request is answered with 0 and dropped: the window still has its view.
    EXPECT_EQ(ViewOfWindow(viewWindow), view);
    // With the option, a modified document refuses (2) and nothing closes.
    TheProgramFacts()->closeWithDocument = 1;
    document->modified = 1;
    EXPECT_EQ(SendMessageW(frame, WM_SYSCOMMAND, SC_CLOSE, 0), 2);
    Drain();
    EXPECT_TRUE(IsWindow(main));
    EXPECT_EQ(ViewOfWindow(viewWindow), view);
    // Cleared again so that a later close of this document is not refused.
    document->modified = 0;
}

TEST_F(DocumentWindow, ArrowKeysAtTheEdgesOfAFramesTextLeaveItForItsAnchor) {
    Paragraph* first = document->mainFlow->firstParagraph;
    const int16_t rect[4] = {600, 600, 3000, 1800};
    TextFrameObject* frame = CreateInlineFrameObject(document, view, rect, -1, kObjectInline, 0);
    ASSERT_NE(frame, nullptr);
    char anchor[kAnchorCodeLength];
    // The anchor code fills the array to its full length, so it is joined to the text by size and
    // not as a string ended by zero.
    WriteObjectAnchor(document, 0, frame, anchor);
    // The new text is built as a copy before the paragraph is resized, because it still needs the
    // old characters.
    const std::string text = std::string(anchor, sizeof anchor) + Text(first);
    ASSERT_TRUE(SetParagraphTextLength(first, static_cast<uint16_t>(text.size())));
    text.copy(first->text, text.size());
    // The code in the text is one half of the link. This flag and the frame's anchor flow and
    // paragraph are the other half and have to agree with it.
    first->flags |= kParaHasAnchors;
    frame->anchorFlow = document->mainFlow;
    frame->anchorParagraph = first;
    // The text was changed behind the layout's back, so the flow is laid out again before the
    // cursor enters the frame.
    InvalidateFlowLayout(document->mainFlow, nullptr, kInvalidateNoReuse);
    Drain();

    ASSERT_EQ(EnterObjectText(view, frame, kEnterAtStart), 1);
    ASSERT_EQ(view->currentFlow, frame->flow);
    Press(VK_LEFT);  // at the start of the frame's text: out, before the anchor
    EXPECT_EQ(view->currentFlow, document->mainFlow);
    EXPECT_EQ(Cursor().paragraph, first);
    // Offset 0 is the side before the anchor code. Leaving at the other end gives
    // kAnchorCodeLength, just behind it.
    EXPECT_EQ(Cursor().offset, 0);

    ASSERT_EQ(EnterObjectText(view, frame, kEnterAtEnd), 1);
    Press(VK_RIGHT);  // at its end: out, after the anchor
    EXPECT_EQ(view->currentFlow, document->mainFlow);
    EXPECT_EQ(Cursor().offset, kAnchorCodeLength);
}

TEST_F(DocumentWindow, HoveringOverHyperlinkTextShowsItsTargetUntilTheNextMove) {
    HyperlinkEntry entry{};
    std::snprintf(entry.address, sizeof entry.address, "letters.qwk");
    std::snprintf(entry.anchor, sizeof entry.anchor, "summer");
    const int link = AddHyperlink(document, &entry);
    // Link indexes begin above 0, so anything else means that the entry was not added.
    ASSERT_GT(link, 0);
    Paragraph* first = document->mainFlow->firstParagraph;
    const std::string code = AttributeCodeText(kKindHyperlink, link);
    // The first code opens the link with its index and the second, with kValueToBase, ends it, so
    // " here." is plain text again.
    const std::string text = "See " + code + "the letters" + AttributeCodeText(kKindHyperlink, kValueToBase) + " here.";
    ASSERT_TRUE(SetParagraphTextLength(first, static_cast<uint16_t>(text.size())));
    text.copy(first->text, text.size());
    InvalidateFlowLayout(document->mainFlow, nullptr, kInvalidateNoReuse);
    Drain();

    TextPosition at{};
    at.paragraph = first;
    // Counts 4 for "See ", then the bytes of the code, then 2 letters into the link text. Codes
    // take up offsets like characters do.
    at.offset = static_cast<uint16_t>(4 + code.size() + 2);  // inside "the letters"
    ResolvePositionLine(&at);
    const POINT onLink = WindowPointOf(at);
    at.offset = 1;  // inside "See"
    ResolvePositionLine(&at);
    const POINT onPlain = WindowPointOf(at);

    QwkTestPenMove(onLink.x, onLink.y);
    Drain();
    ASSERT_NE(CurrentStatusText(kStatusMessageField), nullptr);
    EXPECT_STREQ(CurrentStatusText(kStatusMessageField), "letters.qwk#summer");
    // A move onto plain text clears it; right of the line's end there is no text to show.
    QwkTestPenMove(onPlain.x, onPlain.y);
    Drain();
    EXPECT_EQ(CurrentStatusText(kStatusMessageField), nullptr);
    QwkTestPenMove(onLink.x, onLink.y + 2);
    Drain();
    // The target has to be back before the next move; otherwise the null after it would prove
    // nothing.
    EXPECT_NE(CurrentStatusText(kStatusMessageField), nullptr);
    QwkTestPenMove(width - 40, onLink.y);
    Drain();
    EXPECT_EQ(CurrentStatusText(kStatusMessageField), nullptr);

    // The target's text: address and anchor, either alone.
    struct Case {
        const char* address;
        const char* anchor;
        const char* shown;
    } cases[] = {{"a.qwk", "", "a.qwk"}, {"", "part", "#part"}, {"a.qwk", "part", "a.qwk#part"}};
    for (const Case& c : cases) {
        HyperlinkEntry e{};
        std::snprintf(e.address, sizeof e.address, "%s", c.address);
        std::snprintf(e.anchor, sizeof e.anchor, "%s", c.anchor);
        // Room for 7 characters and the closing zero: "a.qwk#part" has 10 and comes out as
        // "a.qwk#p", while "#part" fits whole.
        char shown[8];
        FormatLinkTarget(&e, shown, sizeof shown);
        EXPECT_EQ(std::string(shown), std::string(c.shown).substr(0, 7));
    }
}

TEST_F(DocumentWindow, DraggingTheThumbShowsThePageTipUntilItIsReleased) {
    // The window class must be registered before a window of it can be created.
    ASSERT_EQ(RegisterToolTipClass(nullptr), 1);
    TheCommandBarRecord()->tooltipWindow = CreateToolTipWindow(nullptr, main);
    ASSERT_NE(TheCommandBarRecord()->tooltipWindow, nullptr);
    const int pages = document->mainFlow->pageCount;
    // Tracking at half the range stands for a thumb held in the middle of the bar.
    SendMessageW(frame, WM_VSCROLL, MAKELONG(kScrollThumbTrack, kVerticalThumbRange / 2), 0);
    Drain();
    EXPECT_TRUE(IsWindowVisible(TheCommandBarRecord()->tooltipWindow));
    RECT client;
    GetClientRect(viewWindow, &client);
    // The tip names the page at the middle of the window, not at its top, so half the client
    // height is added in document units. The page index counts from 0 and is shown plus 1.
    const int32_t middle =
        view->scrollY + MulDivRound(client.bottom / 2, view->zoom, TheScreenMetrics().pixelsPerInchY);
    char text[64] = {};
    GetWindowTextNarrow(TheCommandBarRecord()->tooltipWindow, text, sizeof text);
    EXPECT_EQ(std::string(text),
              "Page " + std::to_string(PageAtDocumentY(document, middle) + 1) + "/" + std::to_string(pages));
    Shot("view_page_tip");
    // The same place is sent as the final position, which ends the drag; the tip goes although the
    // view has no further to move.
    SendMessageW(frame, WM_VSCROLL, MAKELONG(kScrollThumbPosition, kVerticalThumbRange / 2), 0);
    Drain();
    EXPECT_FALSE(IsWindowVisible(TheCommandBarRecord()->tooltipWindow));
    DestroyWindow(TheCommandBarRecord()->tooltipWindow);
    // The record is shared by the program, so it must not keep the handle of a destroyed window.
    TheCommandBarRecord()->tooltipWindow = nullptr;
}

TEST_F(DocumentWindow, WhileARichTextControlShowsItsDocumentOtherViewsDoNotScroll) {
    Document* other = CreateDocument(nullptr, 0);
    ASSERT_NE(other, nullptr);
    DocumentView hosted{};
    hosted.document = other;
    // The control's view is shared state and points to a local variable here, so it has to be null
    // again before this test returns.
    RtfControlView() = &hosted;
    const int32_t margin = ViewDisplayMargin();
    ViewDisplayMargin() = 0;  // as the control sets it while it exists
    const int32_t y = view->scrollY, x = view->scrollX;
    // Both calls name the other document's view, and both leave its position as it was.
    ScrollVertically(document, view, kScrollPageDown, 0, 1);
    ScrollHorizontally(document, view, kScrollBy, 600);
    EXPECT_EQ(view->scrollY, y);
    EXPECT_EQ(view->scrollX, x);
    UpdateScrollBars(view);
    EXPECT_EQ(view->scrollMinX, 0);  // no side allowance beside the pages
    RtfControlView() = nullptr;
    // The allowance must be back before UpdateScrollBars reads it, or the minimum would stay 0
    // instead of -236.
    ViewDisplayMargin() = margin;
    UpdateScrollBars(view);
    EXPECT_EQ(view->scrollMinX, -236);
    // The same call now scrolls, so it was the control that stopped it above.
    ScrollVertically(document, view, kScrollPageDown, 0, 1);
    EXPECT_GT(view->scrollY, y);
    // Destroyed last, after no shared pointer leads to its view any more.
    DestroyDocument(other);
}

TEST_F(DocumentWindow, APressOnAPageObjectFindsItsTextFromTheSectionsFirstPageWithPageObjects) {
    const int16_t area[4] = {1000, 2000, 4000, 3000};
    const int16_t space[4] = {0, 0, 0, 0};
    TextFrameObject* frame = CreateFrameObject(document, view, area, space, 0, kObjectPageObject, false, 0);
    ASSERT_NE(frame, nullptr);
    document->options &= ~kDocPageObjectsLocked;
    // One page without headers means that page 0 of the section shows no page objects and page 1
    // is the first that does.
    document->sections.records[0].headerlessPages = 1;
    // The centre of the frame, well away from its edges. The page is passed apart, so the same x
    // and y serve for both pages.
    const int32_t x = frame->x + frame->width / 2, y = frame->y + frame->height / 2;
    const int flags = kHitMainText | kHitPageObjects | kHitFrames;
    // The first page of the section shows no page objects: the press lands in the main text.
    ASSERT_EQ(PlaceCursorAtPoint(document, view, x, y, 0, flags, nullptr), 1);
    EXPECT_EQ(view->currentFlow, document->mainFlow);
    EXPECT_EQ(IsObjectAtPoint(view, x, y, 0), 0);
    ASSERT_EQ(PlaceCursorAtPoint(document, view, x, y, 1, flags, nullptr), 1);
    EXPECT_EQ(view->currentFlow, frame->flow);
    EXPECT_EQ(IsObjectAtPoint(view, x, y, 1), 1);
    // Locked page objects take no cursor.
    document->options |= kDocPageObjectsLocked;
    ASSERT_EQ(PlaceCursorAtPoint(document, view, x, y, 1, flags, nullptr), 1);
    // The call still returns 1, because the press falls through to the main text instead of
    // failing.
    EXPECT_EQ(view->currentFlow, document->mainFlow);
    document->options &= ~kDocPageObjectsLocked;
}
