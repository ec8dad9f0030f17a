// The screen-sized main window that document views of a benchmark open in.
#pragma once

#include "platform/windows/display_facts.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "views/window/document_frame.h"
#include "views/window/view_context.h"
#include "wince/windows.h"

namespace bench_window {

// Registers the window classes, then opens a visible popup over the whole screen and publishes it
// in the program's shared facts; BenchMain has to be registered before CreateAppWindow can name
// it.
inline HWND OpenMainWindow() {
    WindowClassRecord r = {0, DefWindowProcW, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "BenchMain"};
    RegisterAppWindowClass(&r);
    RegisterDocumentWindowClasses();
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    HWND main = CreateAppWindow("BenchMain", "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr, nullptr,
                                nullptr);
    // These facts are global state, so the latest main window is the one that counts.
    TheProgramFacts()->frameWindow = main;
    TheDisplayFacts()->scrollBarOptions = 3;
    InitScreenMetrics();
    return main;
}

}  // namespace bench_window
