#include "document/model/document_hooks.h"

namespace {

DocumentKeyTableHooks documentKeyTableHooks;
DocumentChangeHooks documentChangeHooks;
HiddenDocumentHooks hiddenDocumentHooks;
DocumentReleaseHooks documentReleaseHooks;

}  // namespace

void SetDocumentKeyTableHooks(const DocumentKeyTableHooks& hooks) { documentKeyTableHooks = hooks; }
const DocumentKeyTableHooks& TheDocumentKeyTableHooks() { return documentKeyTableHooks; }

void SetDocumentChangeHooks(const DocumentChangeHooks& hooks) { documentChangeHooks = hooks; }

void RecordLastEditor(Document* document) {
    if (documentChangeHooks.recordEditor) documentChangeHooks.recordEditor(document);
}

void NoteViewFormatsChanged(DocumentView* view) {
    if (documentChangeHooks.formatsChanged) documentChangeHooks.formatsChanged(view);
}

void SetHiddenDocumentHooks(const HiddenDocumentHooks& hooks) { hiddenDocumentHooks = hooks; }

int ReadIntoHiddenView(Document* document, DocumentView* view, const char* path, int format) {
    if (!hiddenDocumentHooks.openIntoView) return 0;
    return hiddenDocumentHooks.openIntoView(document, view, path, format, 0, 0, 1);
}

void SetDocumentReleaseHooks(const DocumentReleaseHooks& hooks) { documentReleaseHooks = hooks; }
const DocumentReleaseHooks& TheDocumentReleaseHooks() { return documentReleaseHooks; }
