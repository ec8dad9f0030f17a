// Running commands by id: the requirement and state tests of the command
// table, the call of the handler by its call kind, and the ids that the
// table does not hold (keys, typed characters, scrolling, styles).
#include "base/text/strings.h"
#include "commandbars/commandbars.h"
#include "document/formats/char_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "editing/formatting/selection_apply.h"
#include "language/language.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "views/commands/command_table.h"
#include "views/commands/format_dialog_commands.h"
#include "views/commands/toolbar_state.h"
#include "views/cursor/scrolling.h"
#include "views/cursor/selection.h"
#include "views/documents/file_commands.h"
#include "views/input/view_input.h"
#include "wince/api/user.h"

namespace {

// Posted to the view's own window by PostKey, so commands that stand for keys go through the same
// key handling as a real key press.
constexpr UINT kKeyMessage = WM_USER + 101;  // 1125: a key press, the key in the high half of lParam

// Shared by strip commands and menus: CallHandler sets it for each kStripP command and
// SetStripCommandView replaces it. It is a borrowed pointer and may be null.
DocumentView* stripCommandView = nullptr;

bool InEditableFlow(const DocumentView* view) {
    return view->currentFlow && (view->currentFlow->flags & kFlowPageObjectText);
}

// Posting instead of sending leaves the keys in the queue until the current command has returned,
// and keeps a sequence in order. Key 0x223 travels as lParam 0x02230000. Without a view or window
// the key is dropped.
void PostKey(const DocumentView* view, ModifiedKey key) {
    if (view && view->window) PostMessageW(view->window, kKeyMessage, 0, static_cast<LPARAM>(key) << 16);
}

// Unfilled places in keys are zero, and RunOtherCommand skips zeros, so a command can stand for
// one to three keys. {0x327, 0x2E} posts two messages. The order matters, since a later key acts
// on what the earlier ones left.
struct KeyCommand {
    uint16_t command;
    ModifiedKey keys[3];
};

// Commands that stand for key presses; a sequence is posted key by key.
constexpr KeyCommand kKeyCommands[] = {
    {kCommandDocumentEnd, {0x223}},
    {kCommandLineEnd, {0x23}},
    {kCommandWindowTop, {0x221}},
    {kCommandDocumentStart, {0x224}},
    {kCommandLineStart, {0x24}},
    {kCommandWindowBottom, {0x222}},
    {kCommandPageDown, {0x22}},
    {kCommandCharacterRight, {0x27}},
    {kCommandLineUp, {0x26}},
    {kCommandParagraphUp, {0x226}},
    {kCommandDeleteCharacter, {0x2E}},
    {kCommandNewParagraph, {0x0D}},
    {kCommandPageUp, {0x21}},
    {kCommandCharacterLeft, {0x25}},
    {kCommandInsertMode, {0x2D}},
    {kCommandLineDown, {0x28}},
    {kCommandWordLeft, {0x225}},
    {kCommandWordRight, {0x227}},
    {kCommandParagraphDown, {0x228}},
    {kCommandDeleteWordRight, {0x327, 0x2E}},
    {kCommandDeleteWordLeft, {0x325, 0x08}},
    {kCommandDeleteLine, {0x24, 0x123, 0x12E}},
};

// The character is one byte in the Windows Latin code page, where 150 and 151 are the dashes and
// 160 is the no-break space.
struct CharacterCommand {
    uint16_t command;
    uint8_t character;
};

// Backspace gives a backspace character, which typing ignores.
constexpr CharacterCommand kCharacterCommands[] = {
    {kCommandTab, 9},
    {kCommandEnDash, 150},
    {kCommandEmDash, 151},
    {kCommandNoBreakSpace, 160},
    {kCommandOptionalHyphen, 4},
    {kCommandBackspace, 8},
};

// Expects an entry that IsCommandEnabled has accepted, because that test weeds out missing
// handlers. The call kind alone picks the union member, so the handler stored in an entry must
// have the shape that ShapeOfCallKind gives for its kind. Whatever the handler returns is dropped.
void CallHandler(const CommandEntry& e, Document* d, DocumentView* v, WPARAM wParam, LPARAM lParam) {
    const CommandHandler& h = e.handler;
    // Without a view the window and the flow are null, and the handler is still called with them.
    HWND w = v ? v->window : nullptr;
    TextFlow* l = v ? v->currentFlow : nullptr;
    int p = e.parameter;
    switch (e.callKind) {
        case CallKind::kW:
            h.w(w);
            break;
        case CallKind::kV2:
        case CallKind::kV3:
            h.v(v);
            break;
        case CallKind::kDV:
            h.dv(d, v);
            break;
        case CallKind::kLV:
            h.lv(l, v);
            break;
        case CallKind::kDVL:
            h.dvl(d, v, l);
            break;
        case CallKind::kWDV:
            h.wdv(w, d, v);
            break;
        case CallKind::kVP8:
        case CallKind::kVP10:
        case CallKind::kVP11:
        case CallKind::kVP12:
        case CallKind::kVP14:
            h.vp(v, p);
            break;
        case CallKind::kStripP:
            if (w) HideCaret(w);
            // Set before the handler runs, because a handler of this kind receives only a number
            // and can reach the view through StripCommandView. It is also set when the pop-up
            // below is skipped.
            stripCommandView = v;
            // A menu or accelerator opens a menu-bar pop-up; the same id as
            // a control notification does not.
            if (e.id >= kCommandMenuButton && e.id <= kCommandHelpMenu && HIWORD(wParam) != 0) break;
            h.p(p);
            break;
        case CallKind::kVListSelection:
            // The argument is the low half of lParam, 0 to 65535, and the entry's own parameter is
            // not used.
            h.vp(v, LOWORD(lParam));
            break;
        case CallKind::kDVP15:
        case CallKind::kDVP16:
            h.dvp(d, v, p);
            break;
        case CallKind::kLVP17:
        case CallKind::kLVP18:
        case CallKind::kLVP19:
            h.lvp(l, v, p);
            break;
        case CallKind::kLVPOne:
            h.lvpp(l, v, p, 1);
            break;
        case CallKind::kDVLP21:
        case CallKind::kDVLP22:
            h.dvlp(d, v, l, p);
            break;
        case CallKind::kVPNoCapture:
            // This kind and the next share one handler shape and differ only in the last argument,
            // 0 or 1.
            h.vpp(v, p, 0);
            break;
        case CallKind::kVPCapture:
            h.vpp(v, p, 1);
            break;
        case CallKind::kWP:
            h.wp(w, p);
            break;
        case CallKind::kLVPX:
            h.lvpx(l, v, p, lParam);
            break;
        // Entries of kind kNone end here without a call, and ExecuteCommand reports them through
        // its return value.
        default:
            break;
    }
}

// Ids outside the table: keys, typed characters, styles by number.
void RunOtherCommand(Document* document, DocumentView* view, uint16_t id) {
    // The groups are tried in turn and the first one that owns the id ends the search, even when a
    // missing view or flow means that nothing happens.
    for (const KeyCommand& k : kKeyCommands) {
        if (k.command != id) continue;
        for (ModifiedKey key : k.keys)
            if (key) PostKey(view, key);
        return;
    }
    for (const CharacterCommand& c : kCharacterCommands) {
        if (c.command != id) continue;
        if (view && view->currentFlow) TypeViewCharacter(view->currentFlow, view, c.character);
        return;
    }
    if (id == 5301 || id == 5302) {
        if (document && view) ScrollVertically(document, view, id == 5301 ? kScrollPageUp : kScrollPageDown, 0, 1);
        return;
    }
    // User tools come before the test for a document, so they run with no document open. The tool
    // number counts from 0.
    if (id >= kFirstUserToolCommand && id < kFirstUserToolCommand + kUserToolCount) {
        RunUserTool(id - kFirstUserToolCommand);
        return;
    }
    if (!document || !view) return;
    if (id >= 9000 && id <= 9499) {
        // Id 9003 means style 3. An id past the last style of this document is swallowed instead
        // of falling through to the recent files.
        int style = id - 9000;
        if (style < document->paraStyles.count) ApplyParaStyle(document, view->currentFlow, view, style);
        return;
    }
    if (id >= 8000 && id <= 8499) {
        int style = id - 8000;
        if (style < document->charStyles.count && view->currentFlow)
            ApplyCharAttribute(view->currentFlow, view, kCharAttrStyle, style, 0);
        return;
    }
    if (id >= kMenuFirstAlternative && id < kMenuFirstAlternative + kSpellingMenuAlternatives) {
        ApplyMenuChoice(view, id);
        return;
    }
    // Whatever no group has claimed arrives here with its full id, so a new id range must be
    // handled above this call.
    OpenRecentFile(document, view, id);
}

}  // namespace

