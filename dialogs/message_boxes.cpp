/*
 * Shows modal message boxes from one dialog template whose items are relabelled, hidden and moved
 * to suit each message. ShowMessageBox resolves the texts, records them in the history, links a
 * MessageBoxState in front of innermostBox and runs the dialog. MessageBoxProc finds that state
 * again by window, lets LayoutMessageBox size everything around the measured text, and turns
 * button commands into result codes. The formatted and error variants end in ShowMessageBox, while
 * RunTextInputDialog runs a field dialog and shares only the depth counter. The state must be
 * linked before the dialog starts and unlinked before it is freed, because messages look it up in
 * the list.
 */
#include "dialogs/message_boxes.h"

#include <cstdarg>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "controls/core/control_messages.h"
#include "controls/static/static_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_running.h"
#include "dialogs/dialog_templates.h"
#include "dialogs/dialog_units.h"
#include "dialogs/dialog_window.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_box_facts.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/interface_fonts.h"
#include "platform/drawing/text_output.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/display_kind.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// Buttons take the ids 10 to 12, directly below the text item 13, so kMaxButtons cannot grow
// without renumbering the template.
constexpr int kButtonFirst = 10;
constexpr int kTextItem = 13;
constexpr int kIconItem = 14;
constexpr int kMaxButtons = 3;
constexpr int kButtonTextSize = 80;
constexpr int kCaptionSize = 128;
constexpr int kFormatSize = kFormatTextLimit + 1;
// A formatted text of kFormatTextLimit characters, every one an ampersand, still fits doubled.
constexpr int kTextSize = 2 * kFormatTextLimit + 1;
constexpr int kIconSlots = 16;
constexpr int kPromptSize = 300;
constexpr uint32_t kButtonSetMask = 0xF;
constexpr int kIconShift = 4;

// Button i has the item id kButtonFirst + i, the label texts[i] and the result results[i]; only
// the first count entries count.
struct ButtonSet {
    int count;
    uint32_t texts[kMaxButtons];
    int results[kMaxButtons];
    int escapeResult;  // 0: Esc and the close box are ignored
};

// Indexed by the low four bits of the type, so the order of the rows is part of the interface.
// Type 3, for example, gives Yes, No and Cancel with the results 6, 7 and 2.
const ButtonSet kButtonSets[] = {
    {1, {kTextButtonOk}, {1}, 1},
    {2, {kTextButtonOk, kTextButtonCancel}, {1, 2}, 2},
    {3, {kTextButtonAbort, kTextButtonRetry, kTextButtonIgnore}, {3, 4, 5}, 0},
    {3, {kTextButtonYes, kTextButtonNo, kTextButtonCancel}, {6, 7, 2}, 2},
    {2, {kTextButtonYes, kTextButtonNo}, {6, 7}, 7},
    {2, {kTextButtonRetry, kTextButtonCancel}, {4, 2}, 2},
};
const ButtonSet kOkOnly = {1, {kTextButtonOk}, {1}, 0};

// Set numbers 6 to 15 have no row and fall back to a single OK button, which Esc does not press.
const ButtonSet& ButtonSetOf(uint32_t type) {
    const uint32_t set = type & kButtonSetMask;
    if (set < sizeof kButtonSets / sizeof kButtonSets[0]) return kButtonSets[set];
    return kOkOnly;
}

// One running box. Each box keeps its own type and texts, so that a box
// opened while another runs leaves the outer box's buttons and flag intact.
struct MessageBoxState {
    // Null until the dialog's first message claims this state in StateOf.
    HWND window;
    uint32_t type;
    // Ampersands are already doubled here, so that the text item shows them instead of taking them
    // as access key marks.
    char text[kTextSize];
    char caption[kCaptionSize];
    // The box that was running when this one opened, or null; the links form a stack with
    // innermostBox on top.
    MessageBoxState* outer;
};

MessageBoxState* innermostBox = nullptr;
MessageBoxHistory history;
// Indexed by icon kind minus one, so only slots 0 to 3 are ever filled.
HICON MessageBoxIcons[kIconSlots];

