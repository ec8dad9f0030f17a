// A tap of the text tool on a form field: a check box toggles, a drop-down
// offers its entries; outside form mode only the box or the button counts,
// and a selected field is left to the object handling.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "layout/formatter/format_queue.h"
#include "layout/painter/view_painter.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/interface/selection/object_selection.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/form_field_object.h"
#include "objects/model/object_placement.h"
#include "platform/drawing/drawing_context.h"
#include "tests/support/dialog_host.h"
#include "tests/support/dialog_ruler_frame.h"
#include "tests/support/program_resources.h"
#include "views/cursor/selection.h"
#include "views/input/view_tools.h"
#include "views/window/view_context.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

constexpr int32_t kFieldHeight = 240;

class FormFieldClicks : public DialogRulerFrame {
protected:
    void SetUp() override {
        RulerFrame::SetUp();
        view->active = 1;
    }

    // A field anchored at the start of the first paragraph, laid out.
    FormFieldObject* AnchorField(int kind, int16_t width, const char* entries = nullptr, int32_t size = 0,
                                 int32_t count = 0) {
        auto* field = static_cast<FormFieldObject*>(DocumentAlloc(document, sizeof(FormFieldObject)));
        const int16_t rect[4] = {0, 0, width, kFieldHeight};
        InitObjectGeometry(kind, field, rect, -1, 0, nullptr);
        field->flags |= kObjectInline;
        if (entries) {
            field->entries = static_cast<char*>(DocumentAlloc(document, static_cast<uint32_t>(size)));
            std::memcpy(field->entries, entries, static_cast<size_t>(size));
            field->entriesSize = size;
            field->entryCount = count;
        }
        AddObject(document, field, kAddObjectNormal);
        Paragraph* first = document->mainFlow->firstParagraph;
        char anchor[kAnchorCodeLength];
        WriteObjectAnchor(document, 0, field, anchor);
        const std::string text = std::string(anchor, sizeof anchor) + std::string(first->text, first->length);
        EXPECT_TRUE(SetParagraphTextLength(first, static_cast<uint16_t>(text.size())));
        text.copy(first->text, text.size());
        first->flags |= kParaHasAnchors;
        field->anchorFlow = document->mainFlow;
        field->anchorParagraph = first;
        InvalidateFlowLayout(document->mainFlow, nullptr, kInvalidateNoReuse);
        Drain();
        return field;
    }
    // Taps (no double tap) at dx units from the field's left edge, half-way
    // down; the field lies on the first page.
    void TapField(const DocObject* field, int32_t dx) {
        DrawingContext* context = AcquireViewDC(view);
        SetFrameTransform(document->mainFlow, view, 0, context);
        POINT p = {field->x + dx, field->y + field->height / 2};
        TransformPoints(context, &p, 1);
        ReleaseViewDC(view);
        ClientToScreen(viewWindow, &p);
        QwkTestAdvanceTime(1000);
        QwkTestTap(p.x, p.y);
    }
};

TEST_F(FormFieldClicks, ACheckBoxTogglesOnItsBoxOrAnywhereInFormMode) {
    const char caption[] = "agreed to all of it";
    FormFieldObject* box = AnchorField(kObjectCheckBox, 960, caption, sizeof caption);
    ASSERT_EQ(box->page, 0);  // laid out in the text
    // Drawn, the field is as high as its font and as wide as its box and caption.
    const int32_t side = box->height;
    ASSERT_GT(box->width, 3 * side);
    struct Case {
        bool formMode;
        int32_t dx;  // the box is the square of the field's height at its left end
        bool toggles;
    } const cases[] = {
        {false, side / 2, true}, {false, box->width - side / 2, false}, {true, box->width - side / 2, true}};
    for (const Case& c : cases) {
        document->options = c.formMode ? document->options | kDocFormMode : document->options & ~kDocFormMode;
        box->value = 0;
        document->modified = 0;
        TapField(box, c.dx);
        Drain();
        EXPECT_EQ(box->value, c.toggles ? 1 : 0) << c.formMode << " " << c.dx;
        EXPECT_EQ(document->modified, c.toggles ? 1 : 0);
        EXPECT_EQ(view->tool, kToolText);
    }
    // A second tap on the box clears it again.
    document->options &= ~kDocFormMode;
    box->value = 0;
    TapField(box, side / 2);
    Drain();
    EXPECT_EQ(box->value, 1);
    TapField(box, side / 2);
    Drain();
    EXPECT_EQ(box->value, 0);
}

