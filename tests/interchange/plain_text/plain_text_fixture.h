// A created document and a scratch folder for the plain-text tests.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/memory/allocator.h"
#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "tests/support/document_ptr.h"
#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"
#include "wince/api/testing.h"

using Texts = std::vector<std::string>;

inline Texts FlowTexts(const Document* document) {
    Texts texts;
    // Stops before the last paragraph of the chain, which closes the flow and is not part of the
    // text. Length is used instead of a terminator, since inline codes may contain zero bytes.
    for (const Paragraph* p = document->mainFlow->firstParagraph; p && p->next; p = p->next)
        texts.emplace_back(p->text, p->length);
    return texts;
}

// Replaces the main flow's paragraphs by the texts (raw bytes, codes included).
inline void SetFlowTexts(Document* document, const std::vector<std::string>& texts) {
    // The first paragraph is reused and the others are linked in behind it. Older paragraphs are
    // not removed, so this suits a freshly created document; an empty list changes nothing.
    Paragraph* first = document->mainFlow->firstParagraph;
    Paragraph* at = first;
    for (size_t i = 0; i < texts.size(); ++i) {
        Paragraph* p = at;
        if (i) {
            p = AllocParagraph(document, 0, 1);
            // The new paragraph takes over its successor before the old links are redirected; in
            // another order the rest of the chain would be lost.
            p->next = at->next;
            p->previous = at;
            at->next->previous = p;
            at->next = p;
        }
        // The length is 16 bits, so a text may have at most 65535 bytes.
        SetParagraphTextLength(p, static_cast<uint16_t>(texts[i].size()));
        std::copy(texts[i].begin(), texts[i].end(), p->text);
        p->text[texts[i].size()] = 0;
        at = p;
    }
}

class PlainTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resources and the emergency memory are set up before the document is created.
        ASSERT_EQ(OpenProgramResources(), 1);
        ASSERT_EQ(ReserveEmergencyMemory(0), 1);
        doc.reset(CreateDocument(nullptr, 0));
        ASSERT_NE(doc, nullptr);
    }
    DocumentPtr doc;
    HostFolder folder;
};
