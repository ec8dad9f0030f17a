// Hyperlinks as the user sees and follows them. The table of a document's
// links is the model's.
#pragma once

#include "document/model/hyperlink_table.h"

struct Document;

// The displayed form of a hyperlink: "address#anchor", "#anchor" or "address",
// cut to the buffer.
void FormatLinkTarget(const HyperlinkEntry* entry, char* buffer, int size);
// A colon, two backslashes in a row or a path from the root: the path names
// its own place.
bool IsAbsolutePath(const char* path);
// A relative address of a document that has a folder is joined to that
// folder; any other address is copied. The result is empty when the joined
// path does not fit. out holds kDocumentPathSize bytes.
int ResolveLinkPath(const Document* document, const char* address, char* out);
