// What the controls of a strip do when they report: buttons send their
// commands to the main frame, groups and multi-state buttons move to their
// new state, list and edit fields keep their value while they have the focus
// and put it back when the focus leaves without a commit.
#pragma once
#include <cstdint>

#include "commandbars/strips/strip_records.h"

constexpr int kToolTipTextSize = 4050;
constexpr int kStripLabelSize = 128;

int HandleStripItemNotify(DialogRecord* record, int definition, int control, int notifyCode);
LRESULT SetStripItemState(DialogRecord* record, StripData* strip, int definition, int state, int force);
int SaveFieldValue(DialogRecord* record, StripData* strip, int definition);
void RestoreFieldValue(DialogRecord* record, StripData* strip);
void DropSavedFieldValue(StripData* strip);
int IsStripFieldUnchanged(DialogRecord* record, StripData* strip, int definition);
int ShowStripItemStatus(DialogRecord* record, int definition, int control);
int FocusStripField(HWND strip, int command);
int RefreshStripListHeight(HWND strip, int command);
int ToolTipTextSize();
