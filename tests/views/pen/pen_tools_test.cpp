// The view's tools and the pen in a document frame: switching tools and
// form mode, drawing shapes with the insert tools, the keys of the object
// tool, context menus by what lies under the pen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "controls/combobox/combo_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/message_boxes.h"
#include "dialogs/tabbed_dialogs.h"
#include "document/formats/borders.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "editing/formatting/para_apply.h"
#include "editing/formatting/selection_apply.h"
#include "editing/text/text_positions.h"
#include "editing/undo/undo_commands.h"
#include "layout/painter/view_painter.h"
#include "objects/interface/pen_tools/drawing_tools.h"
#include "objects/interface/pen_tools/picture_tool.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/interface/selection/object_selection.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/form_field_object.h"
#include "objects/model/shape_objects.h"
#include "pictures/picture_ref.h"
#include "platform/drawing/drawing_context.h"
#include "resources/resource_ids.h"
#include "tests/support/dialog_host.h"
#include "tests/support/dialog_ruler_frame.h"
#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"
#include "views/commands/context_menus.h"
#include "views/commands/object_format_commands.h"
#include "views/cursor/cursor_state.h"
#include "views/cursor/selection.h"
#include "views/input/object_tool_keys.h"
#include "views/input/pen_hits.h"
#include "views/input/pen_pointer.h"
#include "views/input/view_tools.h"
#include "views/rulers/horizontal_ruler.h"
#include "views/window/view_context.h"
#include "views/window/zoom.h"
#include "wince/api/testing.h"
#include "wince/api/time.h"
#include "wince/api/user.h"

namespace {

// The key word given to ObjectToolKey holds the virtual key in its low byte and the modifiers
// above it. Shift is 0x100, so Shift with key 107 is 0x16B; Alt is 0x400 in the F10 case further
// down.
constexpr uint16_t kShiftKey = 0x100;
constexpr int kShadingPercentField = 13;  // the shading page's percentage

// Each test works in page coordinates, has WindowPoint turn them into pen points, sends these
// through the test input queue, and then reads the state of the document and the view directly.
class PenTools : public DialogRulerFrame {
protected:
    void SetUp() override {
        RulerFrame::SetUp();
        view->active = 1;
    }

