// Interim service: releasing what field codes own, until the fields are built.
// What field codes in paragraph text own outside the text, released when the
// paragraph that holds the code goes away. `data` points at the field data.
#pragma once

struct Document;

void ReleaseIndexEntryOfField(Document* document, const char* data, int flag);
void DestroyNoteOfField(Document* document, const char* data);
void ReleaseBookmarkOfField(Document* document, const char* data);
