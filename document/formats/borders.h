// Border lines, fills, the paragraph border set and the table cell borders.
#pragma once
#include <cstdint>

struct Document;

constexpr uint8_t kBorderNone = 0;
constexpr uint8_t kBorderSingle = 1;
constexpr uint8_t kBorderDouble = 2;
constexpr uint8_t kBorderKindUnset = 3;      // change requests and summaries; drawn as single
constexpr int16_t kBorderDefaultWidth = 17;  // about one point
constexpr uint8_t kShadingPatternUnset = 0xFF;

// One border line; widths in 1/1200 inch, colour a palette index.
struct Border {
    uint8_t kind;
    uint8_t unused;
    int16_t width;
    int16_t gap;
    int16_t outerWidth;
    int16_t colour;
};

// One fill: pattern 0 none, 1 a tint by percent, 2-14 hatches.
struct Shading {
    uint8_t unused;
    uint8_t pattern;
    uint8_t percent;
    uint8_t percent2;
    int16_t foreground;
    int16_t background;
};

constexpr uint8_t kBorderSetOptionUnset = 0x02;  // change requests: bit 0 not set
constexpr uint8_t kBorderSetFree = 0x80;

struct BorderSet {
    Border between;  // between paragraphs of one box
    Border top;
    Border bottom;
    Border left;
    Border right;
    int16_t spare;
    int16_t distances[4];  // left, top, right, bottom
    Shading shading;
    uint8_t boxWidth;  // 1 column, 2 row segments, 3 text
    uint8_t options;
};

struct CellBorders {
    Border sides[4];
    uint16_t free;  // nonzero = free slot
    Shading shading;
};

static_assert(sizeof(Border) == 10 && sizeof(Shading) == 8);
static_assert(sizeof(BorderSet) == 70 && sizeof(CellBorders) == 50);

void InitBorders(Border* borders, int n);
void InitShading(Shading* shading);
void InitCellBorders(CellBorders* borders);
void InitBordersUnset(Border* borders, int n);
void InitShadingUnset(Shading* shading);
void InitBorderSetChange(BorderSet* set);
void FillUnsetWords(int16_t* words, int n);

Border* MergeBorderList(const Border* source, Border* target, int n);
void MergeFourBorders(const Border* source, Border* target);
void MergeShading(const Shading* source, Shading* target);

int MarkBorderDifferences(const Border* border, Border* summary);
int MarkFourBorderDifferences(const Border* borders, Border* summary);
int MarkShadingDifferences(const Shading* shading, Shading* summary);
void MarkBorderSetDifferences(const BorderSet* set, BorderSet* summary);

int MatchWordsWithUnset(const int16_t* a, const int16_t* b, int n);
int MatchBytesWithUnset(const uint8_t* a, const uint8_t* b, int n);
int MatchBorders(const Border* a, const Border* b);
int ShadingsMatch(const Shading* a, const Shading* b);
int BorderSetsMatch(const BorderSet* a, const BorderSet* b);
int CellBordersMatch(const CellBorders* a, const CellBorders* b);

int InternBorderSet(Document* document, const BorderSet* set);
int InternCellBorders(Document* document, const CellBorders* borders);
int ApplyBorderSetChange(Document* document, int index, const BorderSet* change);
