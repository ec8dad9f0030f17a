// Wizards: a frame dialog whose field-dialog pages are shown one at a time,
// walked with Back and Next, finished with OK on the last page.
#pragma once
#include <cstdint>

#include "dialogs/tabbed_dialogs.h"

// Items of a wizard frame.
constexpr int kWizardBack = 201;
constexpr int kWizardNext = 202;
constexpr int kWizardSeparator = 203;
constexpr int kWizardPicture = 204;

// The wizard protocol.
constexpr UINT kWizardShowPage = 1282;      // to the frame: wParam the page
constexpr UINT kWizardChooseTarget = 1283;  // to the page: wParam 1 Back, 0 Next; lParam int32_t* target
constexpr UINT kWizardUpdateButtons = 1284;
constexpr UINT kWizardSetPicture = 1285;  // wParam the bitmap number

// Flags of WizardData.
constexpr uint32_t kWizardSizeFrame = 0x1;
constexpr uint32_t kWizardPlacePages = 0x2;
constexpr uint32_t kWizardPlaceButtons = 0x4;

struct WizardData : SheetRecord {
    WizardPageDescriptor* pages;
    int32_t sideWidth;  // dialog units left of the pages
    int32_t topHeight;  // dialog units above them
    uint32_t flags;
    uint32_t pictureId;  // 0: none
};

int RunWizard(HINSTANCE module, HWND owner, uint32_t templateId, WizardData* data, FieldRecord* table, int32_t count,
              FieldCallback callback);
LRESULT WizardCallback(FieldRecord* table, FieldRecord* record, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                       LPARAM data);
void UpdateWizardDefault(WizardData* data, HWND frame, int32_t itemIndex);

int IsWizardPage(HWND window);
int IsWizardPageRecord(const DialogRecord* record);
int IsWizardFrame(HWND window);
int IsWizardFrameRecord(const DialogRecord* record);
