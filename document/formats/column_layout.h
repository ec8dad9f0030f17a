// Column layouts: the number of columns, their spacing, height or balancing
// and separator of one column region. Records are never shared: each region
// owns its own, only layout 0 serves everything without a region of its own.
#pragma once
#include <cstdint>

#include "document/formats/borders.h"

struct Document;
struct DocumentView;
struct Paragraph;

constexpr uint16_t kColumnsRestartHeadings = 0x01;
constexpr uint16_t kColumnsRestartHeadingsMixed = 0x02;
constexpr uint16_t kColumnsNewPage = 0x04;
constexpr uint16_t kColumnsNewPageMixed = 0x08;
constexpr uint16_t kColumnsBalanced = 0x10;
constexpr uint16_t kColumnsBalancedMixed = 0x20;
constexpr uint16_t kColumnsOptions = 0x15;
constexpr uint16_t kColumnLayoutFree = 0x8000;
constexpr uint16_t kColumnHeightToPageBottom = 0x7FFF;

struct ColumnLayout {
    uint16_t flags;
    uint16_t regionNumber;  // written by the formatter
    uint16_t columnCount;   // 1 = no columns
    uint16_t spacing;
    uint16_t height;     // ignored while balanced
    uint16_t regionTop;  // written by the formatter
    uint16_t spare;
    Border separator;
};

int AddColumnLayout(Document* document, const ColumnLayout* layout);
// Whether AddColumnLayout finds room for one more layout in the pool's block.
bool ColumnLayoutPoolHasRoom(const Document* document);
void ReleaseColumnLayout(Document* document, int index);
int MarkColumnLayoutDifferences(const ColumnLayout* layout, ColumnLayout* summary);
void MergeColumnLayout(const ColumnLayout* request, ColumnLayout* target);
bool ColumnLayoutsEqual(const ColumnLayout* a, const ColumnLayout* b);
Paragraph* RegionStartParagraph(Paragraph* paragraph);
