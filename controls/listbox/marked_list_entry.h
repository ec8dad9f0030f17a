// Interim service: list entries drawn with small square marks, until the control toolkit's list drawing is built.
// An entry of an owner-drawn font list: its text in a given font, after a
// gutter that marks symbol fonts and character styles.
#pragma once

struct DrawItemRecord;
struct FontRecord;

// The gutter left of the text, in pixels.
constexpr int kListMarkGutter = 12;

// Draws the entry in the record's rectangle; font NULL keeps the context's
// font. 1.
int DrawMarkedListEntry(const DrawItemRecord* record, const char* text, int symbolMark, int styleMark,
                        FontRecord* font);
