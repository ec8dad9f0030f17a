// Shared set-up of dialog tests: the device in test mode with the
// dialog class registered, a pump over the program's one-message routine (the
// one that delivers keys a second time as key codes), and a dialog procedure
// that records the commands it receives.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "wince/api/types.h"

void PrepareDialogTests();
// Runs the program's one-message routine until nothing is left to do.
void PumpProgramLoop();

struct ReceivedCommand {
    int id;
    int code;
};
// Clicks (notify code 2) the recording procedure received, in order; cleared by PrepareDialogTests.
std::vector<ReceivedCommand>& ReceivedCommands();
// Records clicks; answers WM_INITDIALOG with 1 (focus the first tab stop);
// ends a modal loop on ids 1 and 2 with the id.
LRESULT RecordingDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Runs run(), which opens a modal dialog, and calls inside(dialog) from the
// dialog's own message loop once it shows (painted); inside must end the
// dialog, for example with an injected key.
void WhileDialogRuns(const std::function<void(HWND dialog)>& inside, const std::function<void()>& run);
