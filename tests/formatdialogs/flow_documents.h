// Documents with a main text of some paragraphs, for the format dialogs'
// commands.
#pragma once
#include <initializer_list>
#include <string>

#include "base/memory/allocator.h"
#include "document/formats/numbering.h"
#include "document/model/text_flow.h"
#include "tests/support/test_document.h"
#include "tests/support/test_flow.h"

struct MainFlowDocument : TestDocument {
    TextFlow* flow;
    explicit MainFlowDocument(std::initializer_list<std::string> texts) {
        ReserveEmergencyMemory(0);
        flow = MakeTextFlow(&doc, kFlowMain, texts, &doc);
        doc.mainFlow = flow;
    }
    ~MainFlowDocument() { FreeTextFlow(flow); }
};

// With numbering 0, no bullets, as every document has it.
struct NumberedDocument : MainFlowDocument {
    explicit NumberedDocument(std::initializer_list<std::string> texts) : MainFlowDocument(texts) {
        NumberingFormat none = {};
        none.kind = kNumberingNone;
        none.indent = 236;
        none.start = 1;
        InternNumbering(get(), &none);
    }
};
