// The rich-text control's small subset of RTF: 8-bit text without groups, in
// which a backslash starts a control word for a font, size, colour, vertical
// position, weight, underline or italic, a tab, a line, paragraph or page
// break. Formatted text modules are stored in it too.
#pragma once
#include <cstdint>

struct CharFormat;
struct Document;
struct Paragraph;

// Writes the paragraphs from first along the chain (the last one of a flow is
// its empty final paragraph and writes nothing). With a NULL buffer only the
// length is counted. withFormats 0 writes characters and breaks only. A
// backslash of the text is written doubled, so that it reads back as itself.
// Returns the text's length + 1 for the terminator.
int32_t WriteRtfSubset(Document* document, const Paragraph* first, char* buffer, int withFormats);

// Where the reader puts what it reads: runs of paragraph text (characters
// and attribute codes) and breaks.
struct RtfSubsetSink {
    void* context;
    // 1, or 0 to stop reading.
    int (*insert)(void* context, const char* bytes, int32_t length);
    // pageBreak 0: a paragraph break; 1: a page break.
    int (*breakParagraph)(void* context, int pageBreak);
};

// Reads a subset text into the sink. With a base format, the text is followed
// by the codes that return to it. Fonts named in the text are added to the
// document's fonts. Returns 1, or 0 when memory ran out or the sink stopped.
int ParseRtfSubset(Document* document, const CharFormat* base, const char* text, int withFormats,
                   const RtfSubsetSink* sink);
