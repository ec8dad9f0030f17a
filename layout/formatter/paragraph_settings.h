// What the formatter takes from a paragraph before laying out its rows: its
// format, outline depth, keep rules, drop initial and border box.
#pragma once
#include <cstdint>

struct Border;
struct BorderSet;
struct Document;
struct ParaFormat;
struct Paragraph;
struct ParagraphBaseFormat;
struct TextFlow;

void LoadParagraphFormat(TextFlow* flow);
// Loads the live paragraph's format when the formatter holds another
// paragraph's (a row taken back after the next paragraph's step, a join).
void TakeLiveParagraphFormat(TextFlow* flow);
// The bookkeeping of a paragraph whose end was laid out: its collected
// flags and whether it is short enough to stay whole.
void SettleEndedParagraph(Paragraph* paragraph);
// Sets the top-border flag when the paragraph after `paragraph` starts a new box; 1.
int StartsNewBorderBox(TextFlow* flow, Paragraph* paragraph);
int32_t BorderExtent(const Border* border, int32_t distance);
// Four sides run top, bottom, left, right; margins and insets left, top,
// right, bottom: the side of each margin.
constexpr int kSideOfMargin[4] = {2, 0, 3, 1};
// The paragraph borders of a format's border index; NULL for none or a bad index.
const BorderSet* ParagraphBorders(const Document* document, int index);
// The drop initial of a paragraph format: only left and justified paragraphs show one.
const ParagraphBaseFormat* DropInitialOf(const Document* document, const ParaFormat& format);
