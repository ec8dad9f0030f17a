// What a new document starts from: the shell fills it in at start-up and the
// document model copies it into each document it makes.
#pragma once
#include <cstdint>

#include "document/formats/tab_stops.h"
#include "wince/api/types.h"

struct DrawingContext;
struct KeyTable;

struct NewDocumentDefaults {
    DrawingContext* screenContext;  // screen fonts are realised in it
    int32_t defaultTabDistance = kStandardTabDistance;
    int32_t newDocumentsContinuous;
    int32_t firstPageTop;
    HMENU documentMenuBar;
    HMENU documentMenuBarSubmenu;
    KeyTable* defaultKeyTable;  // each document starts from a copy
};

NewDocumentDefaults* TheNewDocumentDefaults();
