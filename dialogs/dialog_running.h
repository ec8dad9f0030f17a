// Modal dialogs: a nested loop over the program's one-message routine, with
// the owner chain disabled, until the dialog is ended with an end code.
#pragma once
#include <cstdint>

#include "dialogs/dialog_record.h"
#include "wince/api/types.h"

// What a modal dialog asks of the control strips above it: the floating strips
// are disabled (1) while it runs and enabled again (0) when it ends. The command
// bars register it; unregistered, the strips are left as they are.
struct ModalDialogHooks {
    void (*enableStripsForModal)(int modalRunning);
};
void SetModalDialogHooks(const ModalDialogHooks& hooks);

// The end code, or -1 when the template cannot be loaded or the dialog not created.
int32_t RunDialog(HINSTANCE module, uint32_t templateId, HWND owner, DialogProc proc);
int32_t RunModalDialog(HINSTANCE module, const uint8_t* dialogTemplate, HWND owner, DialogProc proc);
// Ends the modal loop of the dialog window, or the innermost running one when
// the window runs none; nothing when no modal loop runs.
void EndModalDialog(HWND window, int32_t endCode);
// Whether a modal loop runs now.
int IsModalDialogRunning();
