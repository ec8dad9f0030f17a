// The rest of the program talks to strip controls by command: messages to the
// control of a command, the highlighted button of the flat look, the menu bar
// of buttons with its pop-up menus and mnemonics, and the main title.
#pragma once
#include <cstdint>

#include "commandbars/strips/strip_records.h"

struct ButtonCore;

LRESULT SendStripItemMessage(HWND strip, int command, UINT message, WPARAM wParam, LPARAM lParam);
// Window 0: the last hot strip.
void SetStripButtonHot(HWND strip, int hot);
void UpdateMainTitle();
// 1 when the document name changed since the message field last showed it.
int MainTitleIsStale();
// 1 when no message stands in the status line's message field.
int MessageFieldIsEmpty();
// 1 when a strip took the command.
int RunStripCommand(int command);
void ActivateStripItem(StripData* strip, DialogRecord* record, int definition);
void ShowMenuBarMenu(StripData* strip, ButtonCore* button, int position, int definition, DialogRecord* record);
void PrepareMenuBarMenu(HMENU menu, int position);
// The recent-files list is the program's: its start-up code registers how its
// items are put at the end of the file menu. Unregistered, none are listed.
struct RecentFilesMenuHooks {
    void (*loadRecentFiles)(const char* section, HMENU menu);
};
void SetRecentFilesMenuHooks(const RecentFilesMenuHooks& hooks);
// Pop-up position of a menu-bar command, -1 for other commands.
int MenuBarPopupPosition(int command);
// The width kept for a pop-up of the menu bar on the screen of this size.
int32_t MenuBarPopupWidth(int position, int32_t screenHeight, int variant, int ownerDrawn);
void RefreshAllStrips(int emptinessChanged);
void UpdateMenuBarLabels(DialogRecord* record);
// The caption with a mnemonic before the first letter that one of the keys
// types; keys lists the letters in upper case.
void MarkMenuCaption(const char* caption, const char* keys, char* out, int size);
