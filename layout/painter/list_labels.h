// The marks in front of a paragraph's first row: the bullet or number of a
// numbered paragraph, and in the outline view the symbol that tells body
// text, an expanded and a collapsed heading apart.
#pragma once
#include <cstdint>

struct Document;
struct DrawingContext;
struct LineRecord;
struct NumberingFormat;
struct Paragraph;

constexpr int kListLabelSize = 64;

// 0, or -1 when a bullet shape cannot be drawn.
int DrawListLabel(Document* document, DrawingContext* context, int32_t x, int32_t textTop, const Paragraph* paragraph,
                  const LineRecord* record);
// The label text of a number in the format's style with its texts before
// and after; out holds kListLabelSize bytes.
void FormatListNumber(const NumberingFormat* format, int32_t number, char* out);
int DrawLabelText(Document* document, DrawingContext* context, const char* text, int charFormat, int32_t x, int32_t y,
                  int colour);
// 1, 0 when the shape cannot be drawn.
int DrawBulletShape(Document* document, DrawingContext* context, int kind, int32_t width, int32_t height, int32_t x,
                    int32_t top, int32_t bottom, int colour);
int DrawOutlineSymbol(DrawingContext* context, Document* document, const Paragraph* paragraph,
                      const LineRecord* record);
