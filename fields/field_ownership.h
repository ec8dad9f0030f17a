// Interim service: releasing what field codes own, until the fields are built.
// What field codes in paragraph text own outside the text, released when the
// paragraph that holds the code goes away. `data` points at the field data.
#pragma once

struct Document;

// A deleted index-entry field frees its place in the entry; the entry itself
// becomes free when no place of it is left, unless it is automatic. With
// onlyFlagged only an entry flagged deleted is touched. 1 when released.
int ReleaseIndexEntryOfField(Document* document, const char* data, int onlyFlagged);
void DestroyNoteOfField(Document* document, const char* data);
