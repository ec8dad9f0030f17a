/*
 * Runs the program's top-level window and decides who handles each message and command.
 * MainFrameWindowProc sees a message first and leaves those it has no case for to
 * FrameDefaultMessage, which ends in DefWindowProcW. WM_COMMAND goes to FrameCommand and from
 * there, if unclaimed, to FrameDefaultCommand, which hands it to the active document frame or,
 * without one, tries the commands that need no document. The active frame is not stored but
 * derived from the head of the view list at each call. Idle messages drive autosave and background
 * work until BackgroundWorkPending finds nothing left.
 */
#include "shell/main_frame.h"

#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "commandbars/commandbars.h"
#include "controls/controls.h"
#include "dialogs/dialogs.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/new_document_defaults.h"
#include "document/model/view_list.h"
#include "editing/clipboard/clipboard.h"
#include "language/language.h"
#include "layout/formatter/format_queue.h"
#include "layout/painter/view_painter.h"
#include "platform/windows/help.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/message_loop_flags.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/status_text.h"
#include "resources/resource_ids.h"
#include "shell/about_box.h"
#include "shell/app_record.h"
#include "shell/autosave.h"
#include "shell/command_line.h"
#include "shell/launching.h"
#include "shell/main_routine.h"
#include "shell/recent_files.h"
#include "shell/startup.h"
#include "shell/tips_dialog.h"
#include "views/commands/menu_state.h"
#include "views/documents/document_command_line.h"
#include "views/documents/document_frames.h"
#include "views/documents/document_manager.h"
#include "views/documents/template_dialog.h"
#include "views/window/status_fields.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

// A disabled or hidden frame counts as unusable, so menu set-up, activation and focus stay with
// the main frame while the document frame cannot take input.
bool IsUsableWindow(HWND window) { return window != nullptr && IsWindowEnabled(window) && IsWindowVisible(window); }

// The document frames fill what the strips leave of the client area.
void LayOutFrame(HWND frame) {
    RECT rect;
    GetClientRect(frame, &rect);
    // The rectangle goes in as the whole client area and comes back as what the docked strips
    // leave, so this must run before the document frame is sized from it.
    PlaceAllDockedStrips(&rect);
    HWND active = ActiveFrameWindow();
    if (active != nullptr) {
        MoveWindow(active, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    }
}

void PaintEmptyFrame(HWND frame) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(frame, &paint);
    FillRect(dc, &paint.rcPaint, GetSysColorBrush(COLOR_APPWORKSPACE));
    EndPaint(frame, &paint);
}

// Decides whether the idle messages may stop. Work that is not tested for here would stand still
// until some other event starts the idle turns again.
bool BackgroundWorkPending() {
    if (FormatQueueHead() != nullptr || CurrentQueuedDocument() != nullptr) return true;
    // The status fields follow the cursor of the view that the idle steps reach.
    if (StatusFieldsWaitFor(ViewListHead())) return true;
    // One view with work left is enough. Views behind the head count too, so a background document
    // keeps the idle turns going until it is repainted and spell-checked.
    for (DocumentView* view = ViewListHead(); view != nullptr; view = view->nextView) {
        if (view->repaintState != kRepaintNone) return true;
        if (SpellingWorkPending(view->document, view)) return true;
        // The format strip still has to follow the cursor of the active view.
        if (view->active && ((view->charFormatStale && view->cursor.state != kCursorNotLaidOut) ||
                             (view->paraFormatStale && view->cursor.state == kCursorGeometryValid)))
            return true;
    }
    return false;
}

// The help command of the frame's contents, index and search commands.
int HelpCommandOf(int command) {
    // Contents is the fallback: any command other than index and search yields kHelpContents.
    if (command == kCommandHelpIndex) return kHelpIndex;
    return command == kCommandHelpSearch ? kHelpSearch : kHelpContents;
}