// A view whose window does not sit in a document frame shows a document
// hosted by a dialog control.
bool IsViewHosted(const DocumentView* view) {
    // A view without a window counts as not hosted, while a window whose parent is missing or has
    // no readable class name counts as hosted.
    if (!view || !view->window) return false;
    HWND parent = GetParent(view->window);
    char name[16];
    if (!parent || !GetClassNameNarrow(parent, name, sizeof name)) return true;
    return StrCmp(name, "WP") != 0;
}

DocumentView* StripCommandView() { return stripCommandView; }

void SetStripCommandView(DocumentView* view) { stripCommandView = view; }

int IsCommandEnabled(DocumentView* view, int index) {
    if (index < 0 || index >= CommandTableSize()) return 0;
    const CommandEntry& e = CommandTableEntries()[index];
    // A handler of a part of the program not built yet.
    if (e.callKind != CallKind::kNone && e.handler.shape == HandlerShape::kNone) return 0;
    if (!FormatDialogOfCommandShown(e)) return 0;
    const uint16_t r = e.requirements;
    // No view counts as a text tool, so kNeedsTextTool alone does not refuse a command when
    // nothing is open. The state class has the last word.
    const bool textTool = !view || IsTextTool(view);
    if (r & kNeedsTextTool) {
        if (!textTool) return 0;
        if (view && view->selectionKind == kSelectionObjects) return 0;
    }
    if (view && view->document) {
        const Document* d = view->document;
        // This bit and kAllowedWhenHosted grant something, while the other bits restrict. An entry
        // with requirements 0 is therefore refused in form mode and in hosted documents.
        if (!(r & kAllowedInFormMode) && (d->options & kDocFormMode)) return 0;
        if (!(r & kAllowedWhenHosted) && IsViewHosted(view)) return 0;
        if ((r & kRefusedInProtectedText) && (view->charFormat.attributes & kAttrBit14)) return 0;
        if (d->kind == kDocumentHeaderFooterView) {
            if (r & kRefusedInHeaderView) return 0;
            // With the object tool, or with objects selected, kEditableTextInHeaderView lets the
            // command pass, whereas kEditableFlowInHeaderView still demands an editable flow.
            const bool textCaret = textTool && view->selectionKind != kSelectionObjects;
            if ((r & kEditableTextInHeaderView) && textCaret && !InEditableFlow(view)) return 0;
            if ((r & kEditableFlowInHeaderView) && !InEditableFlow(view)) return 0;
        }
    }
    // Requirements 0x8341 give (0x8341 & 0x7F00) >> 8 = 3. The mask keeps bit 15, which is a
    // requirement of its own, out of the class.
    return TestCommandStateClass(view, static_cast<StateClass>((r & kStateClassMask) >> kStateClassShift));
}

