// A document with just its format pool, for tests of the format tables.
#pragma once
#include "document/model/document.h"

struct FormatPoolDocument {
    FormatPoolDocument();
    ~FormatPoolDocument();
    FormatPoolDocument(const FormatPoolDocument&) = delete;
    FormatPoolDocument& operator=(const FormatPoolDocument&) = delete;
    Document* operator->() { return &doc; }
    Document* get() { return &doc; }
    Document doc;
};
