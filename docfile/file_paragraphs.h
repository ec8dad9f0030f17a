// Interim service: paragraphs of a large document cannot be read from its file yet (the read fails and the reading
// ends), until the document files are built.
#pragma once
#include <cstdint>

struct Paragraph;
struct TextFlow;

// Reads the paragraph with the file index from the document's open file
// (positioned at its record) and links it after `previous`; NULL on failure.
Paragraph* ReadFileParagraph(TextFlow* flow, Paragraph* previous, uint32_t fileIndex);