    // The window point (screen = window here) of a page point on the first page.
    POINT WindowPoint(int32_t x, int32_t y) {
        // The context is borrowed only for the conversion and must be given back before returning.
        // Page index 0 fixes the transform to the first page, so points meant for another page
        // would come out wrong.
        DrawingContext* context = AcquireViewDC(view);
        SetFrameTransform(document->mainFlow, view, 0, context);
        POINT p = {x, y};
        TransformPoints(context, &p, 1);
        ReleaseViewDC(view);
        ClientToScreen(viewWindow, &p);
        return p;
    }
    // Both points are in screen coordinates. The clock first moves on a second to set this press
    // apart from an earlier one. Each event is drained before the next is sent, so the press, a
    // move to the midpoint, the move to the end and the release are handled one by one.
    void Drag(POINT from, POINT to) {
        QwkTestAdvanceTime(1000);
        QwkTestPenDown(from.x, from.y);
        Drain();
        QwkTestPenMove((from.x + to.x) / 2, (from.y + to.y) / 2);
        Drain();
        QwkTestPenMove(to.x, to.y);
        Drain();
        QwkTestPenUp(to.x, to.y);
        Drain();
    }
    // The tests take the end of the object list for the object just drawn. On an empty list the
    // result is null, which is why callers assert on it before they use it.
    DocObject* LastObject() {
        return document->objectCount ? document->objectList[document->objectCount - 1] : nullptr;
    }
    int32_t RulerObjectMode() { return RulerOfWindow(ruler)->objectMode; }
};

TEST_F(PenTools, SwitchingToolsKeepsTextSelectionsAndTurnsTheRulers) {
    // The comma makes the Drain part of the loop body, so each Shift+Right has taken effect before
    // the next one is sent.
    for (int i = 0; i < 3; ++i) QwkTestKey(VK_RIGHT, QWK_MOD_SHIFT), Drain();
    ASSERT_EQ(view->selectionKind, kSelectionText);
    SetViewTool(view, kToolRows, 0);  // text tool to text tool: the selection stays shown
    EXPECT_EQ(view->selectionShown, 1);
    EXPECT_EQ(view->textTool, 1);
    EXPECT_EQ(RunToolCommand(view, kToolCommandObjects), 1);
    EXPECT_EQ(view->tool, kToolObjects);
    // The tool left behind is remembered as it was, here the row tool and not the plain text tool.
    EXPECT_EQ(view->previousTool, kToolRows);
    EXPECT_EQ(view->textTool, 0);
    EXPECT_EQ(RulerObjectMode(), 1);
    EXPECT_EQ(RunToolCommand(view, kToolCommandToggle), 1);
    // The toggle leads to the plain text tool even though previousTool held kToolRows a moment
    // ago: it does not simply go back to the tool used before.
    EXPECT_EQ(view->tool, kToolText);
    EXPECT_EQ(RulerObjectMode(), 0);
}

TEST_F(PenTools, AnObjectToolOutsideThePageLayoutViewAsksToSwitch) {
    // Esc answers No, Enter Yes.
    struct Case {
        BYTE key;
        int32_t tool, kind;
    } const cases[] = {{VK_ESCAPE, kToolText, kDocumentContinuous}, {VK_RETURN, kToolTextFrame, kDocumentPageLayout}};
    for (const Case& c : cases) {
        // Every round starts again from the continuous view and the text tool, so neither answer
        // depends on what the round before left behind.
        SetViewMode(view, kDocumentContinuous);
        SetViewTool(view, kToolText, 0);
        const int shown = LastMessageBox()->count;
        // SetViewTool does not come back until the question is answered, so the key has to come
        // from the first callback, which runs while the box is up.
        WhileDialogRuns([&](HWND) { QwkTestKey(c.key, 0); }, [&] { SetViewTool(view, kToolTextFrame, 0); });
        EXPECT_EQ(LastMessageBox()->count, shown + 1);
        // After No both the tool and the kind of the document stay as they were; after Yes the
        // view has changed and the tool that was asked for is active, without a second call.
        EXPECT_EQ(view->tool, c.tool);
        EXPECT_EQ(document->kind, c.kind);
    }
    // The zoom tool needs no switch.
    SetViewMode(view, kDocumentContinuous);
    SetViewTool(view, kToolText, 0);
    const int shown = LastMessageBox()->count;
    SetViewTool(view, kToolZoomRectangle, 0);
    EXPECT_EQ(LastMessageBox()->count, shown);
    EXPECT_EQ(view->tool, kToolZoomRectangle);
}

TEST_F(PenTools, LeavingFormModeNeedsItsPasswordWhenOneIsSet) {
    document->options |= kDocFormMode;
    // The password is compared as typed: "form" differs from it only in its first letter and must
    // be refused.
    std::strcpy(document->fileSettings.protectionPassword, "Form");
    const int shown = LastMessageBox()->count;
    // The -1 is a value the command is not expected to return, so a result left unset cannot pass
    // for a refusal (0) or a success (1).
    int result = -1;
    WhileDialogRuns([](HWND) { QwkTestText(u"form"), QwkTestKey(VK_RETURN, 0); },
                    [&] { result = RunToolCommand(view, kToolCommandFormMode); });
    EXPECT_EQ(result, 0);  // letter case counts
    EXPECT_TRUE(document->options & kDocFormMode);
    EXPECT_EQ(LastMessageBox()->count, shown + 1);
    EXPECT_EQ(std::string(LastMessageBox()->caption), "Form mode");
    WhileDialogRuns([](HWND) { QwkTestKey(VK_ESCAPE, 0); },
                    [&] { result = RunToolCommand(view, kToolCommandFormMode); });
    // Cancelling counts as a refusal, with the same result as a wrong password, but it brings up
    // no message; the count at the end of the test shows that.
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(document->options & kDocFormMode);
    WhileDialogRuns([](HWND) { QwkTestText(u"Form"), QwkTestKey(VK_RETURN, 0); },
                    [&] { result = RunToolCommand(view, kToolCommandFormMode); });
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(document->options & kDocFormMode);
    // Switching it on, and off again without a password, asks nothing.
    document->fileSettings.protectionPassword[0] = 0;
    EXPECT_EQ(RunToolCommand(view, kToolCommandFormMode), 1);
    EXPECT_TRUE(document->options & kDocFormMode);
    EXPECT_EQ(RunToolCommand(view, kToolCommandFormMode), 1);
    EXPECT_FALSE(document->options & kDocFormMode);
    // The count is still one above the start, so the wrong password gave the only message. Esc,
    // the right password and the two switches without a password added none.
    EXPECT_EQ(LastMessageBox()->count, shown + 1);
}

TEST_F(PenTools, InsertToolsDrawTheSameShapeWhicheverWayTheyAreDragged) {
    struct Case {
        int32_t tool;
        int reverse;
        uint8_t kind;
    } const cases[] = {
        {kToolRectangle, 0, kObjectRectangle}, {kToolRectangle, 1, kObjectRectangle}, {kToolEllipse, 1, kObjectEllipse},
        {kToolLine, 0, kObjectLine},           {kToolLine, 1, kObjectLine},
    };
    const PageRecord& page = document->mainFlow->pageRecords[0];
    // Page units are 1200 to the inch, in keeping with the picture test, where 40 pixels at 96 an
    // inch make 500. The shape is thus two inches wide and one and a half high, an inch in from
    // the page's corner.
    const int32_t left = page.rect[0] + 1200, top = page.rect[1] + 1200;
    const int32_t right = left + 2400, bottom = top + 1800;
    for (const Case& c : cases) {
        // The tool has to be chosen anew in each round, because drawing a shape returns the view
        // to the text tool.
        SetViewTool(view, c.tool, 0);
        const POINT a = WindowPoint(left, top), b = WindowPoint(right, bottom);
        if (c.reverse)
            Drag(b, a);
        else
            Drag(a, b);
        DocObject* made = LastObject();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->kind, c.kind);
        EXPECT_EQ(view->tool, kToolText);  // the tool falls back after one shape
        EXPECT_EQ(made->page, 0);
        const int32_t slack = 60;  // a pixel at this zoom
        // Lines and boxes need different checks. For a box both drag directions must give the same
        // rectangle, while for a line the reversed drag must also exchange its endpoints.
        if (c.kind == kObjectLine) {
            // A line keeps its direction: it starts where the pen went down.
            int32_t points[4];
            LineObjectEndpoints(static_cast<LineObject*>(made), points);
            EXPECT_NEAR(points[0], c.reverse ? right : left, slack);
            EXPECT_NEAR(points[1], c.reverse ? bottom : top, slack);
            EXPECT_NEAR(points[2], c.reverse ? left : right, slack);
            EXPECT_NEAR(points[3], c.reverse ? top : bottom, slack);
            // The direction is kept in the endpoints and not as a negative size, so the width
            // stays positive even when the line was drawn from right to left.
            EXPECT_GT(made->width, 0) << "the box stays normalised";
        } else {
            // The band is the shape itself; its margins lie around it.
            const int16_t* m = ObjectMargins(made);
            ASSERT_NE(m, nullptr);
            EXPECT_NEAR(made->x + m[0], left, slack);
            EXPECT_NEAR(made->y + m[1], top, slack);
            EXPECT_NEAR(made->width - m[0] - m[2], right - left, slack);
            EXPECT_NEAR(made->height - m[1] - m[3], bottom - top, slack);
        }
    }
    Shot("pen_shapes");
}

