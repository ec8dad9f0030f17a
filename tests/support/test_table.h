// Tables of text cells anchored in a paragraph of the main text, for tests
// that lay tables out and draw them.
#pragma once
#include <string>

struct Document;
struct Paragraph;
struct Table;
struct TableObject;
struct TextFlow;

constexpr int16_t kTestCellWidth = 1500;
constexpr int16_t kTestCellMargin = 60;

// A cell flow one cell wide with small margins.
TextFlow* MakeCellFlow(Document* document, Table* table, const std::string& text);
// rows x columns cells, each holding the text.
Table* MakeTextTable(Document* document, int rows, int columns, const std::string& text);
// The table as an object anchored in the paragraph, one anchor per row.
TableObject* AnchorTable(Document* document, Table* table, Paragraph* paragraph);
