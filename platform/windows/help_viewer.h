// The help viewer of this device: a window of the program that shows the
// help page a viewer command opens, with the texts of the resource file.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

// Opens (or brings to the front) the help window at the page of the viewer
// command: 101 the keys and menus, any other the contents. file and topic
// name what a topic-aware viewer would show; the pages here follow the
// viewer command alone. 0, as the viewer starter answers.
int ShowHelpTopic(HWND owner, const char* file, int viewerCommand, int topic);
// The help window, NULL when none is open, and the text number of its page (for tests).
HWND HelpViewerWindow();
uint32_t HelpViewerPage();
