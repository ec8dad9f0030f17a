#include "dialogs/dialog_running.h"

#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "controls/button/strip_button_state.h"
#include "controls/core/control_messages.h"
#include "controls/core/strip_item_hooks.h"
#include "dialogs/dialog_templates.h"
#include "dialogs/dialog_window.h"
#include "dialogs/tabbed_dialogs.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/message_loop_flags.h"
#include "platform/windows/window_utils.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// One running modal loop. Each loop has its own end request, so that a stray
// EndModalDialog (no loop running, or meant for a dialog already gone) cannot
// end a later dialog before it has shown itself.
struct ModalLoop {
    HWND dialog;
    int32_t endFlag;
    int32_t endCode;
    ModalLoop* outer;
};

ModalLoop* innermostLoop = nullptr;

constexpr LPARAM kEnterKey = static_cast<LPARAM>(13) << 16;

bool IsDialogWindow(HWND window) {
    char name[20];
    return window && GetClassNameNarrow(window, name, sizeof name) && StrCmp(name, kDialogClassName) == 0;
}

HWND OutermostAncestor(HWND window) {
    for (HWND parent = GetParent(window); parent; parent = GetParent(window)) window = parent;
    return window;
}

// The windows disabled while a dialog runs, enabled again afterwards.
struct DisabledOwners {
    HWND parent = nullptr;
    HWND owner = nullptr;

    void Disable(HWND window, bool ownerIsDialog) {
        if (!window) return;
        if (IsPageWindow(window)) parent = GetParent(window);
        if (ownerIsDialog || (GetWindowLongW(window, GWL_STYLE) & WS_POPUP))
            owner = window;
        else
            owner = OutermostAncestor(window);
        if (parent) EnableWindow(parent, FALSE);
        EnableWindow(owner, FALSE);
    }
    void Enable() const {
        if (parent && IsWindow(parent)) EnableWindow(parent, TRUE);
        if (owner && IsWindow(owner)) EnableWindow(owner, TRUE);
    }
};

// Nobody sits at the headless screen: a dialog that waits with nothing left
// to do is answered as Enter would answer it, then closed as its close box would.
void AnswerUnattended(ModalLoop* loop, int* answers) {
    if ((*answers)++ == 0)
        SendMessageW(loop->dialog, kSecondKeyMessage, 0, kEnterKey);
    else
        EndModalDialog(loop->dialog, 0);
}

ModalDialogHooks modalDialogHooks;

void EnableStrips(int modalRunning) {
    if (modalDialogHooks.enableStripsForModal) modalDialogHooks.enableStripsForModal(modalRunning);
}

}  // namespace

void SetModalDialogHooks(const ModalDialogHooks& hooks) { modalDialogHooks = hooks; }

int32_t RunDialog(HINSTANCE module, uint32_t templateId, HWND owner, DialogProc proc) {
    if (HWND hot = TheStripButtonState()->hotStripItem) SetStripItemHot(hot, 0);
    uint8_t* block = LoadDialogTemplate(module, templateId);
    if (!block) return -1;
    const int32_t result = RunModalDialog(module, block, owner, proc);
    MemFree(block);
    return result;
}

int32_t RunModalDialog(HINSTANCE module, const uint8_t* dialogTemplate, HWND owner, DialogProc proc) {
    bool ownerIsDialog = IsDialogWindow(owner);
    if (!ownerIsDialog) {
        HWND focus = GetFocus();
        if (IsDialogWindow(focus)) {
            owner = focus;
            ownerIsDialog = true;
        }
    }
    DisabledOwners disabled;
    disabled.Disable(owner, ownerIsDialog);
    // A dialog over another has the floating strips disabled already.
    if (!ownerIsDialog) EnableStrips(1);
    HWND dialog = CreateDialogFromTemplate(module, dialogTemplate, owner, proc);
    if (!dialog) {
        if (!ownerIsDialog) EnableStrips(0);
        disabled.Enable();
        return -1;
    }
    ReleaseCapture();
    if (GetWindowLongW(dialog, GWL_STYLE) & kDialogTabbed) {
        if (HWND page = GetCurrentPageWindow(dialog)) SetFocus(page);
    }
    SetWindowLongW(dialog, kDialogModelessLong, 0);

    ModalLoop loop = {dialog, 0, 0, innermostLoop};
    innermostLoop = &loop;
    int answers = 0;
    while (!loop.endFlag) {
        if (!QwkScreenHasUser() && !IsMessageWaiting()) {
            AnswerUnattended(&loop, &answers);
            continue;
        }
        TheMessageLoopFlags()->waitAllowed = 1;
        ProcessOneMessage(dialog, nullptr, 0, 0);
        if (!IsWindow(dialog) && !loop.endFlag) {
            // The dialog went without an end code (destroyed by its own procedure).
            loop.endFlag = 1;
        }
    }
    innermostLoop = loop.outer;

    if (!ownerIsDialog) EnableStrips(0);
    disabled.Enable();
    if (IsWindow(dialog)) DestroyWindow(dialog);
    if (owner && IsWindow(owner)) SetFocus(owner);
    return loop.endCode;
}

void EndModalDialog(HWND window, int32_t endCode) {
    ModalLoop* loop = innermostLoop;
    for (ModalLoop* l = innermostLoop; l; l = l->outer) {
        if (l->dialog == window) {
            loop = l;
            break;
        }
    }
    if (!loop) return;
    loop->endCode = endCode;
    loop->endFlag = 1;
}

int IsModalDialogRunning() { return innermostLoop != nullptr; }
