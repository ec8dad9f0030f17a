// Interim service: check-box and drop-down form-field records, until the objects are built.
// A text form field is a text frame.
#pragma once
#include <cstdint>

#include "document/objects/doc_object.h"

struct FormFieldObject : DocObject {
    int32_t value;       // check-box state or the selected entry
    int32_t entryCount;  // drop-down entries
    char* entries;       // drop-down entries one after another, each with its NUL (document heap)
    int32_t entriesSize;
};
