// The memory pools a document is made and freed with.
#pragma once

struct Document;

// The three memory pools of a document; on failure frees what it made.
int CreateDocumentPools(Document* document);
// Frees whichever of the three pools exist; every block in them goes too.
void FreeDocumentPools(Document* document);
