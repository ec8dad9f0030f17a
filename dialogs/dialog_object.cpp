/*
 * Runs a field-table dialog on behalf of an object. InitFromResource loads the table and writes
 * the object's address into its first record; DoModal then prepares, runs, checks and commits,
 * stopping at the first step that refuses. While the dialog runs, DialogFieldCallback finds the
 * object again through that first record and hands the message to DialogProcEntry, which
 * dispatches it through the message map. The object owns the table until End or the destructor
 * frees it.
 */
#include "dialogs/dialog_object.h"

#include "base/memory/allocator.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_record.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "dialogs/field_writing.h"
#include "platform/windows/window_utils.h"
#include "wince/api/user.h"

namespace {

constexpr int kArrowCursorId = 32512;
constexpr int kWaitCursorId = 32514;
constexpr int32_t kItemTypeNone = 0;

}  // namespace

DialogObject::DialogObject()
    : resourceId(0),
      param(0),
      waitCursorFlags(0),
      fieldCount(0),
      fieldTable(nullptr),
      pageIndex(0),
      ended(0),
      currentField(nullptr),
      currentTable(nullptr),
      currentExtra(0) {
    EnsureLateInit(this);
}

DialogObject::~DialogObject() {
    if (!ended) {
        // In a destructor the derived part is already gone, so only the base hook can run here. An
        // override of ReleaseHook is reached through End.
        DialogObject::ReleaseHook();
        // A command that never called End would otherwise leave its table behind.
        MemFree(fieldTable);
        fieldTable = nullptr;
        ended = 1;
    }
    EndWaitCursor();
}

LRESULT DialogObject::DefaultHandler(UINT message, WPARAM wParam, LPARAM) {
    // The whole wParam is compared, so a command with a notification code in its high word does
    // not match.
    if (message == WM_COMMAND && wParam == 1) return 1;
    return message == kFieldPageMayEnd ? 1 : 0;
}

// There is one table, whatever page is asked for.
FieldRecord* DialogObject::GetFieldTable(int32_t) { return fieldTable; }

int DialogObject::InitFromResource(HINSTANCE m, int32_t tableId, int32_t p) {
    mode = 1;
    module = m;
    resourceId = tableId;
    param = p;
    window = nullptr;
    pageIndex = 0;
    // An object may be set up more than once; the table of the earlier round goes first.
    MemFree(fieldTable);
    fieldTable = LoadFieldTable(m, static_cast<uint32_t>(tableId), &fieldCount);
    if (!fieldTable) {
        fieldCount = 0;
        return 0;
    }
    // DialogFieldCallback casts this word straight back to DialogObject, so the object must stay
    // at its address while the table is in use.
    fieldTable[0].objectWord = reinterpret_cast<uintptr_t>(this);
    // Clearing the flag makes the destructor responsible for the new table.
    ended = 0;
    return 1;
}

int DialogObject::Create() { return 1; }

LRESULT DialogObject::DialogProcEntry(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    window = w;
    return DispatchMessageMap(w, message, wParam, lParam);
}

int DialogObject::DataToControls() { return 1; }
int DialogObject::Prepare() { return DataToControls(); }
int DialogObject::ControlsToData() { return 1; }
int DialogObject::Commit() { return ControlsToData(); }

int DialogObject::Run() {
    const int code = RunFieldDialog(module, static_cast<uint32_t>(resourceId), ownerWindow, DialogFieldCallback,
                                    fieldTable, fieldCount, param);
    // A template that cannot be loaded did not run.
    return code < 0 ? 0 : code;
}

int DialogObject::CheckResultHook() { return 1; }
int DialogObject::CheckResult(int) { return CheckResultHook(); }
int DialogObject::ReleaseHook() { return 1; }

int DialogObject::End() {
    MemFree(fieldTable);
    fieldTable = nullptr;
    fieldCount = 0;
    ended = 1;
    // The hook runs last, so an override finds fieldTable already null and ended set.
    return ReleaseHook();
}

