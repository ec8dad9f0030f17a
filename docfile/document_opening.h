// What the readers of a document tell its opener: set while a file is read,
// read by the opener once it is.
#pragma once
#include <cstdint>

struct DocumentOpening {
    int32_t objectsLeftOut;  // set by a reader that dropped embedded objects; the opener warns
};

DocumentOpening* TheDocumentOpening();
