/*
 * Relays the start or end of a modal dialog to the floating strip windows, reaching each through
 * its strip's locked record.
 */
#include "commandbars/strips/modal_strips.h"

#include "commandbars/commandbars.h"
#include "wince/api/user.h"

void EnableStripsForModal(int modalRunning) {
    CommandBarRecord* bars = TheCommandBarRecord();
    if ((bars->stripState & kStripModeCustomise)) return;
    for (int i = 0; i < bars->stripCount; ++i) {
        if (!bars->stripShown[i] || !bars->stripVisible[i] || bars->stripWindow[i] == nullptr) continue;
        DialogRecord* record = LockStripRecord(bars->stripWindow[i]);
        const StripData* strip = StripOf(record);
        HWND floating = strip != nullptr ? strip->floatingWindow : nullptr;
        // The record is unlocked first, since SendMessageW runs the window's handler before it
        // returns.
        UnlockStripRecord(record);
        if (floating == nullptr) continue;
        SendMessageW(floating, WM_ACTIVATE, modalRunning ? WA_INACTIVE : WA_ACTIVE, 0);
        EnableWindow(floating, modalRunning ? FALSE : TRUE);
    }
}
