// What the table reader's files share: the sizes a table read starts with,
// and the making of a table object in the text and of its anchor.
#pragma once
#include <cstdint>

struct Paragraph;
struct RtfReaderState;
struct RtfTableState;
struct TextFlow;

constexpr int32_t kDefaultCellWidth = 1200;
constexpr int16_t kMinimumRowHeight = 300;
constexpr uint32_t kTableObjectFlags = 0x4002;
// A frame read as a table: the inner margins of its cell, half its extra size.
constexpr int16_t kFrameCellMargin = 120;

// RTF has no mark between tables that follow one another: the anchor of a table read right after
// another takes that table's place (see the definition for the breaks that keep them apart).
void RtfStandWithTableBefore(Paragraph* anchor);
// A table object anchored in the paragraph of the flow, with a table of one row and cell open; 0, or 1 on failure.
int RtfStartTable(RtfReaderState* state, TextFlow* flow, Paragraph* anchor);
// The row definition of a table that ends goes on to the table that takes its next row.
void RtfTakeRowDefinition(RtfTableState* open, const RtfTableState& definition);
// Where a table in the text stands: at its row's left edge, or at that of the cell of a frame kept in the text.
int16_t RtfTableLeftEdge(const RtfReaderState* state);
// The empty paragraph made for the open table goes, with the frame made for nothing but it.
void RtfDropTableAnchor(RtfReaderState* state);
