// One entry of an owner-drawn list drawn with an icon before its text: the
// font lists mark styles and fonts this way.
#pragma once
#include "wince/api/types.h"

struct DrawItemRecord;
struct FontRecord;

// The default icon of an entry: the style icon instead of the font icon.
constexpr int kListEntryStyleIcon = 4;

// Icon 0 takes the default icon of the flags; font NULL keeps the context's. 1.
int DrawIconListItem(const DrawItemRecord* record, const char* text, int flags, HICON icon, FontRecord* font);
