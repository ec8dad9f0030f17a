/*
 * Runs dialogs whose controls are described by a table of field records. A context is put on the
 * shared list before its window is created; WM_CREATE binds the window to the newest context, and
 * FieldDialogProc finds it by window from then on. WM_INITDIALOG writes the table to the controls,
 * notifications read single fields back, and OK validates them and asks the callback before the
 * dialog ends. A context is locked while it handles a message, so ending a dialog from inside a
 * handler only marks it, and the last unlock destroys it.
 */
#include "dialogs/field_dialog_engine.h"

#include "base/memory/allocator.h"
#include "controls/colorlist/color_list.h"
#include "controls/colorlist/color_list_fields.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_core.h"
#include "controls/core/control_messages.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_running.h"
#include "dialogs/dialog_templates.h"
#include "dialogs/dialog_units.h"
#include "dialogs/field_notifications.h"
#include "dialogs/field_numbers.h"
#include "dialogs/field_reading.h"
#include "dialogs/field_tables.h"
#include "dialogs/field_writing.h"
#include "dialogs/file_list_fields.h"
#include "dialogs/page_size_fields.h"
#include "dialogs/tabbed_dialogs.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/help.h"
#include "platform/windows/program_facts.h"
#include "wince/api/user.h"

namespace {

// The open field dialogs, oldest first, and the one found last.
FieldDialogContext* contexts = nullptr;
// Only a shortcut for FindFieldContext; it may be null while the list still has entries.
FieldDialogContext* current = nullptr;
// Tells a context from a later one that was allocated at the same address.
uint32_t lastSerial = 0;

constexpr int kOkId = 1;
constexpr int kCancelId = 2;
constexpr int kOtherOkId = 3;
constexpr int kCodeClicked = 2;
constexpr int kCodeChosen = 3;
constexpr int kCodeDoubleTap = 4;
constexpr int kCodeSelectionChanged = 6;
// These overlap with other codes, as 2 also means clicked, so they are tested only for the spin
// field types.
constexpr int kCodeSpinUp = 1;
constexpr int kCodeSpinDown = 2;
// Sent as lParam with a click; one less is the new check state, so minus gives 0 and plus gives 1.
constexpr WPARAM kCheckKeyMinus = 1;
constexpr WPARAM kCheckKeyPlus = 2;
constexpr int kFolderItemWidth = 12;

// The pointer may already have been freed: it is only compared, and the serial is read from the
// list entry that matches.
bool IsListed(FieldDialogContext* context, uint32_t serial) {
    for (FieldDialogContext* c = contexts; c; c = c->next)
        if (c == context && c->serial == serial) return true;
    return false;
}

// The shortcut moves to the entry before the removed one, or to null if that was the first;
// FindFieldContext then searches the list.
void RemoveFieldContext(FieldDialogContext* context) {
    FieldDialogContext* before = nullptr;
    for (FieldDialogContext** link = &contexts; *link; link = &(*link)->next) {
        if (*link != context) {
            before = *link;
            continue;
        }
        *link = context->next;
        break;
    }
    if (current == context) current = before;
    if (!contexts) GetUnitNames(nullptr);
}

// What the engine attached to the records during the dialog.
void FreeFieldData(FieldRecord* table, int32_t count) {
    for (int32_t i = 0; i < count; i++) {
        FieldRecord* f = &table[i];
        // A help button keeps its topic in mask, and the topic is set again when the dialog goes.
        if (f->type == kFieldButton && (f->options & kFieldOptionHelp)) SetHelpTopic(f->mask);
        if ((f->type == kFieldPageSize || f->type == kFieldOrientedPageSize) && f->text) {
            MemFree(f->text);
            // Cleared because the table belongs to the caller and may serve another dialog, which
            // must not free the text twice.
            f->text = nullptr;
        }
    }
}

// A context whose window never came (the dialog could not be made) or that
// its dialog left without ending it is taken off the stack and freed.
void DropLeftContext(FieldDialogContext* context, uint32_t serial) {
    // A dialog that ended normally has already freed its context, and then nothing may be touched
    // here.
    if (!IsListed(context, serial)) return;
    FreeFieldData(context->table, context->count);
    RemoveFieldContext(context);
    MemFree(context);
}

FieldDialogContext* NewContext(HINSTANCE module, FieldCallback callback, FieldRecord* table, int32_t count,
                               LPARAM extra, int modal, void* sheet) {
    // The code relies on zeroed memory: window, lockWord, filled and ended are not set below, and
    // BindFieldContext accepts only a context with a null window.
    auto* context = static_cast<FieldDialogContext*>(MemAlloc(sizeof(FieldDialogContext)));
    if (!context) return nullptr;
    context->table = table;
    context->count = count;
    context->extra = extra;
    context->modal = modal;
    context->module = module;
    context->sheet = sheet;
    context->callback = callback ? callback : DefaultFieldCallback;
    context->serial = ++lastSerial;
    PushFieldContext(context);
    return context;
}

void InitFieldDialog(FieldDialogContext* context, HWND window, LRESULT* answer) {
    // The callback may still change the records here, as they are written to the controls
    // afterwards.
    CallFieldCallback(context, nullptr, WM_INITDIALOG, 0, 0);
    WriteFieldsToControls(window, 1);
    // Set after the writing, so that notifications caused by filling the controls do not reach the
    // callback through Command.
    context->filled = 1;
    *answer = CallFieldCallback(context, nullptr, kFieldsWritten, 0, 0) == 0 ? 1 : 0;
}

// The pages of a sheet, the dialog's own fields, then the callback.
int ValidateAndCommit(FieldDialogContext* context, HWND window) {
    // Each step runs only if the one before succeeded, so the callback sees validated values and
    // has the last word: its 0 keeps the dialog open.
    if (IsTabbedWindow(window) && !ValidateSheetPages(window)) return 0;
    if (!ValidateFields(window, 1)) return 0;
    return CallFieldCallback(context, nullptr, WM_COMMAND, kOkId, 0) != 0;
}

// The end code is the id of the control that was used, so a caller can tell OK (1) from a
// double-tapped list, and both from Cancel (0).
LRESULT OkPath(FieldDialogContext* context, HWND window, int endCode) {
    const int valid = ValidateAndCommit(context, window);
    context->selectionPending = 0;
    if (!valid) {
        // A refused OK shows the table's values again, including what the callback changed.
        WriteFieldsToControls(window, 0);
        return 0;
    }
    // Makes Command stop looking up fields for notifications that still arrive while the dialog
    // goes.
    context->ended = 1;
    EndFieldDialog(window, endCode);
    return 1;
}

// The reaction of a record's type to a notification of one of its controls:
// 1 when the dialog procedure answers at once with *answer.
int ReactToNotification(FieldDialogContext* context, HWND window, FieldRecord* f, int id, int code, LPARAM lParam,
                        LRESULT* answer) {
    switch (f->type) {
        case kFieldCheckGroup:
        case kFieldTriStateGroup:
            // A check set by key names its new state, while the other clicks fall through to
            // GroupFieldClick, which works out the state itself.
            if (code == kCodeClicked && (lParam == kCheckKeyMinus || lParam == kCheckKeyPlus)) {
                SetItemCheck(window, id, static_cast<int>(lParam - 1));
                f->value = static_cast<int16_t>(lParam - 1);
                break;
            }
            [[fallthrough]];
        case kFieldRadioGroup:
        case kFieldButton:
        case kFieldOrientation:
            if (code == kCodeClicked) GroupFieldClick(window, id, f);
            break;
        case kFieldTextList:
        case kFieldIntegerList:
        case kFieldMultiSelect:
            // The double tap does the same as OK, with the list's id as the end code.
            if (code == kCodeDoubleTap && (f->options & kFieldOptionEndsDialog)) {
                *answer = OkPath(context, window, id);
                return 1;
            }
            if (code != kCodeSelectionChanged) break;
            if (f->type == kFieldMultiSelect)
                StoreMultiSelection(window, id, f);
            else
                StoreListSelection(window, id, f, LBM_GETSELECTION);
            break;
        case kFieldTextCombo:
        case kFieldIntegerCombo:
        case kFieldScaledCombo:
        case kFieldMeasurementCombo:
            if (code == kCodeClicked && (f->options & kFieldOptionEndsDialog)) {
                *answer = OkPath(context, window, id);
                return 1;
            }
            if (code == kCodeChosen) StoreListSelection(window, id, f, CBM_GETSELECTION);
            if (code == kCodeSelectionChanged && (f->options & kFieldOptionColourList))
                OpenUserColorsFromList(window, id, f->options & kFieldOptionEndsDialog);
            break;
        case kFieldOpenFile:
        case kFieldSaveFile:
        case kFieldNameFile:
            // The file list decides how to go on: answer 0, run the OK path, answer 1, or continue
            // to the field's notification in Command.
            switch (FileListCommand(window, f, id, code)) {
                case kFileListHandled:
                    *answer = 0;
                    return 1;
                case kFileListOk:
                    *answer = OkPath(context, window, id);
                    return 1;
                case kFileListAnswered:
                    *answer = 1;
                    return 1;
                default:
                    break;
            }
            break;
        case kFieldPageSize:
            // This type counts its controls from three below the record's id, so a record with id
            // 103 passes 100; the oriented type passes its id unchanged.
            PageSizeCommand(window, f, id, f->id - 3, code);
            break;
        case kFieldOrientedPageSize:
            PageSizeCommand(window, f, id, f->id, code);
            break;
        case kFieldSpinInteger:
        case kFieldSpinScaled:
        case kFieldSpinMeasurement:
            // The record is also found for the ids of its arrows, so a notification from the
            // field's own control must not count as a spin step.
            if (id != f->id && (code == kCodeSpinUp || code == kCodeSpinDown)) SpinField(window, id, code, f);
            break;
        default:
            break;
    }
    return 0;
}

// wParam holds the id in its low and the code in its high half: 0x20001 is a click on OK. Other
// codes from the OK and Cancel buttons are ignored.
LRESULT Command(FieldDialogContext* context, HWND window, WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kOkId || id == kOtherOkId) {
        if (code != kCodeClicked && code != kCodeChosen) return 0;
        return OkPath(context, window, id);
    }
    if (id == kCancelId) {
        if (code != kCodeClicked && code != kCodeChosen) return 0;
        // On a tabbed window the callback is not asked about Cancel here; its answer is not used
        // for other dialogs either, so Cancel cannot be refused.
        if (!IsTabbedWindow(window)) CallFieldCallback(context, nullptr, WM_COMMAND, kCancelId, 0);
        context->ended = 1;
        EndFieldDialog(window, 0);
        return 1;
    }
    // After the end every id counts as unknown, so no record is changed any more and only the
    // callback hears of it.
    FieldRecord* f = context->ended ? nullptr : FindContextField(context, id);
    if (!f) {
        if (CallFieldCallback(context, nullptr, WM_COMMAND, wParam, lParam)) WriteFieldsToControls(window, 0);
        return 0;
    }
    LRESULT answer = 0;
    if (ReactToNotification(context, window, f, id, code, lParam, &answer)) return answer;
    if (context->filled && (f->flags & kFieldNotify)) {
        // The table is brought up to date before the callback runs: all fields if the record asks
        // for it, otherwise just this one. A non-zero answer writes the table back to the
        // controls.
        if (f->flags & kFieldReadAll)
            ValidateFields(window, 0);
        else
            ReadField(window, f, 0);
        if (CallFieldCallback(context, f, WM_COMMAND, wParam, lParam)) WriteFieldsToControls(window, 0);
    }
    return 0;
}

