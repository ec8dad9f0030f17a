// The kind record of check boxes, drop-down lists and the third list kind
// (stored like a drop-down list, never drawn). A text form field is a text frame.
#pragma once
#include <cstdint>

#include "document/objects/doc_object.h"

struct FormFieldObject : DocObject {
    int32_t value;       // check-box state or the selected entry
    int32_t entryCount;  // drop-down entries
    char* entries;  // drop-down entries one after another, each with its NUL; a check box's caption (document heap)
    int32_t entriesSize;
    int16_t margins[4];   // outer margins: left, top, right, bottom
    int16_t formSetting;  // kept with the document file
    uint16_t charFormat;  // of the caption or the entries
    // How far the field reaches below the baseline of the line that holds
    // it: the inset of its box or text, set when it is measured.
    int32_t baselineOffset;
};

// Drop-down lists and the third list kind share their record and stored form.
inline bool IsListFieldKind(int kind) { return kind == 11 || kind == 12; }
inline bool IsFormFieldKind(int kind) { return kind == 10 || IsListFieldKind(kind); }
