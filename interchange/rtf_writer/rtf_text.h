// The text of flows as RTF: paragraphs with their formatting, their bytes
// with escapes, and their inline codes (attribute changes, objects, fields,
// optional hyphens); generated index and contents regions as one field each.
#pragma once
#include <cstdint>

struct Paragraph;
struct RtfWriteState;
struct TextFlow;

constexpr int kRtfNoEndWord = -1;

// Writes the flow; endWord (a word index, or kRtfNoEndWord) follows its last
// paragraph, every other paragraph ends with \par.
int WriteRtfFlow(RtfWriteState* state, TextFlow* flow, int endWord);
int RtfWriteText(RtfWriteState* state, Paragraph* paragraph, int endWord);
// A field with the instruction (field-name entry, and the argument after a
// blank when given), leaving its result group open.
int OpenRtfFieldResult(RtfWriteState* state, int fieldName, const char* argument);
int CloseRtfFieldResult(RtfWriteState* state);
// The field that carries the document's data-source path, when it has one.
int WriteRtfDataSourceField(RtfWriteState* state);
// The visible bytes of a paragraph from offset (codes skipped): their count,
// or, with a buffer (paragraph length + 1 bytes), copied and terminated.
int32_t ExtractParagraphText(const Paragraph* paragraph, uint16_t offset, char* buffer);
