// Interim service: footnote codes, until fields are built.
// A footnote is a text frame (flags kObjectInline, page -1) holding the note's
// text; the reference in the text and the note's own mark at the start of the
// note are field codes of kind 10 that name the frame by its handle.
#pragma once
#include <cstdint>

struct Document;
struct DocObject;
struct Paragraph;

constexpr int kFootnoteCodeLength = 62;  // the whole code
constexpr int kFootnoteMarkSize = 30;    // own mark text, at most 29 characters
// Data offsets of a footnote code.
constexpr int kFootnoteValueOffset = 0;         // 0 the note's own code, 1 the reference
constexpr int kFootnoteFrameOffset = 2;         // u32 handle of the note frame
constexpr int kFootnoteRegistrationOffset = 6;  // u16 the note's place in the note list + 1, 0 none
constexpr int kFootnoteNumberOffset = 8;        // u16 the number last written into the mark
constexpr int kFootnoteMarkOffset = 10;         // own mark text; empty = numbered automatically
constexpr uint8_t kFootnoteOwnCode = 0;
constexpr uint8_t kFootnoteReference = 1;

// One registered note of the document's note list, in document order.
struct NoteEntry {
    DocObject* frame;      // the note's text frame; NULL ends a walk of the list
    Paragraph* paragraph;  // of the reference
    int32_t ordinal;       // of that paragraph
    int32_t offset;        // of the reference's code in the paragraph text
    int32_t page;          // of the reference; -1 while notes stand after the text
    int32_t number;        // shown
    int32_t height;        // of the note: the frame's less its top and bottom distances
};

// Writes the 62-byte footnote code of the frame into buffer.
void BuildFootnoteCode(Document* document, char* buffer, DocObject* noteFrame, const char* ownMark, int value);
// Whether the code's mark is numbered automatically: empty until numbered,
// then the number last written into it; any other mark is the user's own.
bool IsNumberedNoteMark(const char* code);
// The note frame a footnote code names, NULL when it names none of this document.
DocObject* FootnoteFrameOfCode(Document* document, const char* code);