TEST_F(FormFieldClicks, ADropDownOffersItsEntriesOnItsButton) {
    const char entries[] = "red\0green\0blue";
    FormFieldObject* list = AnchorField(kObjectDropDown, 1440, entries, sizeof entries, 3);
    // Drawn, the field ends in its button, a square of its height.
    const int32_t button = list->width - list->height / 2;
    // Off the button nothing opens: the keys that would choose the first
    // entry go to the text.
    list->value = 2;
    TapField(list, list->height / 4);
    QwkTestKey(VK_DOWN, 0);
    QwkTestKey(VK_RETURN, 0);
    Drain();
    EXPECT_EQ(list->value, 2);
    // On the button the entries open as a menu: the second one is chosen.
    list->value = 0;
    document->modified = 0;
    TapField(list, button);
    QwkTestKey(VK_DOWN, 0);
    QwkTestKey(VK_DOWN, 0);
    QwkTestKey(VK_RETURN, 0);
    Drain();
    EXPECT_EQ(list->value, 1);
    EXPECT_EQ(document->modified, 1);
    // Cancelled, the choice stays.
    TapField(list, button);
    QwkTestKey(VK_ESCAPE, 0);
    Drain();
    EXPECT_EQ(list->value, 1);
}

TEST_F(FormFieldClicks, TheObjectToolSelectsAFieldInTheTextWithoutChangingIt) {
    const char caption[] = "agreed";
    FormFieldObject* box = AnchorField(kObjectCheckBox, 960, caption, sizeof caption);
    SetViewTool(view, kToolObjects, 0);
    box->value = 0;
    TapField(box, box->height / 2);
    Drain();
    EXPECT_EQ(view->currentObject, box);
    EXPECT_EQ(box->selected & 1, 1);
    EXPECT_EQ(view->selectedObjectCount, 1);
    EXPECT_EQ(box->value, 0) << "selected, not toggled";
    // Beside it nothing is selected.
    TapField(box, box->width + 2400);
    Drain();
    EXPECT_EQ(view->selectedObjectCount, 0);
}

TEST_F(FormFieldClicks, ACheckBoxOnThePageTogglesUnlessSelected) {
    const PageRecord& page = document->mainFlow->pageRecords[0];
    SetViewTool(view, kToolCheckBoxField, 0);
    DrawingContext* context = AcquireViewDC(view);
    SetFrameTransform(document->mainFlow, view, 0, context);
    POINT at = {page.rect[0] + 1200, page.rect[1] + 1200};
    TransformPoints(context, &at, 1);
    ReleaseViewDC(view);
    ClientToScreen(viewWindow, &at);
    // The new field's sheet is confirmed as it opens.
    WhileDialogRuns([](HWND) { QwkTestKey(VK_RETURN, 0); },
                    [&] {
                        QwkTestTap(at.x, at.y);
                        Drain();
                    });
    ASSERT_GT(document->objectCount, 0);
    auto* box = static_cast<FormFieldObject*>(document->objectList[document->objectCount - 1]);
    ASSERT_EQ(box->kind, kObjectCheckBox);
    ASSERT_EQ(view->tool, kToolText);
    ASSERT_EQ(box->selected & 1, 1);  // the new field is selected: a tap does not toggle it
    TapField(box, box->width / 2);
    Drain();
    EXPECT_EQ(box->value, 0);
    SelectViewObject(view, nullptr, 0);
    TapField(box, box->width / 2);
    Drain();
    EXPECT_EQ(box->value, 1);
}

}  // namespace
