#include "document/model/document_hooks.h"

namespace {

DocumentKeyTableHooks documentKeyTableHooks;

}  // namespace

void SetDocumentKeyTableHooks(const DocumentKeyTableHooks& hooks) { documentKeyTableHooks = hooks; }
const DocumentKeyTableHooks& TheDocumentKeyTableHooks() { return documentKeyTableHooks; }
