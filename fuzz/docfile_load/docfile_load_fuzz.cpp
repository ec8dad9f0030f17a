// Native documents: any bytes either load into a document that holds
// together (its text walks to the end, every page has its list, every index
// names a record) or fail with a message; a document that loaded saves and
// loads again.
#include <cstdint>
#include <string>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "docfile/document_load.h"
#include "docfile/document_save.h"
#include "docfile/flow_blocks.h"
#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "fuzz/support/fuzz_support.h"

namespace {

struct DocumentHolder {
    Document* document = CreateDocument(nullptr, 0);
    ~DocumentHolder() { DestroyDocument(document); }
};

void CheckDocument(Document* d) {
    FUZZ_CHECK(d->mainFlow->firstParagraph != nullptr, "main text");
    const Paragraph* previous = nullptr;
    for (const Paragraph* p = d->mainFlow->firstParagraph; p; p = p->next) {
        FUZZ_CHECK(p->previous == previous, "paragraph links");
        FUZZ_CHECK(p->text[p->length] == 0, "text terminated");
        FUZZ_CHECK(p->paraFormat < d->paraFormats.count, "paragraph format %d", p->paraFormat);
        FUZZ_CHECK(p->section < d->sections.count, "section %d", p->section);
        previous = p;
    }
    FUZZ_CHECK(d->mainFlow->pageCount > 0 && d->pages, "page list");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    OpenFuzzProgramResources();
    ReserveEmergencyMemory(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzScratch& scratch = FuzzScratch::Get();
    scratch.write("input.qwd", data, size);
    DocumentHolder loaded;
    if (!loaded.document) return 0;
    if (!LoadDocument(loaded.document, scratch.device("input.qwd").c_str(), 0, 0)) return 0;
    if (!ReadRemainingParagraphs(loaded.document)) return 0;
    CheckDocument(loaded.document);
    FUZZ_CHECK(SaveDocument(loaded.document, scratch.device("again.qwd").c_str()) == 1, "a loaded document saves");
    DocumentHolder again;
    FUZZ_CHECK(LoadDocument(again.document, scratch.device("again.qwd").c_str(), 0, 0) != 0, "and loads again");
    FUZZ_CHECK(ReadRemainingParagraphs(again.document) == 1, "whole");
    CheckDocument(again.document);
    return 0;
}
