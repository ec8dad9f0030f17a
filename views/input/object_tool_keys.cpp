/*
 * Turns a key press into an action on the view's current object, its tool, its selection or its
 * scroll position. The low byte of the key picks the case and the modifier bits beside it refine
 * it. The result is not a sign that the key was used: scrolling, Tab, Esc, Insert and F10 act and
 * still return 0, while a changed check box or an opened list returns 1 and Delete passes on the
 * result of the deletion.
 */
#include "views/input/object_tool_keys.h"

#include "commandbars/commandbars.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "editing/objects/object_navigation.h"
#include "editing/text/typing.h"
#include "objects/interface/form_field_clicks.h"
#include "objects/model/form_field_object.h"
#include "platform/windows/program_facts.h"
#include "views/clipboard/clipboard_commands.h"
#include "views/commands/context_menus.h"
#include "views/cursor/scrolling.h"
#include "views/cursor/selection.h"
#include "views/input/pen_pointer.h"
#include "views/input/view_input.h"
#include "views/input/view_tools.h"
#include "views/window/status_fields.h"
#include "wince/api/user.h"

namespace {

constexpr uint8_t kKeyPlusPad = 107;
constexpr uint8_t kKeyMinusPad = 109;
constexpr uint16_t kModifiers = kKeyShift | kKeyCtrl | kKeyAlt;

// Only the bare pad keys set a fixed value; Space, or a pad key with a modifier, flips it. With a
// value of 1, plus leaves 1 but Ctrl and plus gives 0.
int ToggleCheckBox(DocumentView* view, uint8_t vk, uint16_t key) {
    DocObject* object = view->currentObject;
    if (!object || object->kind != kObjectCheckBox) return 0;
    auto* field = static_cast<FormFieldObject*>(object);
    const bool plain = (key & kModifiers) == 0;
    if (vk == kKeyPlusPad && plain)
        field->value = 1;
    else if (vk == kKeyMinusPad && plain)
        field->value = 0;
    else
        field->value = field->value ? 0 : 1;
    // Runs even when plus or minus left the value as it was.
    FormFieldValueChanged(view, object);
    return 1;
}

// Esc ends a drag of the pen, or goes back to the object tool.
void EscapeKey(DocumentView* view) {
    if (view->tool == kToolText) return;
    // Esc during a drag ends just the drag and does not ask for another tool.
    if (ThePointerState().dragState == kDragNone) {
        SetViewTool(view, kToolObjects, 0);
        return;
    }
    ReleaseCapture();
    EndPenTracking(view);
}

}  // namespace

int ObjectToolKey(DocumentView* view, uint16_t key) {
    Document* document = view->document;
    const auto vk = static_cast<uint8_t>(key & 0xFF);
    const bool shift = key & kKeyShift, ctrl = key & kKeyCtrl, alt = key & kKeyAlt;
    switch (vk) {
        case VK_TAB:
            SelectNextObject(view, !shift);
            return 0;
        case VK_ESCAPE:
            EscapeKey(view);
            return 0;
        case VK_SPACE:
        case kKeyPlusPad:
        case kKeyMinusPad:
            return ToggleCheckBox(view, vk, key);
        case VK_DOWN:
        case VK_F4: {
            // Down opens the list with or without Alt, F4 with or without Ctrl; Shift blocks both.
            const bool opens = vk == VK_DOWN ? !shift && !ctrl : !alt && !shift;
            DocObject* object = view->currentObject;
            if (!opens || !object || object->kind != kObjectDropDown) return 0;
            OpenDropDownList(view, object);
            return 1;
        }
        case VK_PRIOR:
        case VK_NEXT:
            ScrollVertically(document, view, vk == VK_PRIOR ? kScrollPageUp : kScrollPageDown, 0, 1);
            return 0;
        case VK_HOME:
        case VK_END:
            if (!ctrl) return 0;
            if (vk == VK_HOME)
                ScrollToTop(view);
            else
                ScrollToBottom(view);
            return 0;
        case VK_INSERT:
            OverwriteMode() = OverwriteMode() ? 0 : 1;
            RequestStatusRefresh();
            return 0;
        case VK_DELETE: {
            if (document->options & kDocFormMode) return 0;
            // With the text tool, Delete acts here only while the selection consists of objects.
            const bool objects =
                view->tool == kToolObjects || (view->textTool && view->selectionKind == kSelectionObjects);
            return objects ? DeleteSelectedContent(TheProgramFacts()->frameWindow, view, 2) : 0;
        }
        case VK_F10:
            // Alt is tested first, so Alt+Shift+F10 changes the tool and opens no menu.
            if (alt) {
                SetViewTool(view, kToolText, 0);
            } else if (shift) {
                PenContextMenu(view, 0, MAKELPARAM(ThePointerState().lastX, ThePointerState().lastY));
            }
            return 0;
        default:
            return 0;
    }
}
