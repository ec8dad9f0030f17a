// Horizontal rules: inserted at the cursor with the default line, laid out
// across their line, and edited in their dialog with one undo step.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/memory/allocator.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_tables.h"
#include "dialogs/field_writing.h"
#include "document/formats/borders.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "layout/formatter/format_queue.h"
#include "objects/dialogs/object_dialog.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/interface/pen_tools/drawing_tools.h"
#include "objects/interface/pen_tools/picture_tool.h"
#include "objects/interface/rule_objects.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/model/shape_objects.h"
#include "resources/resource_ids.h"
#include "tests/support/dialog_frame_fixture.h"
#include "tests/support/dialog_host.h"
#include "tests/support/program_resources.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// Follows a rule from its creation through insertion and layout to its dialog, with undo and redo.
// The tests reach an inserted rule through the anchor code at the start of the first paragraph,
// and fetch it again after a dialog or an undo, since an older pointer may no longer be the rule
// in the text. Layout is queued, so the fixture drains the queue before positions are read. The
// dialog is worked from a callback while it is open, by messages to its controls and by keys.
constexpr int kThicknessId = 10, kAbsoluteId = 13, kPercentId = 23, kShadowId = 16, kShadedId = 19;
// The two ways to give the width. Which one is checked as the dialog opens follows the rule's
// percent flag.
constexpr int kPercentModeId = 20, kAbsoluteModeId = 21;

class HorizontalRules : public DialogFrameTest {
protected:
    void SetUp() override {
        DocumentFrameTest::SetUp();
        // The default line is reached through a pointer and outlives the test, so it is kept here
        // and put back in TearDown; otherwise width 17 and colour 5 would reach later tests.
        savedLine = *DefaultObjectLine();
        DefaultObjectLine()->width = 17;
        DefaultObjectLine()->colour = 5;
        // The caret stands in the laid-out text, as after opening.
        InvalidateFlowLayout(document->mainFlow, nullptr, 0);
        // The invalidated text has no usable lines until the queue has run, and the first test
        // reads the cursor's line record.
        Drain();
    }
    void TearDown() override {
        *DefaultObjectLine() = savedLine;
        DocumentFrameTest::TearDown();
    }
    // The rule anchored at the start of the first paragraph, or NULL.
    RuleObject* AnchoredRule() {
        const Paragraph* first = document->mainFlow->firstParagraph;
        // The length is tested before the first byte, so a paragraph too short for an anchor gives
        // NULL. The cast keeps the comparison the same whether char is signed or not.
        if (first->length < kAnchorCodeLength || static_cast<uint8_t>(first->text[0]) != kCodeAnchor) return nullptr;
        DocObject* object = ReadObjectAnchor(document, first->text, first->length);
        // An anchor can belong to another kind of object, so the kind is checked before the cast.
        return object && object->kind == kObjectRule ? static_cast<RuleObject*>(object) : nullptr;
    }
    // Returns what the anchor in the text leads to, so a rule that never reached the text comes
    // back as NULL and the caller's assertion stops the test.
    RuleObject* InsertLaidOut() {
        EXPECT_EQ(InsertRuleCommand(view, nullptr), 1);
        Drain();
        return AnchoredRule();
    }
    static std::string Text(HWND dialog, int id) {
        char text[80] = "";
        SendItemMessage(dialog, id, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return text;
    }
    static void Click(HWND dialog, int id) {
        // Imitates a control's notice to its dialog: the id in the low word, notification 2 in the
        // high word and the control's window as the last parameter. It sets no check mark, so a
        // caller does that first.
        SendMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(id) | (2u << 16),
                     reinterpret_cast<LPARAM>(GetItemWindow(dialog, id)));
    }
    static LRESULT Checked(HWND dialog, int id) { return SendItemMessage(dialog, id, BTM_GETCHECK, 0, 0); }
    // What the width field shows for a length.
    static std::string LengthText(int16_t value) {
        int32_t count = 0;
        // The expected text comes from the dialog's own field table, so it follows whatever unit
        // and rounding that table uses. Entry 1 is the width field.
        FieldRecord* table = LoadFieldTable(nullptr, kDialogHorizontalRule, &count);
        if (!table) return "";
        table[1].value = value;
        char text[64] = "";
        FormatFieldValue(&table[1], text);
        // The table belongs to the caller and is freed once the text has been copied out of it.
        MemFree(table);
        return text;
    }
    void RunDialog(RuleObject* rule, const std::function<void(HWND)>& inside) {
        WhileDialogRuns(inside, [&] { ObjectDialog(document, view, rule); });
        Drain();
    }
    Border savedLine{};
};

TEST_F(HorizontalRules, ANewRuleTakesTheDefaultLineAndTheCursorsLine) {
    const TextPosition& at = view->cursor.position;
    // The cursor's line index must lie within the laid-out lines before it is used to pick the
    // record.
    ASSERT_LT(at.lineIndex, at.paragraph->lineCount);
    const LineRecord& line = at.paragraph->lines[at.lineIndex];
    RuleObject* rule = NewRuleObject(document, view);
    ASSERT_NE(rule, nullptr);
    // The outer box holds the line and a margin of the line width around it.
    EXPECT_EQ(rule->x, line.segmentLeft - 17);
    EXPECT_EQ(rule->width, line.segmentRight - line.segmentLeft + 34);
    // Three times the line width of 17: a margin above, the line itself and a margin below.
    EXPECT_EQ(rule->height, 51);
    EXPECT_EQ(rule->page, -1);
    EXPECT_EQ(rule->thickness, 17);
    EXPECT_EQ(rule->colours[0], 5);
    EXPECT_EQ(rule->colours[1], kRuleShadowColour);
    EXPECT_EQ(rule->ruleFlags, kRuleShaded | kRuleWidthPercent);
    EXPECT_EQ(rule->ruleWidth, 100);
    EXPECT_EQ(rule->alignment, kRuleCentred);
    // This rule is built but not inserted, so the test disposes of it itself.
    EXPECT_EQ(DestroyObject(document, rule), 1);
}

