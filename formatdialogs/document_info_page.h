// The document information page: where the document is stored, who changed
// it last and when, and its summary (title, subject, author, keywords,
// comment) to edit. The first page of the document properties; alone, the
// document information dialog.
#pragma once
#include <cstdint>

#include "dialogs/tabbed_dialog_object.h"
#include "document/model/document_summary.h"

struct Document;

// Room for the last change: editor, date and time.
constexpr int kLastChangeSize = 200;

class DocumentInfoPage : public PageObject {
public:
    DocumentInfoPage();
    int DataToControls() override;
    int ControlsToData() override;
    LRESULT DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    // Whether the edits differ from the summary the page showed.
    int SummaryChanged() const;

    Document* document;
    DocumentSummary working;
    DocumentSummary reference;
    char lastChange[kLastChangeSize];
};

// "First Last on <long date> hh:mm", the editor or the time left out when
// not known; empty when neither is.
void LastChangeText(const Document* document, char* out, int size);