int DialogObject::DoModal() {
    if (waitCursorFlags & kWaitBeforePrepare) SetAppCursor(kWaitCursorId);
    if (!Prepare()) return 0;
    const int code = Run();
    // Zero covers both a dialog ended with 0 and a template that could not be loaded, since Run
    // turns negative codes into 0.
    if (code == 0) return 0;
    if (!CheckResult(code)) return 0;
    if (waitCursorFlags & kWaitBeforeCommit) SetAppCursor(kWaitCursorId);
    // The answer of Commit does not change the result. A wait cursor set above stays until
    // EndWaitCursor, which the destructor calls.
    Commit();
    return 1;
}

LRESULT DialogObject::AcceptOk() { return 1; }
LRESULT DialogObject::AcceptCancel() { return 1; }

void DialogObject::RefreshFields() {
    if (window) WriteFieldsToControls(window, 0);
}

void DialogObject::CloseWithOk() { EndFieldDialog(window, 1); }

int DialogObject::SetDefaultButton(int32_t controlId) {
    DialogRecord* record = LockDialogRecord(window);
    if (!record) return 1;
    const int32_t active = record->activeItem;
    // The looks change only while the active item is a core with a type; otherwise just the index
    // is stored below.
    if (active >= 0 && active < record->itemCount) {
        const int32_t type = record->items[active].type;
        if (type != kItemTypeNone && type != kItemChildWindow) {
            // The old button is found through defaultButton, so its look must be dropped before
            // the index is replaced.
            if (record->defaultButton >= 0) SendItemMessageByIndex(record, record->defaultButton, BTM_SETDEFAULT, 0, 0);
            const int32_t index = FindItemIndex(record, controlId);
            if (index >= 0) SendItemMessageByIndex(record, index, BTM_SETDEFAULT, 1, 0);
        }
    }
    const int32_t index = FindItemIndex(record, controlId);
    if (index >= 0) record->defaultButton = index;
    UnlockDialogRecord(record);
    return 1;
}

DialogObject* DialogObject::SetWaitCursorFlags(uint32_t flags) {
    waitCursorFlags = flags;
    return this;
}

void DialogObject::EndWaitCursor() {
    if (waitCursorFlags & kWaitBeforeCommit) SetAppCursor(kArrowCursorId);
    // With the flags cleared, a second call leaves the cursor alone.
    waitCursorFlags = 0;
}

int CreateWithOwner(DialogObject* dialog, HWND owner) {
    BindProxies(dialog);
    dialog->ownerWindow = owner;
    return dialog->Create();
}

int ForEachProxy(DialogObject* dialog, ProxyFunction function, void* user) {
    int32_t count = kProxyCount;
    // GetProxyMap reads and writes through its argument: given kProxyCount it stores the number of
    // proxies there, given an index it returns that proxy.
    dialog->GetProxyMap(&count);
    for (int32_t i = 0; i < count; i++) {
        // The call gets a copy, so that writing through the pointer cannot disturb the loop
        // counter.
        int32_t selector = i;
        function(dialog, dialog->GetProxyMap(&selector), user);
    }
    return 1;
}

LRESULT DialogFieldCallback(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam,
                            LPARAM lParam, LPARAM extra) {
    auto* object = table ? reinterpret_cast<DialogObject*>(table[0].objectWord) : nullptr;
    if (!object) return DefaultFieldCallback(table, record, dialog, message, wParam, lParam, extra);
    // The pointer is converted to WindowObject before it is stored as a number, so whoever reads
    // it back must cast to that same type.
    SetWindowLongW(dialog, kWindowObjectLong, reinterpret_cast<LONG_PTR>(static_cast<WindowObject*>(object)));
    // These fields describe the message being handled and are set before the dispatch. A handler
    // that causes another message to the same dialog finds them overwritten, so it must copy what
    // it needs later.
    object->currentField = record;
    object->currentTable = table;
    object->currentExtra = extra;
    return object->DialogProcEntry(dialog, message, wParam, lParam);
}