TEST_F(PenTools, TheObjectToolSelectsAndMovesObjects) {
    const PageRecord& page = document->mainFlow->pageRecords[0];
    const int32_t left = page.rect[0] + 1200, top = page.rect[1] + 1200;
    SetViewTool(view, kToolRectangle, 0);
    Drag(WindowPoint(left, top), WindowPoint(left + 2400, top + 1200));
    DocObject* shape = LastObject();
    ASSERT_NE(shape, nullptr);
    // The position is read back from the object rather than taken from left and top, since the
    // object's box begins outside the drawn band by its margins.
    const int32_t x = shape->x, y = shape->y;
    SetViewTool(view, kToolObjects, 0);
    // A tap beside it deselects; a drag of it moves it.
    QwkTestAdvanceTime(1000);
    // The rectangle ends at left + 2400 and top + 1200, so this point lies 600 units to its right
    // and 1200 below it.
    const POINT off = WindowPoint(left + 3000, top + 2400);
    QwkTestTap(off.x, off.y);
    Drain();
    EXPECT_FALSE(shape->selected & 1);
    // The drag starts 600 units inside the shape in both directions, well away from its edges, and
    // ends 1200 further right and 600 further down. It starts on a deselected shape, so the same
    // press has to select it and pick it up.
    Drag(WindowPoint(left + 600, top + 600), WindowPoint(left + 1800, top + 1200));
    EXPECT_TRUE(shape->selected & 1);
    EXPECT_NEAR(shape->x - x, 1200, 60);
    EXPECT_NEAR(shape->y - y, 600, 60);
    // The move is one undo step, back and forth.
    const int32_t movedX = shape->x, movedY = shape->y;
    // The argument 1 undoes and 0 redoes. The same pointer is read after both steps: undoing a
    // move puts the old position back into the object itself. The positions must match exactly
    // here, without the slack allowed for the pen.
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    EXPECT_EQ(shape->x, x);
    EXPECT_EQ(shape->y, y);
    ASSERT_EQ(UndoRedoCommand(view, 0), 1);
    EXPECT_EQ(shape->x, movedX);
    EXPECT_EQ(shape->y, movedY);
    EXPECT_EQ(ObjectContextMenuNumber(view, shape), 2640);
    // Esc with the object tool, with nothing held, changes nothing; Esc with
    // the text tool does nothing either.
    EXPECT_EQ(ObjectToolKey(view, VK_ESCAPE), 0);
    EXPECT_EQ(view->tool, kToolObjects);
}