// Known windows are matched first, so a message to an outer box that arrives while a new one is
// being created still finds its own state. Only then does an unknown window claim the newest
// state, provided that one has no window yet. Null means the window belongs to no running box.
MessageBoxState* StateOf(HWND window) {
    for (MessageBoxState* s = innermostBox; s; s = s->outer) {
        if (s->window == window) return s;
    }
    if (innermostBox && !innermostBox->window) {
        innermostBox->window = window;
        return innermostBox;
    }
    return nullptr;
}

// Returns the first of four consecutive icon numbers for the current look. Flat looks win when
// both flags are set.
int IconBase() {
    const uint32_t flags = TheDisplayFacts()->displayFlags;
    if (flags & kDisplayFlatLooks) return 7618;
    if (flags & kDisplayEtched) return 7622;
    return 7614;
}

// Bits 4 to 7 of the type choose the icon, and kinds outside 1 to 4 mean none. Type 0x30 is kind
// 3, which loads base + 2, or 7616 in the plain look. A failed load leaves the slot null, so the
// next box tries again.
HICON MessageBoxIcon(uint32_t type) {
    const uint32_t kind = (type >> kIconShift) & 0xF;
    if (kind < 1 || kind > 4) return nullptr;
    HICON& slot = MessageBoxIcons[kind - 1];
    if (!slot) slot = LoadAppIcon(nullptr, IconBase() + static_cast<int>(kind) - 1);
    return slot;
}

// Widest line and line count of the text in the dialog font; lines wider
// than maxWidth are wrapped at blanks, as the text item wraps them.
void MeasureMessage(HWND window, const char* text, int32_t maxWidth, int32_t* widest, int32_t* lines) {
    *widest = 0;
    *lines = 1;
    FontRecord* font = TheInterfaceFonts()->dialogFont;
    DrawingContext* context = font ? BeginDrawing(window) : nullptr;
    if (!context) return;
    FontRecord* old = SetCurrentFont(context, font);
    *lines = 0;
    for (const char* line = text;;) {
        const char* end = StrFindChar(line, '\n');
        const int length = end ? static_cast<int>(end - line) : StrLen(line);
        // Each round takes one wrapped row out of the line. With room for seven characters of
        // equal width, "one two three" gives "one two" and then "three", so two rows.
        for (int start = 0;;) {
            // The longest run from start up to a blank (or the end) that fits.
            int cut = -1;
            int32_t cutWidth = 0;
            for (int i = start; i <= length; i++) {
                // Only blanks and the end of the line are candidates for a cut.
                if (i < length && line[i] != ' ') continue;
                int32_t w = 0, h = 0;
                MeasureText(context, line + start, i - start, &w, &h);
                // The first candidate is accepted even when it is too wide, because a single long
                // word has no earlier blank to break at. It also guarantees that start moves on,
                // so the loop ends.
                if (w > maxWidth && cut >= 0) break;
                cut = i;
                cutWidth = w;
            }
            // Only such an overlong word can exceed maxWidth, and it must not widen the box beyond
            // the screen.
            if (cutWidth > *widest) *widest = cutWidth < maxWidth ? cutWidth : maxWidth;
            (*lines)++;
            if (cut >= length) break;
            // The blank at the cut is dropped and does not start the next row.
            start = cut + 1;
        }
        if (!end) break;
        line = end + 1;
    }
    SetCurrentFont(context, old);
    EndDrawing(window, context);
}

}  // namespace

// Values below 0x10000 are resource numbers. An empty resource text counts as missing, just as a
// failed load does. The result may point into the buffer or at the caller's own text, so it lives
// only as long as either of them.
const char* ResolveText(HINSTANCE module, uintptr_t numberOrText, char* buffer, uint32_t size) {
    if (numberOrText >= 0x10000) return reinterpret_cast<const char*>(numberOrText);
    if (LoadResString(module, static_cast<uint32_t>(numberOrText), buffer, size) <= 0) return nullptr;
    return buffer;
}

