#include "commandbars/strips/modal_strips.h"

#include "commandbars/commandbars.h"
#include "shell/shell.h"
#include "wince/api/user.h"

void EnableStripsForModal(int modalRunning) {
    AppRecord* app = TheAppRecord();
    if (app == nullptr || (app->stripState & kStripModeCustomise)) return;
    for (int i = 0; i < app->stripCount; ++i) {
        if (!app->stripShown[i] || !app->stripVisible[i] || app->stripWindow[i] == nullptr) continue;
        DialogRecord* record = LockStripRecord(app->stripWindow[i]);
        const StripData* strip = StripOf(record);
        HWND floating = strip != nullptr ? strip->floatingWindow : nullptr;
        UnlockStripRecord(record);
        if (floating == nullptr) continue;
        SendMessageW(floating, WM_ACTIVATE, modalRunning ? WA_INACTIVE : WA_ACTIVE, 0);
        EnableWindow(floating, modalRunning ? FALSE : TRUE);
    }
}
