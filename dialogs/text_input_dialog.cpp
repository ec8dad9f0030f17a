// Interim service: the one-line input dialog shown as a message box with its prompt, until the dialog manager is built.
#include "dialogs/text_input_dialog.h"

#include "dialogs/message_boxes.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

// Without the dialog manager the prompt is still shown; its field (the
// notices' "do not show again" box) cannot be offered and stays 0.
int RunTextInputDialog(HWND owner, int32_t, int, uint32_t promptText, int32_t* value) {
    if (value) *value = 0;
    return ShowMessageBox(owner, promptText, kTextProgramName, MB_OK | MB_ICONINFORMATION) != 0 ? 1 : 0;
}
