// RTF files: any bytes are recognised or refused, and what is read is a
// well-formed flow: linked paragraphs whose codes are whole and whose object
// anchors name live objects.
#include <cstdint>
#include <string>

#include "base/files/file_operations.h"
#include "base/files/file_stream.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "fuzz/support/fuzz_support.h"
#include "interchange/rtf_reader/rtf_reader.h"
#include "pictures/pictures.h"

namespace {

// Walks one flow from its first paragraph along the next links; the caller runs it on the main
// flow and on the flow of each text frame.
void CheckFlow(Document* document, const TextFlow* flow) {
    FUZZ_CHECK(flow->firstParagraph != nullptr, "a flow keeps its final paragraph");
    const Paragraph* previous = nullptr;
    // As previous starts out null, the first paragraph must have no back link.
    for (const Paragraph* p = flow->firstParagraph; p; p = p->next) {
        FUZZ_CHECK(p->previous == previous, "paragraph links");
        // The zero stands just past the counted bytes: a paragraph of length 5 has it at text[5].
        FUZZ_CHECK(p->text[p->length] == 0, "text terminated");
        FUZZ_CHECK(CheckParagraphText(document, p->text, p->length) == 1, "codes whole in a paragraph of %u bytes",
                   p->length);
        // The format is an index into the document's pool: with 3 formats, 2 passes and 3 fails.
        FUZZ_CHECK(p->paraFormat < document->paraFormats.count, "paragraph format %u", p->paraFormat);
        previous = p;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // libFuzzer calls this once, before the first input, so every run shares what is loaded here.
    OpenFuzzProgramResources();
    LoadBuiltinPalette();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    // The first byte is not part of the RTF: its low bit alone makes the flags, so 2 reads as 0
    // and 3 as 1.
    const int flags = in.byte() & 1;
    const std::string bytes = in.rest();
    FuzzScratch& scratch = FuzzScratch::Get();
    scratch.write("in.rtf", bytes);
    ReserveEmergencyMemory(0);
    Document* document = CreateDocument(nullptr, 0);
    FUZZ_CHECK(document != nullptr);
    FileStream* stream = OpenStream(scratch.device("in.rtf").c_str(), "rb");
    FUZZ_CHECK(stream != nullptr);
    const int result = ReadRtfDocument(document, stream, flags);
    FileClose(stream);
    // The checks below run for each of the three results, so a refused file must leave a
    // well-formed document too.
    FUZZ_CHECK(result >= -1 && result <= 1, "result %d", result);
    CheckFlow(document, document->mainFlow);
    // The final paragraph does not count, so the main flow needs at least two; a frame's flow may
    // hold the final one alone. CheckFlow has already shown that the first exists.
    FUZZ_CHECK(document->mainFlow->firstParagraph->next != nullptr, "the main flow holds a paragraph");
    // Frames come from the document's object list, not from the anchors in the text.
    for (int i = 0; i < document->objectCount; ++i) {
        const DocObject* object = document->objectList[i];
        if (object->kind == kObjectTextFrame) CheckFlow(document, static_cast<const TextFrameObject*>(object)->flow);
    }
    DestroyDocument(document);
    return 0;
}