// While the strips are locked, FrameCommand drops these two commands without a message to the
// user.
bool StripsLockedFor(int command) {
    return (command == kCommandRefreshLists || command == kCommandControlStrips) && TheCommandBarRecord()->stripsLocked;
}

}  // namespace

HWND ActiveFrameWindow() {
    // The head view stands for the active one, so the answer changes as soon as the view list is
    // reordered. A head view whose window does not exist yet counts as no active frame.
    if (ViewListHead() == nullptr || ViewListHead()->window == nullptr) return nullptr;
    return GetParent(ViewListHead()->window);
}

LRESULT ForwardToActiveFrame(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND active = ActiveFrameWindow();
    // Without a frame the answer is 0, which looks the same as a frame that answered 0. Callers
    // that must tell the two apart test ActiveFrameWindow first.
    return active != nullptr ? SendMessageW(active, message, wParam, lParam) : 0;
}

int CanCloseFrame() {
    // Every changed document is asked for, not only the head view's, so that
    // no frame behind it loses its changes.
    for (DocumentView* view = ViewListHead(); view != nullptr; view = view->nextView) {
        // Views without a window cannot put the question, and unchanged documents need none. The
        // first refusal ends the walk, so documents further down the list are then not asked
        // about.
        if (view->window == nullptr || view->document == nullptr || !view->document->modified) continue;
        // The view asks to save its document: 0 when the user cancelled or the save failed.
        if (SendMessageW(view->window, kFrameMayClose, 0, 0) == 0) return 0;
    }
    return 1;
}

// The text need not end in a zero: copying stops at the length, at a zero character or at the
// limit, whichever comes first. Empty input gives 1 with nothing opened; a command line that
// cannot be split gives 0.
int OpenForwardedCommandLine(const char* text, int length) {
    if (text == nullptr || length <= 0) return 1;
    // One more than the limit leaves room for a terminator in the count. A length of 5000 becomes
    // 2048; the loop then copies at most 2047 characters and the closing zero lands in
    // buffer[2047].
    if (length > kForwardedTextLimit + 1) length = kForwardedTextLimit + 1;
    char buffer[kForwardedTextLimit + 1];
    int n = 0;
    while (n < length && n < kForwardedTextLimit && text[n] != 0) {
        buffer[n] = text[n];
        ++n;
    }
    buffer[n] = 0;
    char** arguments = SplitCommandLine(buffer);
    if (arguments == nullptr) return 0;
    // The 1 marks a forwarded command line; the main routine passes 0 for the one the program was
    // started with.
    OpenCommandLineDocuments(arguments, 1);
    ShowContextStrips(ActiveFrameWindow() != nullptr ? 1 : 0, 0);
    FreeCommandLine(arguments);
    // The focus message makes the main frame pass the focus on to the active document frame, which
    // may be one that was just opened.
    SendMessageW(TheProgramFacts()->frameWindow, WM_SETFOCUS, 0, 0);
    int printed = 0;
    // Without a print result to take, the answer is kForwardedOpened. Otherwise the sender learns
    // whether the print succeeded.
    if (!TakeForwardedPrintResult(&printed)) return kForwardedOpened;
    return printed ? kForwardedPrinted : kForwardedPrintFailed;
}

