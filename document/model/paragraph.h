// Paragraphs: the doubly linked chain that holds every text of a document.
// Each paragraph owns its text block, its line records and, when it opens a
// section or column region, those records; all its blocks come from the
// document's text pool.
#pragma once
#include <cstdint>

struct Document;
struct LineRecord;

// flags
constexpr uint16_t kParaTable = 0x0001;       // text is one anchor per table row
constexpr uint16_t kParaHasAnchors = 0x0002;  // anchors or note references
constexpr uint16_t kParaPageBreakBefore = 0x0004;
constexpr uint16_t kParaHeadingNumbers = 0x0008;
constexpr uint16_t kParaColumnRegion = 0x0010;  // owns its columnLayout
constexpr uint16_t kParaSectionStart = 0x0020;  // owns its section and columnLayout
constexpr uint16_t kParaColumnBreakBefore = 0x0040;
// Generated paragraphs: a table of contents, an index.
constexpr uint16_t kParaContentsResult = 0x0080;
constexpr uint16_t kParaIndexResult = 0x0100;
constexpr uint16_t kParaHasMarks = 0x0200;  // bookmark or index-entry fields
constexpr uint16_t kParaNarrowed = 0x0400;
// Change marks: every text change sets all five, a paragraph-format change
// 0xC800, a character-format change over the whole paragraph 0xA800.
constexpr uint16_t kChangeMarksText = 0xF800;
constexpr uint16_t kChangeMarksParaFormat = 0xC800;
constexpr uint16_t kChangeMarksCharFormat = 0xA800;

// A text never grows beyond what fits the largest pool block with its NUL.
constexpr uint16_t kMaxParagraphLength = 65279;
// Joins that would make a text longer than this are refused by the editor.
constexpr uint16_t kMaxJoinedLength = 65260;

// FreeParagraph mode bit: the paragraph moves, its index entries stay.
constexpr int kFreeKeepIndexEntries = 0x1;

struct Paragraph {
    uint16_t flags;
    uint16_t flags2;    // bits 0-3 outline level; 0x10 outline mode; 0x20 hidden in outline
    uint16_t rowCount;  // the formatter's keep word
    char* text;         // length bytes and a NUL
    uint16_t length;
    LineRecord* lines;  // always at least one record of room
    uint16_t lineCount;
    uint16_t paraFormat;
    uint16_t ordinal;
    uint16_t columnLayout;
    uint16_t section;
    uint16_t fileIndex;
    uint16_t numberValue;
    int16_t joinX;
    Paragraph* next;
    Paragraph* previous;
};

Paragraph* AllocParagraph(Document* document, uint16_t textLength, int lineCapacity);
void FreeParagraph(Document* document, Paragraph* paragraph, int mode);
void FreeParagraphChain(Document* document, Paragraph* first);
int SetParagraphTextLength(Paragraph* paragraph, uint16_t newLength);
int GetNextParagraphLink(Paragraph* paragraph, Paragraph** out);
int GetPreviousParagraphLink(Paragraph* paragraph, Paragraph** out);
Paragraph* FollowingParagraph(Paragraph* paragraph);
Paragraph* GetLastParagraph(Paragraph* paragraph);
