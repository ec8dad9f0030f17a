/*
 * Makes horizontal rule objects, anchors them in the text at the cursor and edits them through a
 * dialog driven by a field table. A new rule takes its box from the laid-out line under the
 * cursor, joins the document's object list and only then gets its anchor, so the way it is given
 * up on failure depends on how far it came. The dialog copies the rule into the table, lets the
 * callback keep dependent fields in step while it runs, and copies the table back only on
 * confirmation. The meaning of a rule's ruleWidth hangs on its kRuleWidthPercent flag, which both
 * copying directions must respect.
 */
#include "objects/interface/rule_objects.h"

#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "document/formats/borders.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "editing/objects/text_frames.h"
#include "editing/text/typing.h"
#include "formatdialogs/formatdialogs.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/formatter_state.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/interface/object_redraw.h"
#include "objects/interface/pen_tools/drawing_tools.h"
#include "objects/interface/pen_tools/picture_tool.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/layout/object_kinds.h"
#include "objects/model/object_placement.h"
#include "objects/model/shape_objects.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// Goes together with the percent flag in kNewRuleStyle: without that flag ruleWidth would be read
// as an absolute width of 100 units.
constexpr int16_t kWholeWidthPercent = 100;
constexpr uint8_t kNewRuleStyle = kRuleShaded | kRuleWidthPercent;

// The records of the rule dialog's field table, in their order.
enum RuleField {
    kThickness,
    kAbsoluteWidth,
    kPercentWidth,
    kFirstColour,
    kSecondColour,
    kShaded,
    kWidthMode,
    kAlignment,
    kSecondColourLabel,
    kRuleFieldCount
};
// Values of the kWidthMode field, which decides on confirmation whether the percent or the
// absolute field is taken.
constexpr int16_t kWidthModePercent = 1, kWidthModeAbsolute = 2;
// Control ids as they arrive in WM_COMMAND; they are not indexes into the field table, which
// RuleField supplies.
constexpr int kShadedBoxId = 19, kAbsoluteWidthId = 13, kPercentWidthId = 23;
constexpr int kClicked = 2, kEditChanged = 3;
// The alignment buttons stand left, centred, right; the rule stores 0 left, 1 right, 2 centred.
constexpr uint8_t kAlignmentOfButton[3] = {kRuleLeft, kRuleCentred, kRuleRight};

// The colour list and its label are separate records, so both are switched to keep them looking
// alike.
void EnableSecondColour(FieldRecord* table, bool enable) {
    SetFieldEnabled(&table[kSecondColour], enable);
    SetFieldEnabled(&table[kSecondColourLabel], enable);
}

// Changing the value alone alters only the table; the flag marks the record so that its control is
// refreshed too.
void SetWidthMode(FieldRecord* table, int16_t mode) {
    table[kWidthMode].value = mode;
    table[kWidthMode].flags |= kFieldRefresh;
}

// The shaded box opens the second colour; typing a width chooses its mode.
LRESULT RuleDialogCallback(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam,
                           LPARAM lParam, LPARAM extra) {
    // Handled commands return 1 and end here; everything else goes to the default callback so that
    // ordinary field behaviour is kept.
    if (message != WM_COMMAND) return DefaultFieldCallback(table, record, dialog, message, wParam, lParam, extra);
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == kShadedBoxId && code == kClicked) {
        EnableSecondColour(table, table[kShaded].value != 0);
        return 1;
    }
    if (id == kAbsoluteWidthId && code == kEditChanged) {
        SetWidthMode(table, kWidthModeAbsolute);
        return 1;
    }
    if (id == kPercentWidthId && code == kEditChanged) {
        SetWidthMode(table, kWidthModePercent);
        return 1;
    }
    return DefaultFieldCallback(table, record, dialog, message, wParam, lParam, extra);
}

// Turns a stored alignment into a button number counted from 1: kRuleRight (1) is found at index 2
// and gives button 3. An unknown value falls back to button 2, centred.
int16_t ButtonOfAlignment(uint8_t alignment) {
    for (int16_t i = 0; i < 3; ++i)
        if (kAlignmentOfButton[i] == alignment) return static_cast<int16_t>(i + 1);
    return 2;
}

