// The layout of a strip's items: sizes of the definitions, icon slots, the
// controls made or moved for each definition, the trailing help and close
// buttons, and the stretching of list and text fields along the strip.
#pragma once
#include <cstdint>

#include "commandbars/strips/strip_records.h"

// The width of a trailing help or close button and the smallest band of a strip.
constexpr int32_t kStripButtonCell = 29;

int LayOutStrip(DialogRecord* record);
int PlaceStripItemDef(DialogRecord* record, StripData* strip, int definition, int firstItem, int32_t x, int32_t y);
void FitStripFields(DialogRecord* record, StripData* strip, int repaint);
// The definition of a dialog item: its index for the first control of a
// definition, -1 for its further controls and for items past the last.
int StripItemDefIndex(const DialogRecord* record, int itemIndex);
int IsMenuBarItem(const DialogRecord* record, int index, int isItemIndex, int textButtonsOnly);
// Kinds the strips do not know make no controls, so that one damaged
// definition leaves the rest of its strip working.
int ItemDefControlCount(const StripItemDef& def);
int ItemDefIconCount(const StripItemDef& def, int allControls);
void MeasureStripItemDef(DialogRecord* record, const StripItemDef& def, int32_t* width, int32_t* height, int layout);
uint16_t AssignIconSlots(uint16_t firstSlot, int count, StripItemDef* defs);
int32_t StripFieldHeight(const StripItemDef& def);