// The last stop for a command. The about box comes first so that it works with or without a
// document; after that an active frame gets everything, and the steps below it run only when there
// is none.
LRESULT FrameDefaultCommand(HWND window, int commandId, HWND controlWindow, int notifyCode) {
    if (commandId == kCommandAboutQuillwerk) {
        RunAboutBox(window);
        return 0;
    }
    HWND active = ActiveFrameWindow();
    if (active != nullptr) {
        // Packs the two halves back into the WM_COMMAND form: command 1270 (0x04F6) with
        // notification code 3 becomes 0x000304F6.
        SendMessageW(active, WM_COMMAND, static_cast<WPARAM>(commandId | (notifyCode << 16)),
                     reinterpret_cast<LPARAM>(controlWindow));
        return 0;
    }
    // Without a document frame only the commands that need none run; the
    // recent-file opener gets only the ids of listed files.
    char path[kRecentPathSize];
    // A nonzero result means that the command was a strip's and is done, so none of the tests
    // below sees it.
    if (RunStripCommand(commandId)) return 0;
    int format = 0;
    if (commandId == kCommandNewFromTemplate)
        NewFromTemplateCommand(window, nullptr, nullptr);
    else if (commandId == kCommandNewFromDefaultTemplate)
        NewDocumentFromDefaultTemplate(nullptr, nullptr);
    else if (commandId == kCommandTips)
        RunTipsDialog(window, 1);
    else if (commandId == kCommandDocumentManager) {
        // The chosen document opens in a frame of its own.
        if (RunDocumentManager(window, 1, nullptr, path)) OpenDocumentFrame(path, 0, 0);
    } else if (GetRecentFile(commandId, path, &format))
        OpenDocumentFrame(path, format, 0);
    return 0;
}

// The order of the tests matters: notifications from a strip's own window, then the lock, then the
// program's commands, then the strip switches. Whatever is left goes to FrameDefaultCommand.
LRESULT FrameCommand(HWND window, int commandId, HWND controlWindow, int notifyCode) {
    CommandBarRecord* bars = TheCommandBarRecord();
    ProgramFacts* program = TheProgramFacts();
    for (int i = 0; i < bars->stripCount && i < kMaxStrips; ++i) {
        // A strip's id counts only while its window exists; otherwise the same number goes on to
        // be treated as an ordinary command.
        if (bars->stripId[i] != commandId || bars->stripWindow[i] == nullptr) continue;
        // The visible flag is cleared before the layout is saved, so the save sees the new state.
        // Code 4 saves without touching the flag; other codes go straight to default handling.
        if (notifyCode == 3) bars->stripVisible[i] = 0;
        if (notifyCode == 3 || notifyCode == 4) SaveStripLayout();
        return DefWindowProcW(window, WM_COMMAND, static_cast<WPARAM>(commandId | (notifyCode << 16)),
                              reinterpret_cast<LPARAM>(controlWindow));
    }
    if (StripsLockedFor(commandId)) return 0;
    switch (commandId) {
        case kCommandExit:
            SendMessageW(window, WM_CLOSE, 0, 0);
            return 0;
        // These three are swallowed here, so they do not reach the active document frame.
        case 1231:
        case 1232:
        case 1234:
            return 0;
        case kCommandHelp:
            ShowHelp(program->frameWindow, kHelpCurrentTopic);
            return 0;
        case kCommandHelpContents:
        case kCommandHelpIndex:
        case kCommandHelpSearch:
            ShowHelp(program->frameWindow, HelpCommandOf(commandId));
            return 0;
        case kCommandHelpOnTopic: {
            // The topic is switched only for this one call. Putting the previous one back keeps
            // later help requests on the topic that was current before.
            const int32_t previous = SetHelpTopic(kCommandHelpOnTopic);
            ShowHelp(program->frameWindow, kHelpCurrentTopic);
            SetHelpTopic(previous);
            return 0;
        }
        case kCommandControlStrips:
            // The context is one number in two parts: 0x0301 is passed as 0x0300 and 0x01. It is
            // read again for ShowContextStrips because the strip manager has run in between.
            RunStripManager(window, bars->stripContext & 0xFF00, bars->stripContext & 0xFF);
            ShowContextStrips(bars->stripContext & 0xFF00, bars->stripContext & 0xFF);
            return 0;
        case kCommandHelpIndexPage: {
            char page[kHelpPathSize * 2];
            // If the path cannot be built, no page is opened and the command still counts as
            // handled.
            if (JoinFolderAndName(ProgramFolder(), page, "INDEX.HTM")) OpenInBrowser(page);
            return 0;
        }
        default:
            break;
    }
    if (commandId >= kCommandStripFirst && commandId <= kCommandStripLast) {
        // The command's distance from the first id is the strip's index: 1270 gives 0, 1273 gives
        // 3 and 1288 gives 18.
        int strip = commandId - kCommandStripFirst;
        bars->stripVisible[strip] = !bars->stripVisible[strip];
        // The flag has to be flipped before this call, which brings the strips on screen in line
        // with it; the new layout is saved last.
        ShowContextStrips(bars->stripContext & 0xFF00, bars->stripContext & 0xFF);
        SaveStripLayout();
        return 0;
    }
    FrameDefaultCommand(window, commandId, controlWindow, notifyCode);
    return 0;
}

