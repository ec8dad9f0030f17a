// A document for model tests: the format-pool fixture plus a text pool and
// the index-0 records that paragraphs, flows and objects refer to, without
// the rest of document creation.
#pragma once
#include "tests/support/document_fixture.h"

struct TestDocument : FormatPoolDocument {
    TestDocument();
    ~TestDocument();
};
