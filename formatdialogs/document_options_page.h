// The options page of the document properties: whether pictures show or
// stand as boxes, and what the document shows, prints and locks.
#pragma once
#include <cstdint>

#include "dialogs/tabbed_dialog_object.h"

struct Document;
struct DocumentView;

class DocumentOptionsPage : public PageObject {
public:
    DocumentOptionsPage();
    int DataToControls() override;
    int ControlsToData() override;

    Document* document;
    DocumentView* view;
    int32_t changes;  // options the user switched
};
