// The document the clipboard's content lives in is going away.
#pragma once

struct Document;

// Called whenever a document's contents are released: what the clipboard
// holds of it moves into a private document first (imported text, which is
// the document's own, is dropped).
void ReleaseClipboardSource(Document* document);
