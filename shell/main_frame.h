// The main frame window "QWK16MdiFrame": it holds the document frames,
// takes every command of menus, keys and strips, runs the program's own and
// passes the rest to the active document frame.
#pragma once
#include <cstdint>

#include "platform/windows/frame_messages.h"
#include "resources/resource_ids.h"
#include "wince/api/types.h"

constexpr int kForwardedTextLimit = 2047;

// The frame's commands that show or hide one strip each.
constexpr int kCommandStripFirst = 1270;
constexpr int kCommandStripLast = 1288;

LRESULT CALLBACK MainFrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT FrameDefaultMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT FrameCommand(HWND window, int commandId, HWND controlWindow, int notifyCode);
LRESULT FrameDefaultCommand(HWND window, int commandId, HWND controlWindow, int notifyCode);
// The parent of the head view's window; NULL without views.
HWND ActiveFrameWindow();
LRESULT ForwardToActiveFrame(UINT message, WPARAM wParam, LPARAM lParam);
// 1 when the head view allows the program to close (or there is none).
int CanCloseFrame();
// A second start's command line (at most 2047 characters are read): its
// documents are opened as at start-up. 0 when a save question was cancelled.
int OpenForwardedCommandLine(const char* text, int length);
