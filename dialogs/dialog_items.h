// The items of a dialog-manager window by window and control id, whether an
// item is a windowless core or a child window. Operations by window lock the
// dialog's record for their duration; those by index take a locked record.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DialogRecord;

// 0 when the window has no record or no item has the id.
LRESULT SendItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendItemMessageByIndex(DialogRecord* record, int32_t index, UINT message, WPARAM wParam, LPARAM lParam);
void InvalidateItem(HWND dialog, int id, const RECT* rect);
int EnableItem(HWND dialog, int id, int enable);
int ShowItem(HWND dialog, int id, int show);
int IsItemEnabled(HWND dialog, int id);
int GetItemRect(HWND dialog, int id, RECT* out);
void GetItemRectByIndex(DialogRecord* record, int32_t index, RECT* out);
int SetItemRect(HWND dialog, int id, const RECT* rect);
void SetItemRectByIndex(DialogRecord* record, int32_t index, const RECT* rect);
int OffsetDialogItems(DialogRecord* record, int32_t dx, int32_t dy);
HWND GetItemWindow(HWND dialog, int id);
uint32_t GetItemStyle(HWND dialog, int id);
void SetItemStyle(HWND dialog, int id, uint32_t style);
// 1 when the window has no record or no item has the id.
int32_t GetItemType(HWND dialog, int id);
LRESULT SetItemCheck(HWND dialog, int id, int state);
void CheckRadioInRange(HWND dialog, int firstId, int lastId, int checkedId);
int GetFocusItemId(HWND dialog);
int FocusItem(HWND dialog, int id);
// 0 (nothing sent) when the text is missing or empty.
int SetItemResString(HWND dialog, int id, uint32_t textId);
