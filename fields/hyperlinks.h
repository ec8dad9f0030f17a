// Interim service: the document's hyperlink table, until the fields are built.
// The document's hyperlink table; entry 0 is the empty hyperlink.
#pragma once
#include <cstdint>

struct Document;

constexpr int kHyperlinkTextSize = 256;  // 255 characters
// The type of a link to a file or address, in the first of the extra bytes.
constexpr uint8_t kHyperlinkTypeAddress = 5;

struct HyperlinkEntry {
    char address[kHyperlinkTextSize];
    char anchor[kHyperlinkTextSize];
    uint8_t extra[22];
};

static_assert(sizeof(HyperlinkEntry) == 534);

int AddHyperlink(Document* document, const HyperlinkEntry* entry);

// The displayed form of a hyperlink: "address#anchor", "#anchor" or "address",
// cut to the buffer.
void FormatLinkTarget(const HyperlinkEntry* entry, char* buffer, int size);
