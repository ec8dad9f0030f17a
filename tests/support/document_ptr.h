// A whole document made by CreateDocument, destroyed with the pointer.
#pragma once
#include <memory>

#include "document/model/document.h"

struct DocumentDeleter {
    void operator()(Document* document) const { DestroyDocument(document); }
};
using DocumentPtr = std::unique_ptr<Document, DocumentDeleter>;
