// Text flows in native files: the flow block with its paragraphs, their text,
// anchored objects and line layout, the page records and, for the main text,
// the table of paragraph positions that lets a large document be read on
// demand.
#pragma once
#include <cstdint>

struct Document;
struct FileStream;
struct NativeFileState;
struct Paragraph;
struct TextFlow;

constexpr uint32_t kMaxTableParagraphs = 4 * 16128;

int WriteFlowBlock(NativeFileState* file, TextFlow* flow, FileStream* stream, int withPositionTable);
// Reads a whole flow block into the flow (kind flags and owner as for a new flow).
int ReadFlowBlock(NativeFileState* file, Document* document, TextFlow* flow, FileStream* stream, const char* path,
                  uint16_t kindFlags, void* owner);
// The main text: only its first two paragraphs when the block has a position
// table and lazy is set; the others stay in the file (see ReadFileParagraph)
// and the flow is queued to be laid out, and so read, from its start.
int ReadMainText(NativeFileState* file, Document* document, TextFlow* flow, FileStream* stream, const char* path,
                 int lazy);
// One paragraph at the stream's position, linked after previous.
Paragraph* ReadParagraph(NativeFileState* file, TextFlow* flow, Paragraph* previous, uint16_t ordinal,
                         FileStream* stream, const char* path);

// Reads the main text's paragraph with this file index at the position of
// the document's open file and links it after previous; NULL on failure. A
// failure ends the reading on demand, shows the damage and marks the
// document so that it is never saved over its file.
Paragraph* ReadFileParagraph(TextFlow* flow, Paragraph* previous, uint32_t fileIndex);
// Indexes a paragraph read from a file keeps into the pools and the flow's
// page records are made to name records that exist (0 otherwise).
void CheckParagraphReferences(Document* document, TextFlow* flow, Paragraph* paragraph);
// Brings every paragraph still in the file into memory; 0 when one fails.
int ReadRemainingParagraphs(Document* document);
// Frees the position table of a main text read on demand.
void FreePositionTable(Document* document);
