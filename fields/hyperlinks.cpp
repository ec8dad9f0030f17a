// Interim service: the document's hyperlink table, until the fields are built.
#include "fields/hyperlinks.h"

#include "base/text/format_text.h"
#include "document/formats/format_table.h"

int AddHyperlink(Document* document, const HyperlinkEntry* entry) {
    HyperlinkEntry* slot =
        GrowPool(document, &document->hyperlinks, static_cast<int32_t>(kMaxPoolBlock / sizeof(HyperlinkEntry)));
    if (!slot) return -1;
    *slot = *entry;
    return document->hyperlinks.count - 1;
}

void FormatLinkTarget(const HyperlinkEntry* entry, char* buffer, int size) {
    if (size <= 0) return;
    if (!entry->anchor[0])
        FormatText(buffer, static_cast<uint32_t>(size), "%s", entry->address);
    else if (!entry->address[0])
        FormatText(buffer, static_cast<uint32_t>(size), "#%s", entry->anchor);
    else
        FormatText(buffer, static_cast<uint32_t>(size), "%s#%s", entry->address, entry->anchor);
}
