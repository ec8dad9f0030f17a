// Focus inside a dialog-manager window (handed to one item core by message),
// the default push button, and the keys that move between items: Tab and
// Shift+Tab, arrows in a group, Enter, Esc and mnemonics.
#pragma once
#include <cstdint>

#include "dialogs/dialog_record.h"

// Modifier bits of a key code (virtual key in the low byte).
constexpr uint32_t kDialogKeyShift = 0x100;
constexpr uint32_t kDialogKeyCtrl = 0x200;
constexpr uint32_t kDialogKeyAlt = 0x400;

// The first tab of a tabbed dialog: tab i has the id kFirstTabId + i.
constexpr int32_t kFirstTabId = 15;

// Set while a wizard frame searches mnemonics for one of its pages.
int& MnemonicGuard();

void SetActiveItem(DialogRecord* record, int32_t index);
void SetActiveItemById(DialogRecord* record, int32_t controlId);
void ClearActiveDefaultLook(DialogRecord* record);
void DropActiveDefaultLook(DialogRecord* record);
void UpdateDefaultButtonLook(DialogRecord* record, int32_t index, uint32_t isPushButton);
void KillItemFocus(DialogRecord* record);
// 1 when the focus is where it was asked to be (or kept by a core).
int SetItemFocus(DialogRecord* record, int32_t index);
// The index that got the focus, or -1.
int32_t FocusItemByIndex(DialogRecord* record, int32_t index);
int FocusNextTabStop(DialogRecord* record, int skipPushButtons);
int FocusPrevTabStop(DialogRecord* record);
void MoveInGroup(DialogRecord* record, int step);
LRESULT HandleItemCommand(DialogRecord* record, int32_t controlId, LPARAM lParam, uint32_t notifyCode);
void HandleDialogKey(DialogRecord* record, uint32_t key, uint32_t message);
int HandleMnemonic(DialogRecord* record, int character);
void SwitchTabbedPage(DialogRecord* pageRecord, uint32_t key);
