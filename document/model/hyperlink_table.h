// The document's hyperlink table. Text carries a link through the hyperlink
// word of its character format, an index into the table; entry 0 is the
// blank link, and entries are never removed, so an index stays valid. The
// entries are one heap block of the document's own.
#pragma once
#include <cstdint>

struct Document;

constexpr int kHyperlinkTextSize = 256;  // 255 characters
// The kind of a link to a file or address, in the first of the extra bytes.
constexpr uint8_t kHyperlinkTypeAddress = 5;
// More entries than this are not added: the text then carries no link.
constexpr int32_t kMaxHyperlinks = 10000;

struct HyperlinkEntry {
    char address[kHyperlinkTextSize];
    char anchor[kHyperlinkTextSize];
    uint8_t extra[22];
};

static_assert(sizeof(HyperlinkEntry) == 534);

// The index of an entry with the same address and anchor (letter case
// ignored), else of a free slot or a new entry that takes a copy. 0 (the
// blank link) for an empty record or a full table; -1 when the table cannot
// grow. A copy without a kind gets kHyperlinkTypeAddress.
int AddHyperlink(Document* document, const HyperlinkEntry* entry);

// Frees the table's heap block; the document has no entries then.
void FreeHyperlinkTable(Document* document);
