/*
 * Holds one table of function pointers for each kind of work the layers above do for a document,
 * and calls through them on the model's behalf. A setter copies the whole table, so the caller's
 * struct need not outlive the call, and a later call replaces every entry. The tables start
 * zeroed, so until a setter runs the wrappers here do nothing or return 0. The getters hand out
 * the table itself, where an entry may still be null.
 */
#include "document/model/document_hooks.h"

#include "document/model/document.h"

namespace {

DocumentKeyTableHooks documentKeyTableHooks;
DocumentChangeHooks documentChangeHooks;
HiddenDocumentHooks hiddenDocumentHooks;
DocumentReleaseHooks documentReleaseHooks;
DocumentObjectHooks documentObjectHooks;
DocumentFieldHooks documentFieldHooks;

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
    // The fixed arguments are fromTemplate 0, setTitle 0 and force 1.
    return hiddenDocumentHooks.openIntoView(document, view, path, format, 0, 0, 1);
}

void SetDocumentReleaseHooks(const DocumentReleaseHooks& hooks) { documentReleaseHooks = hooks; }
const DocumentReleaseHooks& TheDocumentReleaseHooks() { return documentReleaseHooks; }

void SetDocumentObjectHooks(const DocumentObjectHooks& hooks) { documentObjectHooks = hooks; }
const DocumentObjectHooks& TheDocumentObjectHooks() { return documentObjectHooks; }

int DestroyDocumentObject(Document* document, DocObject* object) {
    // Without a hook the result is 0, the same as for an object that was kept, so a caller must
    // not take the object as gone.
    return documentObjectHooks.destroyObject ? documentObjectHooks.destroyObject(document, object) : 0;
}

void ReleaseObjectsOutsidePools(Document* document) {
    if (documentObjectHooks.releaseHeapData) documentObjectHooks.releaseHeapData(document);
}

void NoteObjectListChanged(Document* document) {
    // Only the head of the document's view list is told, which is where CreateView puts the newest
    // view.
    if (document->firstView) NoteViewObjectListChanged(document, document->firstView);
}

void NoteViewObjectListChanged(Document* document, DocumentView* view) {
    if (documentObjectHooks.objectListChanged) documentObjectHooks.objectListChanged(document, view);
}

void SelectObjectInView(DocumentView* view, DocObject* object, int extend) {
    // The hook's int result is dropped, so a caller cannot tell whether anything was selected.
    if (documentObjectHooks.selectInView) documentObjectHooks.selectInView(view, object, extend);
}

void InvalidateDocumentObject(Document* document, DocObject* object) {
    if (documentObjectHooks.invalidate) documentObjectHooks.invalidate(document, object);
}

void SetDocumentFieldHooks(const DocumentFieldHooks& hooks) { documentFieldHooks = hooks; }
const DocumentFieldHooks& TheDocumentFieldHooks() { return documentFieldHooks; }
