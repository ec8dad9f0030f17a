// Moving the records of a row segment to their final x by the paragraph's
// alignment, once, and spreading a justified segment over its blanks.
#pragma once
#include <cstdint>

struct Paragraph;
struct TextFlow;

void AlignLineSegment(TextFlow* flow, Paragraph* paragraph, int lineIndex);
// Right end of the visible content of a record (trailing blanks and the
// formatting mark left out); the content length when asked.
int32_t RowContentRight(TextFlow* flow, Paragraph* paragraph, int lineIndex, int* contentLength);
void JustifyRow(Paragraph* paragraph, int first, int lastRelative, int32_t contentWidth, int lastLength);