TEST_F(PenTools, EscEndsARubberBandWithoutAnObjectAndDeleteRemovesSelectedObjects) {
    const PageRecord& page = document->mainFlow->pageRecords[0];
    const POINT a = WindowPoint(page.rect[0] + 1200, page.rect[1] + 1200);
    const POINT b = WindowPoint(page.rect[0] + 3600, page.rect[1] + 2400);
    const int before = document->objectCount;
    SetViewTool(view, kToolRectangle, 0);
    QwkTestAdvanceTime(1000);
    QwkTestPenDown(a.x, a.y);
    Drain();
    QwkTestPenMove(b.x, b.y);
    Drain();
    // The pen is still down at this point. Without this check the test could pass although no band
    // had ever been started.
    ASSERT_NE(ThePointerState().dragState, kDragNone);
    // The result is 0 although the key ended the band, so the effect has to be read from the drag
    // state and the tool.
    EXPECT_EQ(ObjectToolKey(view, VK_ESCAPE), 0);
    EXPECT_EQ(ThePointerState().dragState, kDragNone);
    EXPECT_EQ(view->tool, kToolText);
    // The pen is still lifted after Esc, as a user would do. This late release must not finish the
    // cancelled rectangle, which the unchanged object count confirms.
    QwkTestPenUp(b.x, b.y);
    Drain();
    EXPECT_EQ(document->objectCount, before);
    // A shape drawn, then deleted with the object tool's Delete key; not in form mode.
    SetViewTool(view, kToolRectangle, 0);
    Drag(a, b);
    ASSERT_EQ(document->objectCount, before + 1);
    // Nothing is selected explicitly here: the shape just drawn is what Delete acts on, even after
    // the change of tool.
    SetViewTool(view, kToolObjects, 0);
    document->options |= kDocFormMode;
    // The flag is set only around this one key. The same key with the same object then deletes it,
    // so form mode alone accounts for the refusal.
    EXPECT_EQ(ObjectToolKey(view, VK_DELETE), 0);
    EXPECT_EQ(document->objectCount, before + 1);
    document->options &= ~kDocFormMode;
    ObjectToolKey(view, VK_DELETE);
    EXPECT_EQ(document->objectCount, before);
    // Alt+F10 goes back to the text tool.
    ObjectToolKey(view, VK_F10 | 0x400);
    EXPECT_EQ(view->tool, kToolText);
}

