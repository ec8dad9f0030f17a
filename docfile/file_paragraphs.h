// Interim service: no paragraph of a large document is read from its file, until the document files are built.
// The read fails and the reading ends.
#pragma once
#include <cstdint>

struct Paragraph;
struct TextFlow;

// Reads the paragraph with the file index from the document's open file
// (positioned at its record) and links it after `previous`; NULL on failure.
Paragraph* ReadFileParagraph(TextFlow* flow, Paragraph* previous, uint32_t fileIndex);
