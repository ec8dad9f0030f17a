// The main frame window "QWK16MdiFrame": it holds the document frames,
// takes every command of menus, keys and strips, runs the program's own and
// passes the rest to the active document frame.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct KeyTable;

// Private messages of the frame.
constexpr UINT kFrameShowHelpContext = 1127;
constexpr UINT kFrameShowHelp = 1128;
constexpr UINT kFrameShowContextStrips = 1130;
constexpr UINT kFrameOpenCommandLine = 1131;
constexpr UINT kFrameLayout = 1132;
constexpr UINT kFrameCloseDropDown = 1151;
constexpr UINT kFrameMayClose = 1305;
constexpr UINT kFramePointerLeftStrip = 1316;
constexpr int kForwardedTextLimit = 2047;

// Commands of the frame.
constexpr int kCommandCloseProgram = 1225;
constexpr int kCommandAbout = 1245;
constexpr int kCommandHelp = 1208;
constexpr int kCommandHelpContents = 1240;
constexpr int kCommandHelpOnTopic = 1243;
constexpr int kCommandHelpIndex = 1244;
constexpr int kCommandHelpSearch = 1247;
constexpr int kCommandHelpIndexPage = 1257;
constexpr int kCommandStripManager = 1219;
constexpr int kCommandTips = 1256;
constexpr int kCommandDocumentManager = 5610;
constexpr int kCommandNewDocument = 5600;
constexpr int kCommandNewFromDefaultTemplate = 5620;
constexpr int kCommandStripFirst = 1270;
constexpr int kCommandStripLast = 1288;

LRESULT CALLBACK MainFrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT FrameDefaultMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT FrameCommand(HWND window, int commandId, HWND controlWindow, int notifyCode);
LRESULT FrameDefaultCommand(HWND window, int commandId, HWND controlWindow, int notifyCode);
// The parent of the head view's window; NULL without views.
HWND ActiveFrameWindow();
LRESULT ForwardToActiveFrame(UINT message, WPARAM wParam, LPARAM lParam);
const KeyTable* SetAcceleratorTable(KeyTable* keyTable);
void SetFrameMenu(HMENU menu, int unused, int state);
void ShowContextStrips(int context, int flags);
// 1 when the head view allows the program to close (or there is none).
int CanCloseFrame();
void SetCloseWithDocument(int value);
// A second start's command line (at most 2047 characters are read): its
// documents are opened as at start-up. 0 when a save question was cancelled.
int OpenForwardedCommandLine(const char* text, int length);

