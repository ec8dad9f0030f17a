// Test and automation interface of the device: input as a person would give
// it, running the message loop until nothing is left to do, a clock that
// only moves when told, the screen as a PNG file, and what message boxes said.
#pragma once
#include "wince/api/types.h"

#define QWK_MOD_SHIFT 1
#define QWK_MOD_CTRL 2
#define QWK_MOD_ALT 4

// Presses and releases a virtual key with the given modifier keys held.
void QwkTestKey(BYTE virtual_key, UINT modifiers);
void QwkTestKeyDown(BYTE virtual_key);
void QwkTestKeyUp(BYTE virtual_key);
// Typed characters, as a keyboard layout delivers them.
void QwkTestChar(WCHAR ch);
void QwkTestText(LPCWSTR text);
// The pen (the left button) at screen points; a tap is down and up.
void QwkTestPenDown(int x, int y);
void QwkTestPenMove(int x, int y);
void QwkTestPenUp(int x, int y);
void QwkTestTap(int x, int y);
// A tap-and-hold: the right button pressed and released.
void QwkTestPenHold(int x, int y);
// Takes, translates and dispatches messages until no input, posted message,
// pending paint or due timer is left; returns the messages handled.
int QwkTestRunUntilIdle();
// With the manual clock, time (timers, double-clicks, caret) moves only
// through QwkTestAdvanceTime; waiting in a message loop advances it too.
void QwkTestUseManualClock(BOOL manual);
void QwkTestAdvanceTime(DWORD milliseconds);
// Writes the screen as presented (caret included) to a PNG file.
BOOL QwkTestSaveScreen(const char* path);
// Whether a person sits at the screen: FALSE on the headless screen without a
// script, where a modal loop with nothing left to do must answer for itself
// (as message boxes do).
BOOL QwkScreenHasUser();
// The caption and text of the last message box shown, and how many were shown.
int QwkTestLastMessageBoxText(LPWSTR buffer, int size);
int QwkTestLastMessageBoxCaption(LPWSTR buffer, int size);
int QwkTestMessageBoxCount();
int QwkTestBeepCount();
// The desktop's text clipboard as the other programs of the desktop see it
// (UTF-8): putting text there as one of them would, and reading what this
// program gave it. Reading gives the text's length in bytes (it is cut and
// terminated to fit the buffer), or -1 when the desktop holds no text.
BOOL QwkTestSetDesktopText(const char* utf8);
int QwkTestGetDesktopText(char* buffer, int size);