// One place is kept for the terminator. With size 5, "A&B" becomes "A&&B" and fills the target
// exactly; a longer text is cut. A size of 0 writes nothing, not even the terminator.
void DoubleAmpersands(char* target, const char* source, uint32_t size) {
    if (size == 0) return;
    uint32_t places = size - 1;
    char* out = target;
    for (; *source && places > 0; source++) {
        if (*source == '&') {
            *out++ = '&';
            if (--places == 0) break;
        }
        *out++ = *source;
        places--;
    }
    *out = 0;
}

// The state lives on the heap because its text buffer is large and boxes can nest. A missing text,
// a missing caption resource or a failed allocation of the loading buffer ends in 0 before
// anything is linked or recorded.
int ShowMessageBox(HWND owner, uintptr_t text, uintptr_t caption, uint32_t type) {
    auto* state = static_cast<MessageBoxState*>(MemAlloc(sizeof(MessageBoxState)));
    if (!state) return -1;
    char* loaded = static_cast<char*>(MemAlloc(kTextSize));
    const char* resolvedText = loaded ? ResolveText(nullptr, text, loaded, kTextSize) : nullptr;
    // Caption 0 asks for a box without a caption.
    const char* resolvedCaption = caption ? ResolveText(nullptr, caption, state->caption, kCaptionSize) : "";
    if (!resolvedText || !resolvedCaption) {
        MemFree(loaded);
        MemFree(state);
        return 0;
    }
    DoubleAmpersands(state->text, resolvedText, kTextSize);
    // A caption loaded by number already stands in the state; one given as a pointer, or the empty
    // one, still has to be copied there.
    if (resolvedCaption != state->caption) StrCopyN(state->caption, resolvedCaption, kCaptionSize - 1);
    // The history takes the text before doubling, and it is filled before the dialog runs, so
    // LastMessageBox already describes this box while it is open.
    StrCopyN(history.text, resolvedText, sizeof history.text - 1);
    StrCopyN(history.caption, state->caption, sizeof history.caption - 1);
    history.type = type;
    history.count++;
    // Both copies are made by now, so the loading buffer is no longer needed while the box runs.
    MemFree(loaded);
    state->type = type;
    // Linking comes before RunDialog, since the dialog's very first messages already go through
    // StateOf.
    state->outer = innermostBox;
    innermostBox = state;

    ProgramFacts* program = TheProgramFacts();
    MessageBoxFacts* boxFacts = TheMessageBoxFacts();
    // Errors can be reported before the main routine registered the dialog
    // class (a resource file that cannot be opened, tools that show boxes).
    WindowClassRecord registered;
    // Registers the class only when the program instance does not have it yet.
    if (!GetClassInfoNarrow(program->instance, kDialogClassName, &registered)) RegisterDialogClass(program->instance);
    // The icon bits of the type also choose the sound.
    if (boxFacts->soundsOn) MessageBeep(type & 0xF0);
    boxFacts->messageBoxDepth++;
    const int result = RunDialog(nullptr, kMessageBoxTemplate, owner, MessageBoxProc);
    boxFacts->messageBoxDepth--;
    // Unlinked before it is freed; otherwise StateOf would walk into released memory on the next
    // message.
    innermostBox = state->outer;
    MemFree(state);
    // The owner may have been destroyed while the box was running, hence the second test.
    if (owner && IsWindow(owner)) SetFocus(owner);
    return result;
}

// Type 16 is button set 0 with icon kind 1.
int ShowErrorBox(HWND owner, uint32_t textNumber) {
    return ShowMessageBox(owner ? owner : GetFocus(), textNumber, kTextErrorCaption, 16);
}

int ShowFormattedMessageBox(HWND owner, uintptr_t format, uintptr_t caption, uint32_t type, ...) {
    va_list args;
    va_start(args, type);
    const int result = ShowFormattedMessageBoxV(owner, format, caption, type, args);
    va_end(args);
    return result;
}

