// What the engine does while the user taps check, radio and orientation
// groups, expand and help buttons, and the spin controls of number fields.
#pragma once

#include "wince/api/types.h"

struct FieldRecord;

void GroupFieldClick(HWND dialog, int clickedId, FieldRecord* record);
// Shows the controls of every record kept hidden until an expand button.
void ShowExpandedGroups(HWND dialog);
// Steps the record's value by its step (up for code 1, down for 2) and shows it.
void SpinField(HWND dialog, int spinId, int code, FieldRecord* record);
