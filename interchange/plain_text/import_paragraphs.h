// Paragraphs made from imported bytes: the line buffer that grows in steps
// and splits over-long lines, the paragraphs linked into the main flow, and
// the font that imported text takes from the settings.
#pragma once
#include <cstdint>

struct Document;
struct Paragraph;

constexpr uint32_t kImportBufferStep = 256;
constexpr uint32_t kImportSplitLength = 0xFE00 - 1;  // a line this long becomes a paragraph

struct ImportBuffer {
    Document* document;
    char* bytes;
    uint32_t size;
    uint32_t length;
    int32_t tabs;     // 1 + the tabs in the buffer
    Paragraph* last;  // the paragraph the next one follows
    Paragraph* end;   // the flow's end marker
    int32_t added;    // paragraphs linked in so far
    // Recovery keeps a split line only when it reads as text.
    int (*acceptSplit)(const char* bytes, uint32_t length);
};

// The font and size of the settings become the default character format of
// paragraph format 0.
void SetImportFont(Document* document);

// Allocates the buffer; 0 when there is no memory (nothing else changed).
int BeginImport(ImportBuffer* buffer, Document* document);
// Stores bytes of one line, growing the buffer or splitting the line; 0 on failure.
int StoreImportBytes(ImportBuffer* buffer, const uint8_t* bytes, uint32_t count);
int StoreImportByte(ImportBuffer* buffer, uint8_t byte);
// The buffer becomes a paragraph after the last one and is emptied; 0 on failure.
int EndImportLine(ImportBuffer* buffer);
void DropImportLine(ImportBuffer* buffer);
// Removes the empty first paragraph when paragraphs were added, marks the
// flow for layout and frees the buffer.
void FinishImport(ImportBuffer* buffer);
// Unlinks and frees the paragraphs added so far, shows the message (no
// owner) and frees the buffer; the flow is as it was before the import.
void AbandonImport(ImportBuffer* buffer, uint32_t message);

// A paragraph holding the bytes, linked between after and before; NULL when
// it cannot be allocated.
Paragraph* AppendImportParagraph(Document* document, Paragraph* after, Paragraph* before, const char* bytes,
                                 uint32_t length, int tabs);
