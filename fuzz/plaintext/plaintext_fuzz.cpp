// Plain-text files and files to recover text from: any bytes give a flow of
// well-formed paragraphs; text read and written again in its own form reads
// back the same; recovered paragraphs all read as text.
#include <cstdint>
#include <string>
#include <vector>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "fuzz/support/fuzz_support.h"
#include "interchange/plain_text/text_export.h"
#include "interchange/plain_text/text_import.h"
#include "interchange/plain_text/text_recovery.h"
#include "resources/resource_ids.h"

namespace {

std::vector<std::string> FlowTexts(const Document* document) {
    std::vector<std::string> texts;
    const Paragraph* previous = nullptr;
    for (const Paragraph* p = document->mainFlow->firstParagraph; p; p = p->next) {
        FUZZ_CHECK(p->previous == previous, "paragraph links");
        FUZZ_CHECK(p->text[p->length] == 0, "text terminated");
        previous = p;
        if (p->next) texts.emplace_back(p->text, p->length);
    }
    return texts;
}

// Text that survives a write in any form: the writer turns no-break spaces into blanks.
std::vector<std::string> AsWritten(std::vector<std::string> texts) {
    for (std::string& t : texts)
        for (char& c : t)
            if (static_cast<uint8_t>(c) == 0xA0) c = ' ';
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    OpenFuzzProgramResources();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const uint8_t mode = in.byte() % 3;
    const std::string bytes = in.rest();
    FuzzScratch& scratch = FuzzScratch::Get();
    scratch.write("in.txt", bytes);
    ReserveEmergencyMemory(0);
    Document* document = CreateDocument(nullptr, 0);
    FUZZ_CHECK(document != nullptr);
    if (mode == 2) {
        FUZZ_CHECK(RecoverTextFromFile(document, scratch.device("in.txt").c_str()) == 1);
        std::vector<std::string> texts = FlowTexts(document);
        for (const std::string& t : texts)
            FUZZ_CHECK(texts.size() == 1 || LooksLikeText(t.data(), static_cast<uint32_t>(t.size())),
                       "a kept paragraph that is no text");
    } else {
        TextEncoding form = kTextEightBit;
        int32_t type = mode ? kFileTypeDosText : kFileTypeText;
        if (ImportTextFile(document, scratch.device("in.txt").c_str(), type, &form) == 1) {
            std::vector<std::string> texts = FlowTexts(document);
            for (const std::string& t : texts) {
                FUZZ_CHECK(t.size() <= 65023, "paragraph of %zu bytes", t.size());
                for (char c : t) FUZZ_CHECK(static_cast<uint8_t>(c) >= 32 || c == '\t', "control byte kept");
            }
            // Forms whose characters all have a place in them read back unchanged.
            if (form == kTextEightBit || form == kTextUtf16Le || form == kTextUtf16Be || form == kTextUtf8) {
                FUZZ_CHECK(ExportTextFile(document, scratch.device("out.txt").c_str(), form) == 1);
                Document* again = CreateDocument(nullptr, 0);
                FUZZ_CHECK(again != nullptr);
                TextEncoding formAgain = kTextEightBit;
                FUZZ_CHECK(ImportTextFile(again, scratch.device("out.txt").c_str(), type, &formAgain) == 1,
                           "a written text not read back");
                // 8-bit text that begins with the bytes of a mark goes out as UTF-8, so that it reads back whole.
                FUZZ_CHECK(formAgain == form || (form == kTextEightBit && formAgain == kTextUtf8),
                           "form %d read back as %d", form, formAgain);
                FUZZ_CHECK(FlowTexts(again) == AsWritten(texts), "texts differ after a write");
                DestroyDocument(again);
            }
        }
    }
    DestroyDocument(document);
    return 0;
}