TEST_F(HorizontalRules, AnInsertedRuleSpansItsLineAndIsOneUndoStep) {
    const uint16_t length = document->mainFlow->firstParagraph->length;
    const int objects = document->objectCount;
    RuleObject* rule = InsertLaidOut();
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(document->objectCount, objects + 1);
    EXPECT_TRUE(rule->flags & kObjectInline);
    EXPECT_EQ(rule->flags & kObjectWrapMask, 0u);
    EXPECT_EQ(LastUndoEntry(document)->type, kUndoTypeInlineObject);

    // Its line holds nothing else: the text after it begins a line of its own.
    const Paragraph* first = document->mainFlow->firstParagraph;
    // The line after the rule's is read below, so there must be at least two.
    ASSERT_GE(first->lineCount, 2);
    const LineRecord& line = first->lines[rule->anchorLine];
    EXPECT_EQ(line.textOffset, 0);
    EXPECT_EQ(line.x + line.width, line.segmentRight);
    EXPECT_EQ(rule->x, line.x);
    EXPECT_EQ(rule->y, line.textTop);
    EXPECT_EQ(rule->width, line.width - 1);
    // The next line starts right behind the anchor code, which shows that the rule's line holds
    // that code alone.
    EXPECT_EQ(first->lines[rule->anchorLine + 1].textOffset, kAnchorCodeLength);

    UndoRedoCommand(view, 1);
    Drain();
    // The old length shows that undo took the anchor code out of the text as well as the object.
    EXPECT_EQ(document->mainFlow->firstParagraph->length, length);
    EXPECT_EQ(AnchoredRule(), nullptr);
    UndoRedoCommand(view, 0);
    Drain();
    EXPECT_NE(AnchoredRule(), nullptr);
}

TEST_F(HorizontalRules, TheDialogShowsTheWidthBothWays) {
    RuleObject* rule = InsertLaidOut();
    ASSERT_NE(rule, nullptr);
    // Both cases lean on this width. A percent rule shows the laid-out 3000 as its length, and a
    // rule of 1500 units shows 1500 * 100 / 3000 = 50 percent.
    rule->width = 3000;  // the box as a layout left it
    struct Case {
        uint8_t flags;
        int16_t width;
        int16_t absolute;
        const char* percent;
        int mode;
    } cases[] = {
        {kRuleShaded | kRuleWidthPercent, 50, 3000, "50", kPercentModeId},
        {kRuleShaded, 1500, 1500, "50", kAbsoluteModeId},
    };
    for (const Case& c : cases) {
        rule->ruleFlags = c.flags;
        rule->ruleWidth = c.width;
        // Set again in each round, because the layout after the previous dialog may have changed
        // the box.
        rule->width = 3000;
        RunDialog(rule, [&](HWND dialog) {
            EXPECT_EQ(Text(dialog, kAbsoluteId), LengthText(c.absolute));
            EXPECT_EQ(Text(dialog, kPercentId), c.percent);
            EXPECT_EQ(Checked(dialog, c.mode), 1);
            QwkTestKey(VK_ESCAPE, 0);
        });
        rule = AnchoredRule();
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->ruleWidth, c.width) << "cancelled";
    }
}

TEST_F(HorizontalRules, ASolidRuleOfATypedWidthIsOneUndoStep) {
    RuleObject* rule = InsertLaidOut();
    ASSERT_NE(rule, nullptr);
    // Taken before the dialog, as the rule is fetched anew afterwards; entries 1 and 3 are the
    // margins above and below.
    const int16_t margins = rule->margins[1] + rule->margins[3];
    RunDialog(rule, [&](HWND dialog) {
        EXPECT_TRUE(IsItemEnabled(dialog, kShadowId));
        // The message only sets the mark; the notice sent by Click is what makes the dialog react
        // and disable the shadow field.
        SendItemMessage(dialog, kShadedId, BTM_SETCHECK, 0, 0);
        Click(dialog, kShadedId);
        EXPECT_FALSE(IsItemEnabled(dialog, kShadowId)) << "no shadow without the shaded look";
        // Typing a width chooses the width in units.
        SendItemMessage(dialog, kAbsoluteId, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("1 in"));
        EXPECT_EQ(Checked(dialog, kAbsoluteModeId), 1);
        SendItemMessage(dialog, kThicknessId, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("0.05 in"));
        QwkTestKey(VK_RETURN, 0);
    });
    rule = AnchoredRule();
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->ruleFlags, kRuleSolid);
    // One inch is 1200 units, so the 0.05 inch typed as thickness gives 60.
    EXPECT_EQ(rule->ruleWidth, 1200);
    EXPECT_EQ(rule->thickness, 60);
    EXPECT_EQ(rule->height, 60 + margins) << "the rule is as high as its thickness and margins";
    EXPECT_EQ(LastUndoEntry(document)->type, 30);
    EXPECT_EQ(document->modified, 1);

    // A single undo must take back look, width and thickness together, though three fields were
    // changed.
    UndoRedoCommand(view, 1);
    Drain();
    rule = AnchoredRule();
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->ruleFlags, kRuleShaded | kRuleWidthPercent);
    EXPECT_EQ(rule->thickness, 17);
    UndoRedoCommand(view, 0);
    Drain();
    rule = AnchoredRule();
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->ruleFlags, kRuleSolid);
}

}  // namespace