TEST_F(PenTools, ObjectToolKeysToggleCheckBoxes) {
    const PageRecord& page = document->mainFlow->pageRecords[0];
    SetViewTool(view, kToolCheckBoxField, 0);
    const POINT at = WindowPoint(page.rect[0] + 1200, page.rect[1] + 1200);
    // The new check box's sheet is confirmed as it opens.
    WhileDialogRuns([](HWND) { QwkTestKey(VK_RETURN, 0); },
                    [&] {
                        // The tap belongs inside the second callback because the property sheet
                        // opens while the tap is being handled. Outside it, nothing would be there
                        // to confirm the sheet.
                        QwkTestAdvanceTime(1000);
                        QwkTestTap(at.x, at.y);
                        Drain();
                    });
    ASSERT_NE(LastObject(), nullptr);
    auto* box = static_cast<FormFieldObject*>(LastObject());
    ASSERT_EQ(box->kind, kObjectCheckBox);
    // The keys below act on the view's current object, and placing the field has to make it that
    // one.
    ASSERT_EQ(view->currentObject, box);
    // Space inverts the value. Without Shift, 107 gives 1 and 109 gives 0 whatever the value was;
    // with Shift, the listed cases of both keys invert it as well.
    struct Case {
        uint16_t key;
        int32_t before, after;
    } const cases[] = {
        {VK_SPACE, 0, 1},        {VK_SPACE, 1, 0}, {107, 0, 1}, {107, 1, 1}, {109, 1, 0}, {109, 0, 0},
        {107 | kShiftKey, 1, 0},  // with Shift + toggles
        {109 | kShiftKey, 0, 1},
    };
    for (const Case& c : cases) {
        // The value is written directly, so each row starts from its own state and the order of
        // the rows does not matter.
        box->value = c.before;
        // The key counts as handled even where it changes nothing, as with 107 on a box that is
        // already at 1.
        EXPECT_EQ(ObjectToolKey(view, c.key), 1);
        EXPECT_EQ(box->value, c.after) << c.key;
    }
    SelectViewObject(view, nullptr, 0);
    EXPECT_EQ(ObjectToolKey(view, VK_SPACE), 0);  // no current object: nothing
}

TEST_F(PenTools, ShadingOfSelectedObjectsSetsWhatTheUserChangedAndUndoes) {
    const PageRecord& page = document->mainFlow->pageRecords[0];
    const int32_t left = page.rect[0] + 1200, top = page.rect[1] + 1200;
    ShapeObject* shapes[2];
    for (int i = 0; i < 2; ++i) {
        SetViewTool(view, kToolRectangle, 0);
        // The second rectangle starts 3000 units further right while each is 2400 wide, so a gap
        // of 600 keeps them apart.
        Drag(WindowPoint(left + i * 3000, top), WindowPoint(left + i * 3000 + 2400, top + 1200));
        shapes[i] = static_cast<ShapeObject*>(LastObject());
        ASSERT_EQ(shapes[i]->kind, kObjectRectangle);
        shapes[i]->fill.pattern = 1;
        // This gives 20 percent for the first shape and 60 for the second. They must differ, or
        // the sheet would open with a common value instead of an empty field.
        shapes[i]->fill.percent = static_cast<uint8_t>(20 + 40 * i);
    }
    SetViewTool(view, kToolObjects, 0);
    SelectViewObject(view, shapes[0], 0);
    // The last argument 1 adds to the selection, where the 0 in the call before started a new one.
    SelectViewObject(view, shapes[1], 1);
    view->selectedObjectCount = 2;
    // The tints differ: the field starts empty, and only what is typed there changes.
    int result = -1;
    WhileDialogRuns(
        [](HWND sheet) {
            // The field belongs to the page shown inside the tabbed sheet and not to the sheet's
            // own window, so the page window has to be fetched first.
            FocusItem(GetCurrentPageWindow(sheet), kShadingPercentField);
            QwkTestText(u"40");
            QwkTestKey(VK_RETURN, 0);
        },
        [&] { result = ShadingCommand(document, view, view->currentFlow); });
    EXPECT_EQ(result, 1);
    for (ShapeObject* shape : shapes) {
        // The pattern was not touched in the sheet and must survive; only the typed percentage
        // reaches both shapes.
        EXPECT_EQ(shape->fill.pattern, 1);
        EXPECT_EQ(shape->fill.percent, 40);
    }
    // Undo exchanges the objects with their copies: look them up again.
    UndoRedoCommand(view, 1);
    std::vector<int> tints;
    for (int i = 0; i < document->objectCount; ++i)
        if (document->objectList[i]->kind == kObjectRectangle)
            tints.push_back(static_cast<ShapeObject*>(document->objectList[i])->fill.percent);
    // Both shapes get back their own tints in one step, and they keep their order in the object
    // list.
    EXPECT_EQ(tints, (std::vector<int>{20, 60}));
    // Without selected objects the default fill of new objects is edited.
    SelectViewObject(view, nullptr, 0);
    view->selectedObjectCount = 0;
    WhileDialogRuns([](HWND) { QwkTestKey(VK_ESCAPE, 0); }, [&] { result = SelectedObjectsShading(view); });
    // Esc leaves the sheet without a change, which is reported as 0.
    EXPECT_EQ(result, 0);
}