// Both width fields are filled whatever the mode, so the user can switch modes and find a matching
// figure. In percent mode the absolute field shows the laid-out width; in absolute mode the
// percentage is worked out, so a ruleWidth of 1200 in a width of 4800 shows 25.
void FillRuleFields(FieldRecord* t, const RuleObject* rule) {
    t[kFirstColour].value = static_cast<int16_t>(rule->colours[0]);
    t[kSecondColour].value = static_cast<int16_t>(rule->colours[1]);
    const bool percent = (rule->ruleFlags & kRuleWidthPercent) != 0;
    if (percent) {
        t[kAbsoluteWidth].value = static_cast<int16_t>(rule->width);
        t[kPercentWidth].value = rule->ruleWidth;
    } else {
        t[kAbsoluteWidth].value = rule->ruleWidth;
        // A rule not yet laid out has no width to be a part of.
        t[kPercentWidth].value =
            rule->width > 0 ? static_cast<int16_t>(rule->ruleWidth * 100 / rule->width) : kWholeWidthPercent;
    }
    t[kThickness].value = rule->thickness;
    const bool shaded = (rule->ruleFlags & kRuleShaded) != 0;
    t[kShaded].value = shaded ? 1 : 0;
    // Only the disabling is done here, so the table is expected to start with the second colour
    // enabled.
    if (!shaded) EnableSecondColour(t, false);
    t[kAlignment].value = ButtonOfAlignment(rule->alignment);
    t[kWidthMode].value = percent ? kWidthModePercent : kWidthModeAbsolute;
}

// The reverse of FillRuleFields, run only after confirmation. The flags are rebuilt from nothing
// rather than merged, so any bit other than the shading and percent ones is lost.
void TakeRuleFields(const FieldRecord* t, RuleObject* rule) {
    // A negative value stands for no usable choice and leaves the rule's colour as it was; the
    // second colour is treated the same way.
    if (t[kFirstColour].value >= 0) rule->colours[0] = static_cast<uint16_t>(t[kFirstColour].value);
    rule->thickness = t[kThickness].value;
    if (t[kSecondColour].value >= 0) rule->colours[1] = static_cast<uint16_t>(t[kSecondColour].value);
    // The object's height follows the new thickness plus margins 1 and 3: a thickness of 20 with
    // margins of 5 and 5 gives 30.
    rule->height = rule->thickness + rule->margins[1] + rule->margins[3];
    rule->ruleFlags = t[kShaded].value ? kRuleShaded : kRuleSolid;
    if (t[kWidthMode].value == kWidthModePercent) rule->ruleFlags |= kRuleWidthPercent;
    const int16_t button = t[kAlignment].value;
    // The range check protects the array index and keeps the old alignment when no button is
    // chosen. Button 2 reads index 1 and stores kRuleCentred.
    if (button >= 1 && button <= 3) rule->alignment = kAlignmentOfButton[button - 1];
    if (t[kWidthMode].value == kWidthModePercent) {
        rule->ruleWidth = t[kPercentWidth].value;
    } else {
        // An absolute width is also the object's own width at once; a percentage leaves width
        // alone, since it is only a share of it.
        rule->width = t[kAbsoluteWidth].value;
        rule->ruleWidth = t[kAbsoluteWidth].value;
    }
}

// The left and right x of the line that holds the cursor, in its block.
void CursorLineSpan(DocumentView* view, int32_t* left, int32_t* right) {
    // The line index is checked against the paragraph before use, because a paragraph may have no
    // lines laid out. A line with an empty span is passed over as well, and the flow's text
    // rectangle less its side insets is used instead.
    const TextPosition& at = view->cursor.position;
    if (at.paragraph && at.lineIndex < at.paragraph->lineCount && at.paragraph->lines) {
        const LineRecord& line = at.paragraph->lines[at.lineIndex];
        if (line.segmentRight > line.segmentLeft) {
            *left = line.segmentLeft;
            *right = line.segmentRight;
            return;
        }
    }
    int16_t g[8];
    GetFlowTextRect(view, g, true);
    *left = g[0] + g[4];
    *right = g[2] - g[6];
}