LRESULT DrawRequest(FieldDialogContext* context, HWND window, WPARAM wParam, LPARAM lParam) {
    auto* request = reinterpret_cast<DrawItemRecord*>(lParam);
    FieldRecord* f = request ? FindContextField(context, static_cast<int>(request->controlId)) : nullptr;
    if (!f) return 0;
    if (IsFileListField(f->type))
        DrawFolderItem(window, f, request);
    else if (f->type == kFieldOrientation || f->type == kFieldOrientedPageSize)
        DrawOrientationPicture(window, f, request);
    else if (f->options & kFieldOptionColourList)
        DrawColorListItem(window, request, 1);
    // Called after the standard picture is drawn, so the callback can draw over it.
    if (f->flags & kFieldNotify) CallFieldCallback(context, f, kFieldDrawRequest, wParam, lParam);
    return 1;
}

LRESULT MeasureRequest(FieldDialogContext* context, WPARAM wParam, LPARAM lParam) {
    auto* request = reinterpret_cast<MeasureItemRecord*>(lParam);
    FieldRecord* f = request ? FindContextField(context, static_cast<int>(request->controlId)) : nullptr;
    if (!f) return 0;
    if (IsFileListField(f->type)) {
        request->width = kFolderItemWidth;
        // The vertical base unit is in the high half; a unit of 13 gives rows of 16 pixels.
        request->height = (GetDialogUnitBase() >> 16) + 3;
    }
    // The callback comes after the defaults and can replace the measures in the request.
    if (f->flags & kFieldNotify) CallFieldCallback(context, f, kFieldMeasureRequest, wParam, lParam);
    return 0;
}

