// The running program as the windowing layer and everything above it know it:
// its instance, its main frame and where it is in its life. The shell sets them.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct ProgramFacts {
    HINSTANCE instance;
    HINSTANCE resourceModule;       // stays 0
    HWND frameWindow;               // main frame window; base learns it through SetProgramWindow
    int32_t closeWithDocument = 1;  // the frame closes when its last document closes
    int32_t shuttingDown;           // set before the settings are written at exit
    int32_t platformCode;           // the device kind: 7 on this platform
};

ProgramFacts* TheProgramFacts();
// The main frame is there but not shown (a file printed at start-up, after
// which the program ends): no one sees a dialog or answers a question.
bool IsProgramUnattended();
