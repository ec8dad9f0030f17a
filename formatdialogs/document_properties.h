// The document properties sheet (File > Properties...): the document's
// summary and file information, its options, its own colours, its colours and
// background, its statistics, its passwords and its form protection.
#pragma once
#include <cstdint>

#include "dialogs/color_edit_page.h"
#include "dialogs/tabbed_dialog_object.h"
#include "formatdialogs/background_page.h"
#include "formatdialogs/document_info_page.h"
#include "formatdialogs/document_options_page.h"
#include "formatdialogs/document_password_page.h"
#include "formatdialogs/form_protection_page.h"
#include "formatdialogs/statistics_page.h"

struct Document;
struct DocumentView;

// Page flags of the sheet, in the order the pages stand.
constexpr uint32_t kPropertiesInfoPage = 0x10;
constexpr uint32_t kPropertiesOptionsPage = 0x01;
constexpr uint32_t kPropertiesColoursPage = 0x02;
constexpr uint32_t kPropertiesBackgroundPage = 0x08;
constexpr uint32_t kPropertiesStatisticsPage = 0x20;
constexpr uint32_t kPropertiesPasswordPage = 0x40;
constexpr uint32_t kPropertiesFormPage = 0x80;

class DocumentPropertiesSheet : public TabbedDialogObject {
public:
    DocumentPropertiesSheet(Document* document, DocumentView* view, uint32_t pages);
    int Create() override;
    int ControlsToData() override;
    int End() override;
    // After a cancel: the document's own colours as they were.
    void RestoreColours();

    uint32_t pages;
    Document* document;
    DocumentView* view;
    DocumentInfoPage infoPage;
    DocumentOptionsPage optionsPage;
    ColorEditPage colourPage;
    BackgroundPage backgroundPage;
    StatisticsPage statisticsPage;
    DocumentPasswordPage passwordPage;
    FormProtectionPage formPage;
};

// Command 5609 for the document of the view: 1 when confirmed. Only a change
// marks the document changed.
int RunDocumentProperties(Document* document, DocumentView* view);