LRESULT Dispatch(FieldDialogContext* context, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            // Done before the callback gets WM_INITDIALOG, so a position that it sets is kept.
            CenterWindowOnScreen(window);
            LRESULT answer = 0;
            InitFieldDialog(context, window, &answer);
            return answer;
        }
        case WM_COMMAND:
            return Command(context, window, wParam, lParam);
        case kFieldDisabledTap: {
            FieldRecord* f = FindContextField(context, static_cast<int>(wParam));
            if (f && (f->flags & kFieldNotify)) CallFieldCallback(context, f, message, wParam, lParam);
            return 0;
        }
        case kFieldDrawRequest:
            return DrawRequest(context, window, wParam, lParam);
        case kFieldMeasureRequest:
            return MeasureRequest(context, wParam, lParam);
        case WM_DESTROY:
            CallFieldCallback(context, nullptr, message, wParam, lParam);
            return 0;
        case WM_MOVE:
        case WM_SIZE:
        case WM_WINDOWPOSCHANGED:
        case CTL_KEYFIRST:
        case CTL_NOTIFY:
            // For these messages the callback's answer goes back to the window code, unlike that
            // for WM_DESTROY.
            return CallFieldCallback(context, nullptr, message, wParam, lParam);
        default:
            return 0;
    }
}

}  // namespace