TEST_F(PenTools, ShadingWithTheTextToolFillsTheSelectedParagraphs) {
    // The selection grows by three lines from the cursor, each step drained before the next.
    for (int i = 0; i < 3; ++i) QwkTestKey(VK_DOWN, QWK_MOD_SHIFT), Drain();
    // The paragraphs start with a 20 % tint.
    BorderSet tinted;
    InitBorderSetChange(&tinted);
    tinted.shading.pattern = 1;
    tinted.shading.percent = 20;
    ParaFormat change;
    InitParaFormatChange(&change);
    // The parts start out zeroed, so the border change assigned below is the only part handed
    // over; the paragraph format change stays as it was initialised.
    ParagraphChangeParts parts{};
    parts.borderChange = &tinted;
    ASSERT_EQ(ApplyParaFormatToSelection(view, &change, &parts), 1);
    int result = -1;
    WhileDialogRuns(
        [](HWND sheet) {
            FocusItem(GetCurrentPageWindow(sheet), kShadingPercentField);
            QwkTestText(u"30");
            QwkTestKey(VK_RETURN, 0);
        },
        [&] { result = ShadingCommand(document, view, view->currentFlow); });
    EXPECT_EQ(result, 1);
    const Paragraph* first = document->mainFlow->firstParagraph;
    const ParaFormat& format = document->paraFormats.records[first->paraFormat];
    // A paragraph holds an index into the paragraph formats, and that record holds an index into
    // the border sets. A negative borders index stands for no record, so it must be ruled out
    // before it is used below.
    ASSERT_GE(format.borders, 0);
    EXPECT_EQ(document->borderSets.records[format.borders].shading.percent, 30);
    // This is the fifth paragraph. Three line steps down from the first reach the fourth at most,
    // so it lies outside the selection and must not share the shaded border set.
    const Paragraph* later = first->next->next->next->next;
    EXPECT_NE(document->paraFormats.records[later->paraFormat].borders, format.borders);
}

TEST_F(PenTools, ContextMenusFollowWhatLiesUnderThePen) {
    EXPECT_EQ(ObjectContextMenuNumber(view, nullptr), kContextMenuNoObject);
    // The -1 shows that the call really writes the mark: it has to become 0.
    int mark = -1;
    EXPECT_EQ(TextContextMenuNumber(view, 0, 0, &mark), kContextMenuText);
    EXPECT_EQ(mark, 0);
    TextPosition at{};
    at.paragraph = document->mainFlow->firstParagraph->next;
    at.offset = 20;
    ResolvePositionLine(&at);
    // The coordinates are worked out on a copy of the cursor. The view's own cursor stays where it
    // was, so finding it at the new place later proves that the pen moved it.
    CursorState probe = view->cursor;
    probe.position = at;
    ComputeCursorCoordinates(view->currentFlow, view, &probe);
    // Half the line height below the line's top puts the pen in the middle of the line, so
    // rounding to pixels cannot move it into a neighbouring line.
    const POINT p = WindowPoint(probe.x, probe.lineTop + probe.lineHeight / 2);
    QwkTestAdvanceTime(1000);
    QwkTestPenHold(p.x, p.y);
    Drain();
    EXPECT_EQ(view->cursor.position.paragraph, at.paragraph);
    // One character of tolerance, because the point is rounded to whole pixels and may fall on
    // either side of the character's edge.
    EXPECT_NEAR(view->cursor.position.offset, 20, 1);
    EXPECT_EQ(view->selectionKind, kSelectionCaret);
    // A second one within the double-tap time and two pixels switches to the
    // object tool; a third one opens the menu again and switches nothing, as
    // does one three pixels away or one after the double-tap time.
    ThePointerState().doubleTapTime = 5000;  // the run's own speed never matters
    QwkTestPenHold(p.x + 2, p.y - 1);
    Drain();
    EXPECT_EQ(view->tool, kToolObjects);
    QwkTestPenHold(p.x + 2, p.y - 1);
    Drain();
    // The hold before was at p.x + 2, so this one is three pixels away from it, just over the
    // limit of two.
    QwkTestPenHold(p.x + 5, p.y - 1);
    Drain();
    // Moving the remembered tick back by the full double-tap time makes the previous hold look old
    // enough, without a real wait. The place stays the same, so only time tells the next hold
    // apart.
    ThePointerState().lastContextTick -= 5000;
    QwkTestPenHold(p.x + 5, p.y - 1);
    Drain();
    EXPECT_EQ(view->tool, kToolObjects);
    ThePointerState().doubleTapTime = 0;
}

