// The options page of the document properties: whether pictures show or
// stand as boxes, what the document shows, prints and locks, and the record
// of its data source that its database fields show.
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
    LRESULT DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    Document* document;
    DocumentView* view;
    int32_t changes;  // options the user switched

private:
    void MergeToControls();
    void MergeToData();
    int32_t shownMerge;   // the box showed a fixed record
    int32_t shownRecord;  // and this one
};
