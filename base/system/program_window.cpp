#include "base/system/program_window.h"

namespace {

HWND g_programWindow;

}  // namespace

void SetProgramWindow(HWND window) { g_programWindow = window; }
HWND ProgramWindow() { return g_programWindow; }