// A 24-bit bitmap file of width x height pixels, all black.
std::string BitmapFile(int width, int height) {
    // Rows in a bitmap file are padded to a multiple of four bytes: 40 pixels take 120 bytes and
    // need no padding, while 41 would take 123 and be padded to 124.
    const int row = (width * 3 + 3) & ~3;
    // The two headers take 14 and 40 bytes, so the pixels start at 54. Everything begins as zero,
    // which already makes the pixels black and leaves the fields not set below at 0.
    std::string bytes(54 + row * height, '\0');
    // Numbers are stored with the lowest byte first, as the format demands, whatever the byte
    // order of the machine: 54 in four bytes becomes 36 00 00 00 in hexadecimal.
    auto put = [&](size_t at, uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, static_cast<uint32_t>(bytes.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<uint32_t>(width), 4);
    put(22, static_cast<uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    return bytes;
}

TEST_F(PenTools, ThePictureToolFitsTheChosenPictureIntoItsRectangle) {
    HostFolder folder;
    folder.write("wide.bmp", BitmapFile(40, 20));
    folder.write("note.txt", "not a picture");
    std::snprintf(document->path, sizeof document->path, "%s", folder.text("letter.qwk").c_str());
    const PageRecord& page = document->mainFlow->pageRecords[0];
    const int32_t left = page.rect[0] + 1200, top = page.rect[1] + 1200;
    // The drag width serves as the height too, so the dragged area is a square. A picture of 40 by
    // 20 pixels fills its width of 2400 and, at two to one, only 1200 of its height. For the
    // click, 40 pixels times 1200 / 96 give 500, and 20 give 250.
    struct Case {
        const char* file;
        int32_t dragWidth;      // 0: a click
        int32_t width, height;  // 0: no picture
    } const cases[] = {
        {"wide.bmp", 2400, 2400, 1200},  // proportions kept inside the dragged square
        {"wide.bmp", 0, 500, 250},       // a click: the picture's own size at 96 pixels an inch
        {"note.txt", 2400, 0, 0},        // not a picture: a message, the dialog stays, nothing made
    };
    for (const Case& c : cases) {
        const int before = document->objectCount;
        const int shown = LastMessageBox()->count;
        SetViewTool(view, kToolPicture, 0);
        const POINT from = WindowPoint(left, top), to = WindowPoint(left + c.dragWidth, top + c.dragWidth);
        QwkTestAdvanceTime(1000);
        QwkTestPenDown(from.x, from.y);
        Drain();
        QwkTestPenMove(to.x, to.y);
        Drain();
        // The file dialog opens when the pen comes up; the keys for it wait
        // before the release, which goes to the view window at once.
        const std::string name = folder.text(c.file);
        // Each byte becomes one UTF-16 unit, which is right only for paths in plain ASCII.
        const std::u16string wide(name.begin(), name.end());
        QwkTestText(reinterpret_cast<LPCWSTR>(wide.c_str()));
        QwkTestKey(VK_RETURN, 0);
        // A file that cannot be used needs two more keys, queued in the order in which the windows
        // close: first the message, then the file dialog that is still open beneath it.
        if (!c.width) {
            QwkTestKey(VK_RETURN, 0);  // the message
            QwkTestKey(VK_ESCAPE, 0);  // the dialog
        }
        POINT up = to;
        // A mouse message carries client coordinates, while WindowPoint returns screen
        // coordinates.
        ScreenToClient(viewWindow, &up);
        // SendMessageW returns only when the window has handled the release, so the whole file
        // dialog runs inside this call and takes the keys queued above. Queuing the release like
        // the other pen events would put it behind those keys.
        SendMessageW(viewWindow, WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
        Drain();
        if (!c.width) {
            EXPECT_EQ(document->objectCount, before);
            EXPECT_EQ(LastMessageBox()->count, shown + 1);
            continue;
        }
        ASSERT_EQ(document->objectCount, before + 1);
        auto* picture = static_cast<PictureObject*>(LastObject());
        ASSERT_EQ(picture->kind, kObjectPicture);
        // One pixel at 96 to the inch is 12.5 page units, so 13 allows an error of about one
        // pixel.
        EXPECT_NEAR(picture->width, c.width, 13);
        EXPECT_NEAR(picture->height, c.height, 13);
        EXPECT_EQ(view->currentObject, picture);
    }
    document->path[0] = 0;
}

}  // namespace
