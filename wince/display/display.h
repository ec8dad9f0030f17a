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

}  // namespace wince::display
