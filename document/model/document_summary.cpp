/*
 * Allocates the summary from the text pool on first request; after a failure the next call tries
 * again.
 */
#include "document/model/document_summary.h"

#include "document/model/document.h"

DocumentSummary* EnsureDocumentSummary(Document* document) {
    if (!document->summary)
        document->summary = static_cast<DocumentSummary*>(DocumentAlloc(document, sizeof(DocumentSummary)));
    return document->summary;
}
