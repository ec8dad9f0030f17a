// Captions with '&' mnemonics: a single '&' marks the next character (drawn
// underlined), a pair of '&' shows as one '&'.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DrawingContext;
struct PenRecord;

// Size of the caption as shown (without its marking '&'). Returns 1.
int MeasureMnemonicText(DrawingContext* context, const char* text, int length, SIZE* outSize);
// Draws the caption in the current font and text colour with the mnemonic
// underlined in pen (embossed for grey text in the flat looks).
void DrawMnemonicText(DrawingContext* context, int32_t x, int32_t y, uint32_t flags, const RECT* clip, const char* text,
                      int length, PenRecord* pen);