// The filled-in text and the caption go on as pointers, which ResolveText passes through
// unchanged. The result starts as 2, the code of Cancel, and keeps that value when a text is
// missing or a buffer cannot be allocated; otherwise it is whatever ShowMessageBox returns,
// including its 0 and -1.
int ShowFormattedMessageBoxV(HWND owner, uintptr_t format, uintptr_t caption, uint32_t type, va_list args) {
    char* formatBuffer = static_cast<char*>(MemAlloc(kFormatSize));
    char* text = static_cast<char*>(MemAlloc(kFormatSize));
    char captionBuffer[kCaptionSize];
    const char* resolvedFormat = formatBuffer ? ResolveText(nullptr, format, formatBuffer, kFormatSize) : nullptr;
    const char* resolvedCaption = caption ? ResolveText(nullptr, caption, captionBuffer, sizeof captionBuffer) : "";
    int result = 2;
    if (resolvedFormat && resolvedCaption && text) {
        FormatTextV(text, kFormatSize, resolvedFormat, args);
        result = ShowMessageBox(owner, reinterpret_cast<uintptr_t>(text), reinterpret_cast<uintptr_t>(resolvedCaption),
                                type);
    }
    MemFree(text);
    MemFree(formatBuffer);
    return result;
}

// Layout comes before centering because it changes the size of the window. Messages for a window
// without a state are ignored.
LRESULT MessageBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    MessageBoxState* state = StateOf(window);
    if (!state) return 0;
    const ButtonSet& set = ButtonSetOf(state->type);
    if (message == WM_INITDIALOG) {
        HICON icon = MessageBoxIcon(state->type);
        if (icon)
            SendItemMessage(window, kIconItem, kStaticSetIcon, reinterpret_cast<WPARAM>(icon), 0);
        else
            ShowItem(window, kIconItem, 0);
        LayoutMessageBox(window, icon, set.count, set.texts, state->caption, state->text);
        FocusItem(window, kButtonFirst);
        CenterWindowOnScreen(window);
        return 0;
    }
    if (message != WM_COMMAND) return 0;
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // In the Yes, No and Cancel set, a click on item 12 ends the box with results[2], which is 2.
    // Button ids start at 10, so they cannot be mistaken for the command 2 that Esc and the close
    // box send.
    if (id >= kButtonFirst && id < kButtonFirst + set.count && code == 2)
        EndModalDialog(window, set.results[id - kButtonFirst]);
    else if (id == 2 && set.escapeResult)
        EndModalDialog(window, set.escapeResult);
    return 0;
}

