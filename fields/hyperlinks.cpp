#include "fields/hyperlinks.h"

#include "base/files/paths.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "document/model/document.h"

void FormatLinkTarget(const HyperlinkEntry* entry, char* buffer, int size) {
    if (size <= 0) return;
    if (!entry->anchor[0])
        FormatText(buffer, static_cast<uint32_t>(size), "%s", entry->address);
    else if (!entry->address[0])
        FormatText(buffer, static_cast<uint32_t>(size), "#%s", entry->anchor);
    else
        FormatText(buffer, static_cast<uint32_t>(size), "%s#%s", entry->address, entry->anchor);
}

bool IsAbsolutePath(const char* path) {
    // A path from the device's root names its own place too: joined to the
    // document's folder it would name a file that is not there.
    if (path[0] == '\\' || path[0] == '/' || StrFindChar(path, ':')) return true;
    for (const char* at = StrFindChar(path, '\\'); at; at = StrFindChar(at + 1, '\\'))
        if (at[1] == '\\') return true;
    return false;
}

int ResolveLinkPath(const Document* document, const char* address, char* out) {
    out[0] = 0;
    if (IsAbsolutePath(address) || !StrFindChar(document->path, '\\')) {
        if (StrLen(address) < kDocumentPathSize) StrCopy(out, address);
        return 1;
    }
    // Too long a path joined stays empty: it names no file.
    if (!JoinPath(document->path, out, address)) out[0] = 0;
    return 1;
}
