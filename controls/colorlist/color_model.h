// The colours the colour lists and the colour dialog offer: conversions
// between the colour models, unique names, and the user colours of the
// current palette selection as the dialog edits them.
#pragma once
#include <cstdint>

struct PaletteEntry;

void RgbToCmyk(uint8_t red, uint8_t green, uint8_t blue, uint8_t out[4]);
// out: hue as a little-endian 16-bit value (0-359), saturation, brightness.
void RgbToHsb(uint8_t red, uint8_t green, uint8_t blue, uint8_t out[4]);

// out (20 bytes) = wanted, numbered on ("Blue 2", "Red8") until no colour
// has the name, ignoring case; at most 19 characters.
void MakeUniqueColorName(char* out, const char* wanted);

// A copy of the user colours, for a Cancel. The copy has brushes of its own,
// so that changing or deleting a live colour never frees a brush it uses.
void SaveUserColors(int32_t* count, PaletteEntry** copy);
// restore: the copy becomes the user colours (the edited ones are freed);
// otherwise the copy is freed. Without a copy nothing changes.
void RestoreUserColors(int32_t count, PaletteEntry* copy, int restore);
// 1 when the user colours differ from the copy in count, name, model or components.
int UserColorsChanged(int32_t count, const PaletteEntry* copy);

// Gives a user colour a new model, components and name (NULL keeps it); 0
// for a built-in colour or an index out of range.
int ModifyUserColor(int index, uint16_t model, const uint8_t* components, const char* name);
// Deletes a user colour. The colours after it keep their numbers, which
// documents store: a colour in the middle stays as an unnamed place that the
// lists leave out, and only the end of the table shrinks. 1, or 0 for an
// index that names no user colour.
int DeleteUserColor(int index);
// Whether a palette index names a colour the lists show.
int IsListedColor(int index);

// Colour lists show the built-in colours, then the listed user colours.
int ColorListPositionOfIndex(int index);
// -1 for a position past the colours.
int ColorListIndexOfPosition(int position);

// The current user colours become the program's own empty table.
int SelectDefaultUserColors();
