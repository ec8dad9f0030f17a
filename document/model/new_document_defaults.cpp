/*
 * Holds the single shared defaults record and hands out its address.
 */
#include "document/model/new_document_defaults.h"

namespace {

NewDocumentDefaults newDocumentDefaults;

}  // namespace

NewDocumentDefaults* TheNewDocumentDefaults() { return &newDocumentDefaults; }
