// Interim service: the document's hyperlink table, until the fields are built.
#include "fields/hyperlinks.h"

#include "document/formats/format_table.h"

int AddHyperlink(Document* document, const HyperlinkEntry* entry) {
    HyperlinkEntry* slot =
        GrowPool(document, &document->hyperlinks, static_cast<int32_t>(kMaxPoolBlock / sizeof(HyperlinkEntry)));
    if (!slot) return -1;
    *slot = *entry;
    return document->hyperlinks.count - 1;
}