// The template's own positions serve as the measures: the icon's left and top are the margins, the
// text item's height is one line, and the first two buttons give the button size and the gap. They
// must therefore be read before any item is moved.
void LayoutMessageBox(HWND window, HICON icon, int buttonCount, const uint32_t* buttonTexts, const char* caption,
                      const char* text) {
    for (int i = 0; i < buttonCount; i++) {
        char label[kButtonTextSize];
        if (LoadResString(nullptr, buttonTexts[i], label, sizeof label) > 0)
            SendItemMessage(window, kButtonFirst + i, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(label));
    }
    // Hidden buttons are disabled too, yet they keep their place: button 11 is still read below
    // for the gap, even in a box with one button.
    for (int i = buttonCount; i < kMaxButtons; i++) {
        ShowItem(window, kButtonFirst + i, 0);
        EnableItem(window, kButtonFirst + i, 0);
    }
    SetWindowTextNarrow(window, caption);
    SendItemMessage(window, kTextItem, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));

    RECT I = {}, T = {}, B0 = {}, B1 = {}, W = {};
    GetItemRect(window, kIconItem, &I);
    GetItemRect(window, kTextItem, &T);
    GetItemRect(window, kButtonFirst, &B0);
    GetItemRect(window, kButtonFirst + 1, &B1);
    WindowRectangle(window, &W);
    const int32_t gap = B1.left - B0.right;
    // Without an icon the text moves left to where the icon would have been.
    const int32_t offset = icon ? T.left - I.left : 0;
    // The box never grows wider than the screen: longer lines wrap.
    RECT client = {};
    GetClientRect(window, &client);
    const int32_t frameWidth = (W.right - W.left) - (client.right - client.left);
    const int32_t maxText = SystemMetric(SM_CXSCREEN) - frameWidth - 3 * I.left - offset;
    int32_t widest = 0, lines = 1;
    MeasureMessage(window, text, maxText, &widest, &lines);
    const int32_t buttonWidth = B0.right - B0.left, buttonHeight = B0.bottom - B0.top;
    const int32_t row = buttonCount * buttonWidth + (buttonCount - 1) * gap;
    int32_t content = widest + offset;
    // A short text never makes the box narrower than its row of buttons. Three buttons of 60 with
    // gaps of 10 need 200.
    if (content < row) content = row;

    const int32_t lineHeight = T.bottom - T.top;
    RECT textRect = {I.left + offset, T.top, I.left + content, T.bottom};
    // Extra lines spread evenly above and below the single template line. With a top of 30, a line
    // height of 16 and 3 lines, the text runs from 14 to 62.
    if (lines > 1) {
        textRect.top = T.top - ((lines - 1) * lineHeight) / 2;
        textRect.bottom = textRect.top + lines * lineHeight;
    }
    // A text taller than the template's room pushes the buttons down instead of being cut.
    int32_t grow = 0;
    // The text may not rise above the icon's top. Five such lines would start at -2; with an icon
    // top of 10 they are shifted to run from 10 to 90.
    if (textRect.top < I.top) {
        textRect.bottom += I.top - textRect.top;
        textRect.top = I.top;
    }
    // Keeps a margin of I.top between text and buttons. A text ending at 90 with a margin of 10
    // and buttons at 70 gives a grow of 30, which is added to the button positions and to the
    // window height.
    if (textRect.bottom + I.top > B0.top) grow = textRect.bottom + I.top - B0.top;
    SetItemRect(window, kTextItem, &textRect);
    // Centres the button row in the content width.
    int32_t x = I.left + (content - row) / 2;
    for (int i = 0; i < buttonCount; i++) {
        RECT r = {x, B0.top + grow, x + buttonWidth, B0.top + grow + buttonHeight};
        SetItemRect(window, kButtonFirst + i, &r);
        x += buttonWidth + gap;
    }
    MoveDialogOnScreen(window, W.left, W.top, 3 * I.left + content, (W.bottom - W.top) + grow, 0);
}

// Points at the one shared record, which the next box overwrites; copy what must be kept.
const MessageBoxHistory* LastMessageBox() { return &history; }

// The next box of each kind then loads its icon again, numbered by IconBase from the display flags
// of that moment.
void ResetMessageBoxIcons() {
    for (HICON& icon : MessageBoxIcons) icon = nullptr;
}

// Counts in messageBoxDepth like a real box but links no MessageBoxState. The value is handed back
// whatever the end code is, while a table that cannot be loaded leaves it untouched.
int RunTextInputDialog(HWND owner, int32_t, uint32_t tableNumber, uint32_t promptText, int32_t* value) {
    ProgramFacts* program = TheProgramFacts();
    MessageBoxFacts* boxes = TheMessageBoxFacts();
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(program->instance, tableNumber, &count);
    if (!table) return 0;
    char prompt[kPromptSize] = "";
    LoadResString(program->instance, promptText, prompt, sizeof prompt);
    if (count > 1) {
        FieldRecord* text = &table[1];
        // Here decimals is the size of the record's text buffer. A record without a buffer borrows
        // the local prompt, which outlives the dialog and the table.
        if (text->text && text->decimals > 0) {
            StrCopyN(text->text, prompt, text->decimals - 1u);
            text->text[text->decimals - 1] = 0;
        } else
            text->text = prompt;
    }
    boxes->messageBoxDepth++;
    const int result = RunFieldDialog(program->instance, tableNumber, owner, DefaultFieldCallback, table, count, 0);
    boxes->messageBoxDepth--;
    // Must be read before the table is freed.
    if (value) *value = table[0].value;
    MemFree(table);
    return result;
}
