// The device screen as the rest of the device sees it. Internal to wince/.
#pragma once
#include <string>

namespace wince::display {

bool IsHeadless();
void Pump(int timeout_ms);
bool SaveScreenPng(const char* path);  // the presented picture, caret included
bool SetDesktopText(const std::string& utf8);
bool GetDesktopText(std::string* utf8);
bool DesktopHasText();
// What the terminal is told when the screen lives in memory without having
// been asked to (no desktop, or one that failed to open); empty when it was asked
// for (QWK_DISPLAY=headless) or a device script drives the program.
std::string HeadlessNotice(bool desktopFailed);
// Writes that notice to the terminal once, when the program first waits for input.
void TellWhyNothingShows();

}  // namespace wince::display
