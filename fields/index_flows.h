// The text flows an index reads and edits: the main text, the text frames
// of the pages, and the cells of the tables in any of them (nested tables too).
#pragma once
#include <cstdint>

struct Document;
struct TextFlow;

// 0 stops the walk.
typedef int (*IndexFlowVisit)(TextFlow* flow, void* user);
// Visits the main text, then the frames (a chain once) and tables of the
// pages from firstPage on; each flow is followed by the cells of its tables.
// 0 when a visit answered 0.
int ForEachIndexFlow(Document* document, int32_t firstPage, IndexFlowVisit visit, void* user);
