// Documents with every kind of content the model holds, for the tests of
// native files.
#pragma once
#include <memory>
#include <string>

#include "document/model/document.h"
#include "tests/support/document_comparison.h"
#include "tests/support/document_ptr.h"

struct SampleOptions {
    int paragraphs = 6;          // of the main text, the empty last one included
    int pages = 2;               // page records of the main text
    bool objects = true;         // frames, shapes, groups, rules and form fields
    bool passwords = false;      // read and write passwords, text enciphered
    bool spellingMarks = false;  // a spelling mark in the first paragraph
    int textBytes = 40;          // plain text per paragraph besides its codes
};

// A new document filled as the options say.
DocumentPtr MakeSampleDocument(const SampleOptions& options = SampleOptions());
// A document as loading starts from: freshly created.
DocumentPtr MakeEmptyDocument();