// A null record marks a message that concerns the dialog as a whole.
LRESULT CallFieldCallback(FieldDialogContext* context, FieldRecord* record, UINT message, WPARAM wParam,
                          LPARAM lParam) {
    return context->callback(context->table, record, context->window, message, wParam, lParam, context->extra);
}

// Stands in when no callback is given. It agrees to OK, Cancel and the end of a page, and its 0
// for kFieldsWritten makes InitFieldDialog answer 1.
LRESULT DefaultFieldCallback(FieldRecord*, FieldRecord*, HWND, UINT message, WPARAM wParam, LPARAM, LPARAM) {
    if (message == WM_COMMAND) return (LOWORD(wParam) == kOkId || LOWORD(wParam) == kCancelId) ? 1 : 0;
    return message == kFieldPageMayEnd ? 1 : 0;
}

// Appended at the end, because BindFieldContext takes the last entry for the dialog being created.
void PushFieldContext(FieldDialogContext* context) {
    context->next = nullptr;
    FieldDialogContext** link = &contexts;
    while (*link) link = &(*link)->next;
    *link = context;
    current = context;
}

FieldDialogContext* FindFieldContext(HWND window) {
    // A context that waits for its window holds null there and would otherwise match.
    if (!window) return nullptr;
    if (current && current->window == window) return current;
    for (FieldDialogContext* c = contexts; c; c = c->next) {
        if (c->window != window) continue;
        current = c;
        return c;
    }
    return nullptr;
}

FieldDialogContext* BindFieldContext(HWND window) {
    FieldDialogContext* newest = contexts;
    if (!newest) return nullptr;
    while (newest->next) newest = newest->next;
    // If the newest context already has a window, this one was not announced by NewContext and
    // stays unbound.
    if (newest->window) return nullptr;
    newest->window = window;
    current = newest;
    return newest;
}

// Each holder adds 2, which leaves bit 0 free as the mark for a pending destruction.
void LockFieldContext(FieldDialogContext* context) { context->lockWord += 2; }

void UnlockFieldContext(FieldDialogContext* context) {
    const int32_t before = context->lockWord;
    context->lockWord -= 2;
    // A value of 3 is one holder plus the mark. When OK is pressed, FieldDialogProc makes it 2 and
    // EndFieldDialog 4, the mark makes 5, the inner unlock 3, and the outer unlock finds 3 and
    // destroys the context.
    if (before == 3) DestroyFieldContext(context);
}