int32_t CursorLineTop(DocumentView* view) {
    const TextPosition& at = view->cursor.position;
    if (at.paragraph && at.lineIndex < at.paragraph->lineCount && at.paragraph->lines)
        return at.paragraph->lines[at.lineIndex].textTop;
    return 0;
}

}  // namespace

// The rule comes from the document's allocator and is not yet in any list, so until AddObject
// succeeds the caller must free it with PoolFree.
RuleObject* NewRuleObject(Document* document, DocumentView* view) {
    auto* rule = static_cast<RuleObject*>(DocumentAlloc(document, sizeof(RuleObject)));
    if (!rule) return nullptr;
    const Border& line = *DefaultObjectLine();
    int32_t left = 0, right = 0;
    CursorLineSpan(view, &left, &right);
    const int32_t top = CursorLineTop(view);
    const int16_t box[4] = {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                            static_cast<int16_t>(top + line.width)};
    // The -1 is the page: the box is in the coordinates of the cursor's block, and the rule has no
    // page yet.
    InitObjectGeometry(kObjectRule, rule, box, -1, line.width, nullptr);
    rule->orderNumber = -1;
    rule->colours[0] = static_cast<uint16_t>(line.colour);
    rule->colours[1] = kRuleShadowColour;
    rule->thickness = line.width;
    rule->ruleWidth = kWholeWidthPercent;
    rule->alignment = kRuleCentred;
    rule->ruleFlags = kNewRuleStyle;
    return rule;
}

// A rule passed in is taken to be in the document's list already, so AddObject is called only for
// a new one. If anchoring fails, the rule is destroyed in both cases and the caller's pointer must
// not be used again.
int InsertRuleCommand(DocumentView* view, DocObject* rule) {
    if (!view || !view->document) return 0;
    Document* document = view->document;
    TextFlow* flow = view->currentFlow ? view->currentFlow : document->mainFlow;
    if (!flow || !view->cursor.position.paragraph) return 0;
    if (!rule) {
        rule = NewRuleObject(document, view);
        if (!rule) return 0;
        if (!AddObject(document, rule, kAddObjectRenumber)) {
            // Not in the object list yet, so freeing the memory is enough; after AddObject,
            // DestroyObject has to be used.
            PoolFree(rule);
            return 0;
        }
    }
    KeepCursorOffFinalMark(flow, view);
    if (!InsertObjectAnchor(flow, view, rule, kUndoTypeInlineObject)) {
        DestroyObject(document, rule);
        return 0;
    }
    formatterState.editScroll = 1;
    return 1;
}

int RuleDialog(Document* document, DocumentView* view, DocObject* object) {
    if (!document || !object || object->kind != kObjectRule) return 0;
    auto* rule = static_cast<RuleObject*>(object);
    SelectDocumentPalette(document);  // the colour lists offer the document's own colours
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(nullptr, kDialogHorizontalRule, &count);
    // RuleField indexes the table directly, so one with fewer than kRuleFieldCount records would
    // be read past its end.
    if (!table || count < kRuleFieldCount) {
        MemFree(table);
        return 0;
    }
    FillRuleFields(table, rule);
    const int code = RunFieldDialog(nullptr, kDialogHorizontalRule, view ? view->window : nullptr, RuleDialogCallback,
                                    table, count, 0);
    // Two dialog results count as confirmation; with any other the rule stays untouched.
    const bool confirmed = code == 1 || code == 3;
    if (confirmed) {
        TakeRuleFields(table, rule);
        rule->listPosition |= kObjectChangedMark;
        if (rule->anchorParagraph) {
            // The rule's line takes its new height at once.
            rule->anchorParagraph->flags |= kChangeMarksText;
            TextPosition at{};
            at.paragraph = rule->anchorParagraph;
            at.ordinal = at.paragraph->ordinal;
            // Layout restarts from the anchor's paragraph, at offset 0 of the zeroed position, and
            // not from the start of the flow.
            if (rule->anchorFlow) InvalidateFlowLayout(rule->anchorFlow, &at, 0);
        }
        if (view) InvalidateObjectArea(view, rule);
        InvalidateObject(document, rule);
        MarkDocumentChanged(document);
    }
    MemFree(table);
    return confirmed ? 1 : 0;
}
