/*
 * Keeps one shared window handle, without owning the window.
 */
#include "base/system/program_window.h"

namespace {

HWND programWindow;

}  // namespace

void SetProgramWindow(HWND window) { programWindow = window; }
HWND ProgramWindow() { return programWindow; }
