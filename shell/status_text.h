// Interim service: keeps the last text of each status field, until the main frame and its strips are built.
#pragma once
#include <cstdint>

constexpr int kStatusMessageField = 1;
// The name of the table cell at the cursor, or the range of selected cells.
constexpr int kStatusTableField = 7780;

// Shows a text (or a resource text number below 0x10000; NULL clears) in a
// status field; updateNow repaints at once. Returns 0 while no strip answers.
int SetStatusText(int field, const char* text, int updateNow);
// The text last given to a field: a copy of it, or the text number as passed
// (NULL when cleared).
const char* CurrentStatusText(int field);
