// The page size dialog: orientation, page width and height and the four
// margins of the sections of the selection; and the page setup command that
// runs it on them.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct Document;
struct DocumentView;
struct Section;

// PageSizeRequest::orientation
constexpr int32_t kRequestLandscape = 0;
constexpr int32_t kRequestPortrait = 1;
constexpr int32_t kRequestOrientationUnset = -1;
// A length of the request that differs between the sections.
constexpr int32_t kRequestLengthUnset = 0x8000;

struct PageSizeRequest {
    int32_t orientation;  // kRequest*
    int32_t extraFlag;
    int32_t width;  // 1/1200 inch
    int32_t height;
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

void SectionToPageSizeRequest(const Section* section, PageSizeRequest* request);
void PageSizeRequestToSection(Section* section, const PageSizeRequest* request);
// 1 when confirmed (the request then holds the dialog's values), 0 when
// cancelled or when the dialog cannot be run (the request as it was).
int RunPageSizeDialog(HWND owner, PageSizeRequest* request);
// Command 5612: the page size of the selection's sections, changed with undo.
int RunPageSetupCommand(Document* document, DocumentView* view);
