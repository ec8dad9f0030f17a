// Looking at a modal dialog while it shows: a check runs inside the dialog's
// modal loop once it is painted, then Esc is pressed unless the check
// queued input of its own; screenshots go to $QWK_TEST_OUTPUT when it is set.
#pragma once
#include <functional>
#include <string>

#include "wince/api/types.h"

// Calls run, which shows a modal dialog; check gets the dialog window while it shows.
void WhileDialogShows(const std::function<void(HWND dialog)>& check, const std::function<void()>& run,
                      bool pressEscape = true);
// Drops key and pen input no window has taken yet, so that keys a test queued
// for a dialog that never came do not answer the next test's dialogs.
void DiscardQueuedInput();
// The screen as a PNG named name.png in $QWK_TEST_OUTPUT; nothing when it is not set.
void SaveScreenShot(const std::string& name);
// Where a screenshot to compare goes: name.png in $QWK_TEST_OUTPUT, else in the
// test's temporary folder, so that the comparison runs either way.
std::string ScreenShotPath(const std::string& name);
// The screen saved at ScreenShotPath(name); that path.
std::string SaveScreenToCompare(const std::string& name);