int IsCommandIdEnabled(DocumentView* view, uint16_t id) {
    if (id >= kFirstUserToolCommand && id < kFirstUserToolCommand + kUserToolCount)
        return UserToolRunnable(id - kFirstUserToolCommand);
    // An id outside the table counts as available because RunOtherCommand may still serve it.
    int index = FindCommandIndex(id);
    return index < 0 ? 1 : IsCommandEnabled(view, index);
}

int32_t ExecuteCommand(Document* document, DocumentView* view, WPARAM wParam, LPARAM lParam) {
    const uint16_t id = LOWORD(wParam);
    const int index = FindCommandIndex(id);
    if (index >= 0) {
        // Availability is tested again at the moment of running, since keys and notifications can
        // arrive without a menu having asked first. A refused command changes nothing and skips
        // the toolbar update.
        if (!IsCommandEnabled(view, index)) return 0;
        const CommandEntry& e = CommandTableEntries()[index];
        CallHandler(e, document, view, wParam, lParam);
        UpdateToolbarStates(view);
        // An entry of kind kNone gives 0x00010000 and one whose handler ran gives 0.
        return e.callKind == CallKind::kNone ? MAKELONG(0, 1) : 0;
    }
    // Answered with 0x00010001 at once, with no command run and no toolbar update.
    if (id == 1201) return MAKELONG(1, 1);
    RunOtherCommand(document, view, id);
    UpdateToolbarStates(view);
    return 0;
}