void DestroyFieldContext(FieldDialogContext* context) {
    if (context->lockWord >= 2) {
        context->lockWord |= 1;
        return;
    }
    // Held at 2 while it goes, so that the messages the destruction causes
    // (a page's WM_DESTROY) lock and unlock it without a second destruction.
    context->lockWord = 2;
    FreeFieldData(context->table, context->count);
    // The context stays listed until the window has been dealt with, so that the messages this
    // causes still find it. The page size texts are already freed by then.
    if (context->modal)
        EndModalDialog(context->window, context->endCode);
    else if (context->window)
        DestroyWindow(context->window);
    RemoveFieldContext(context);
    MemFree(context);
}

FieldRecord* FindContextField(FieldDialogContext* context, int controlId) {
    return FindFieldRecord(context->table, context->count, controlId);
}

int RunFieldDialog(HINSTANCE module, uint32_t templateNumber, HWND owner, FieldCallback callback, FieldRecord* table,
                   int32_t count, LPARAM extra) {
    return RunSheetFieldDialog(module, templateNumber, owner, callback, table, count, extra, nullptr);
}

int RunSheetFieldDialog(HINSTANCE module, uint32_t templateNumber, HWND owner, FieldCallback callback,
                        FieldRecord* table, int32_t count, LPARAM extra, void* sheet) {
    FieldDialogContext* context = NewContext(module, callback, table, count, extra, 1, sheet);
    if (!context) return 0;
    // Copied now, since the context is usually freed by the time RunDialog returns.
    const uint32_t serial = context->serial;
    SuspendBackgroundWork();
    const int result = RunDialog(module, templateNumber, owner, FieldDialogProc);
    // Does nothing after a normal end; it cleans up when the window could not be made or went away
    // without EndFieldDialog.
    DropLeftContext(context, serial);
    ResumeBackgroundWork();
    return result;
}

// Returns while the dialog is still open, so the table has to outlive the window. With a sheet the
// window is made as a page.
HWND CreateFieldDialog(HINSTANCE module, uint32_t templateNumber, HWND owner, FieldCallback callback,
                       FieldRecord* table, int32_t count, LPARAM extra, void* sheet) {
    FieldDialogContext* context = NewContext(module, callback, table, count, extra, 0, sheet);
    if (!context) return nullptr;
    const uint32_t serial = context->serial;
    HWND window = sheet ? CreatePageById(module, templateNumber, owner, FieldDialogProc)
                        : CreateDialogById(module, templateNumber, owner, FieldDialogProc);
    if (!window) DropLeftContext(context, serial);
    return window;
}

// The lock keeps the context alive through the callback and turns the destruction below into a
// mark, which takes effect at the last unlock. The end code is stored first, so it is in place
// when the callback runs.
void EndFieldDialog(HWND dialog, int endCode) {
    FieldDialogContext* context = FindFieldContext(dialog);
    if (!context) return;
    LockFieldContext(context);
    context->endCode = endCode;
    CallFieldCallback(context, nullptr, kFieldDialogEnds, static_cast<WPARAM>(endCode), 0);
    DestroyFieldContext(context);
    UnlockFieldContext(context);
}

LRESULT FieldDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages that arrive before WM_CREATE find no context and are answered with 0.
    FieldDialogContext* context = message == WM_CREATE ? BindFieldContext(window) : FindFieldContext(window);
    if (!context) return 0;
    LockFieldContext(context);
    const LRESULT answer = Dispatch(context, window, message, wParam, lParam);
    UnlockFieldContext(context);
    return answer;
}

// The width is centred on the screen, but the height within the main frame's height, counted from
// the top of the screen: a dialog of 200 pixels and a frame of 600 give y = 200. Without a frame
// the screen height is used.
void CenterWindowOnScreen(HWND window) {
    RECT box = {};
    GetWindowRect(window, &box);
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    int frameHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT frame = {};
    HWND frameWindow = TheProgramFacts()->frameWindow;
    if (frameWindow && GetWindowRect(frameWindow, &frame)) frameHeight = frame.bottom - frame.top;
    MoveDialogOnScreen(window, (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (frameHeight - height) / 2, width, height,
                       1);
}