LRESULT FrameDefaultMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // An autosave that is due is made up for here, before the message itself is handled. Idle
    // messages come this way too, so it need not wait for the next timer message.
    if (AutosavePending()) AutosaveNow();
    switch (message) {
        case WM_TIMER:
            AutosaveTick();
            return 0;
        case WM_COPYDATA: {
            auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            // Data with another tag is not a command line and gets default handling. Windows keeps
            // the block valid only while the message is being handled, so the text has to be
            // copied, as OpenForwardedCommandLine does.
            if (data == nullptr || data->dwData != kForwardedCommandLine) break;
            return OpenForwardedCommandLine(static_cast<const char*>(data->lpData), static_cast<int>(data->cbData));
        }
        // Windows asks for a format that was put on the clipboard without its data; wParam names
        // the format.
        case WM_RENDERFORMAT:
            RenderClipboard(static_cast<uint32_t>(wParam), 0);
            return 0;
        // Sent before the clipboard's owner window goes away: whatever was promised must be
        // supplied now, or it is lost to other programs.
        case WM_RENDERALLFORMATS:
            RenderClipboard(0, 1);
            return 0;
        case kFrameShowHelpContext:
            ShowHelp(TheProgramFacts()->frameWindow, kHelpContextTopic);
            return 0;
        case kFrameShowHelp:
            ShowHelp(TheProgramFacts()->frameWindow, kHelpCurrentTopic);
            return 0;
        case kFrameOpenCommandLine: {
            const char* text = reinterpret_cast<const char*>(lParam);
            // The length includes the closing zero, so a four-character text gives 5. The pointer
            // is used as it comes, so the sender must share this address space.
            return OpenForwardedCommandLine(text, text != nullptr ? StrLen(text) + 1 : 0);
        }
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Cases that return have settled the message; cases that break also get the default handling at
// the end. A new case must choose between the two, because activation, focus and menu messages
// rely on the default step as well.
LRESULT CALLBACK MainFrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    AppRecord* app = TheAppRecord();
    CommandBarRecord* bars = TheCommandBarRecord();
    MessageLoopFlags* theMessageLoopFlags = TheMessageLoopFlags();
    switch (message) {
        case WM_CREATE:
            if (app != nullptr) app->clientWindow = nullptr;
            return 0;
        case WM_SIZE:
            // A minimized window has no client area worth dividing, and laying out would squeeze
            // the document frame to nothing.
            if (wParam == SIZE_MINIMIZED) break;
            LayOutFrame(window);
            return 0;
        case kFrameLayout:
            LayOutFrame(window);
            return 0;
        case WM_MEASUREITEM: {
            auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            // Only menu items are measured and drawn here; other owner-drawn items get default
            // handling.
            if (item == nullptr || item->CtlType != ODT_MENU) break;
            return MeasureMenuItem(window, item);
        }
        case WM_DRAWITEM: {
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            if (item == nullptr || item->CtlType != ODT_MENU) break;
            return DrawMenuItem(window, item);
        }
        case WM_INITMENUPOPUP:
            // The document frame prepares the pop-up when it can take input; otherwise the main
            // frame sets it up itself from the menu handle and its position in lParam.
            if (IsUsableWindow(ActiveFrameWindow())) {
                ForwardToActiveFrame(message, wParam, lParam);
                return 0;
            }
            InitFrameMenuPopup(reinterpret_cast<HMENU>(wParam), LOWORD(lParam));
            return 0;
        case WM_MENUCHAR:
            // Windows cannot find mnemonics in owner-drawn items, so the typed character is looked
            // up here. Ordinary menus are left to Windows.
            if (!OwnerDrawnMenus()) break;
            return FindMenuMnemonic(reinterpret_cast<HMENU>(lParam), LOWORD(wParam));
        case WM_PAINT:
            // With a document frame open, the client area belongs to it and the strips, so the
            // grey filling is needed only when there is none.
            if (ActiveFrameWindow() != nullptr) break;
            PaintEmptyFrame(window);
            return 0;
        case WM_ACTIVATE:
            // The default handling that follows gives the main frame the focus, and its
            // WM_SETFOCUS case then passes that on to the document frame.
            if (IsUsableWindow(ActiveFrameWindow())) ForwardToActiveFrame(message, wParam, lParam);
            break;
        case WM_SETFOCUS:
            if (IsUsableWindow(ActiveFrameWindow())) SetFocus(ActiveFrameWindow());
            break;
        case WM_CLOSE:
            if (!CanCloseFrame()) return 0;
            // The message loop ends; the main routine shuts the program down.
            PostQuitMessage(0);
            return 0;
        case kFrameMayClose:
            if (!CanCloseFrame()) return 0;
            break;
        case WM_CHAR:
            ForwardToActiveFrame(message, wParam, lParam);
            break;
        case WM_COMMAND:
            FrameCommand(window, LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
            return 0;
        case WM_MOUSEMOVE:
        case kFramePointerLeftStrip:
            SetStatusText(kStatusMessageField, nullptr, 0);
            break;
        case WM_LBUTTONDOWN:
        case kFrameCloseDropDown:
            CloseOpenDropDown();
            break;
        case WM_ENTERMENULOOP:
            if (app != nullptr) bars->inMenuLoop = 1;
            break;
        case WM_EXITMENULOOP: {
            if (app != nullptr) bars->inMenuLoop = 0;
            MSG pending;
            // Key messages that queued up while the menu was open are thrown away, so that they do
            // not reach the document as typing.
            while (PeekMessageW(&pending, nullptr, WM_KEYFIRST, 0x108, PM_REMOVE)) {}
            break;
        }
        case kIdleMessage:
            // An error of background work is told here, outside that work.
            if (app != nullptr && theMessageLoopFlags->pendingErrorText != 0) {
                const auto text = static_cast<uint32_t>(theMessageLoopFlags->pendingErrorText);
                // Cleared before the box is shown: should another idle message arrive while the
                // box is open, it must not show the same error again.
                theMessageLoopFlags->pendingErrorText = 0;
                ShowErrorBox(window, text);
                return 0;
            }
            // The idle turn first gives a due autosave its chance, then lets the active document
            // frame do a step of its work.
            FrameDefaultMessage(window, message, wParam, lParam);
            ForwardToActiveFrame(message, wParam, lParam);
            // An error of that work is told by the next turn; with no
            // background work left the loop may wait for input again.
            if (app != nullptr && theMessageLoopFlags->pendingErrorText != 0)
                SetIdleTargetWindow(window);
            else if (!BackgroundWorkPending())
                SetIdleTargetWindow(nullptr);
            return 0;
        case kFrameShowContextStrips:
            ShowContextStrips(LOWORD(wParam), 0);
            break;
        case 1142:
        case 1143:
            // The frame's own answer is returned here, so its existence is tested first instead of
            // taking a 0 for an answer.
            if (ActiveFrameWindow() != nullptr) return ForwardToActiveFrame(message, wParam, lParam);
            break;
        // This is a message number. The strip command with the same number arrives inside
        // WM_COMMAND and does not come here.
        case 1281:
            ForwardToActiveFrame(message, wParam, lParam);
            return 0;
        default:
            return FrameDefaultMessage(window, message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
