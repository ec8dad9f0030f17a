/*
 * Keeps the program's single, zero-initialised opening record and hands out its address.
 */
#include "docfile/document_opening.h"

namespace {

DocumentOpening documentOpening;

}  // namespace

DocumentOpening* TheDocumentOpening() { return &documentOpening; }
