// Help: the main help file, the current topic (which follows the window,
// dialog or page in front) and the context topic (which menus and some
// commands set while they run), and the help commands that show them.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

// Help commands of ShowHelp.
constexpr int kHelpContextTopic = 100;
constexpr int kHelpCurrentTopic = 101;
constexpr int kHelpContents = 102;
constexpr int kHelpIndex = 103;  // shown as the contents
constexpr int kHelpSearch = 105;
// Viewer commands: a topic, and the contents.
constexpr int kViewerTopic = 101;
constexpr int kViewerContents = 102;

constexpr int kHelpPathSize = 261;

// The help file becomes the folder of programPath plus fileName; unchanged
// when that path would be too long.
void SetHelpFilePath(const char* programPath, const char* fileName);
const char* HelpFilePath();
int32_t MapHelpTopic(int32_t number);
// Each returns the previous topic, which the caller hands back when its dialog or mode ends.
int32_t SetHelpTopic(int32_t number);
int32_t GetHelpTopic();
// The topic of no dialog in particular: 100 as set, or the topic the map makes of it.
bool IsGeneralHelpTopic(int32_t topic);
int32_t SetContextHelpTopic(int32_t number);
int32_t GetContextHelpTopic();
// Shows help for a help command (100-105); another command does nothing
// and returns command - 100.
int ShowHelp(HWND window, int command);
// Start-up: the help file named by the settings (default "QWK.hlp"), and the first topic.
void InitHelpFile(const char* programPath);
