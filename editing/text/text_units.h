// Positions that survive an exchange of paragraphs: paragraph numbers in a
// flow and text-unit numbers in a paragraph. A unit is a character, an
// object anchor or a field; attribute codes, spelling marks and optional
// hyphens count none, so copies with other zero-width codes agree.
#pragma once
#include <cstdint>

struct Paragraph;
struct TextFlow;

int32_t CharIndexOfOffset(const Paragraph* paragraph, uint32_t byteCount);
uint16_t OffsetOfCharIndex(const Paragraph* paragraph, int32_t unitIndex);
// Zero-based; -1 when not in the flow; with NULL the number of paragraphs.
int32_t ParagraphIndexInFlow(const TextFlow* flow, const Paragraph* paragraph);
Paragraph* ParagraphAtIndex(const TextFlow* flow, int32_t index);
int32_t CountParagraphChain(const Paragraph* paragraph);
