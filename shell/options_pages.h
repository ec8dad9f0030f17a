// The four pages of the options sheet. Each page shows the options when
// filled and writes back only what the user changed when the sheet is
// confirmed; the sheet then saves the settings.
#pragma once
#include <cstdint>

#include "dialogs/tabbed_dialog_object.h"

struct Document;
struct DocumentView;

// A check box of a page that stands for one bit of an option word.
struct OptionBit {
    int32_t field;  // record of the page's field table
    uint32_t bit;
    bool inverted;  // ticked while the bit is clear
};

// The check boxes show the bits of word.
void ShowOptionBits(FieldRecord* table, const OptionBit* bits, int count, uint32_t word);
// word with the bits as the check boxes show them.
uint32_t ReadOptionBits(const FieldRecord* table, const OptionBit* bits, int count, uint32_t word);

class OptionsPage : public PageObject {
public:
    void SetUp(TabbedDialogObject* owner, Document* d, DocumentView* v);
    // The page's window once it exists, else NULL.
    HWND PageWindow() const;

    TabbedDialogObject* sheet = nullptr;
    Document* document = nullptr;
    DocumentView* view = nullptr;
};

class ViewOptionsPage : public OptionsPage {
public:
    int DataToControls() override;
    int ControlsToData() override;

    uint32_t shown = 0;  // the view options the page was filled with
    int changed = 0;
};

class GeneralOptionsPage : public OptionsPage {
public:
    int DataToControls() override;
    int ControlsToData() override;
    int End() override;
    LRESULT DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    int32_t chosenVariant = -1;  // another interface language, switched to once the sheet closes

private:
    void ListInterfaceLanguages();

    char** languageNames = nullptr;
    int32_t languageNameCount = 0;
    char* offered[3] = {};      // the names the interface list shows
    int32_t variantAt[3] = {};  // list position -> resource file variant
    int32_t offeredCount = 0;
};

class LanguageOptionsPage : public OptionsPage {
public:
    int DataToControls() override;
    int ControlsToData() override;
    int End() override;
    LRESULT DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    int32_t reformMode = 0;
    int32_t reformStrict = 0;
    int spellingChanged = 0;  // the language or a spelling option changed: documents are checked again

private:
    LRESULT OnClicked(HWND page, int id);

    char** languageNames = nullptr;
    int32_t languageNameCount = 0;
    char* offered[32] = {};
    int32_t languageAt[32] = {};  // list index -> table index
    int32_t offeredCount = 0;
};

class FileOptionsPage : public OptionsPage {
public:
    int DataToControls() override;
    int ControlsToData() override;
    LRESULT DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int CheckPage(HWND page);
};

class OptionsSheet : public TabbedDialogObject {
public:
    OptionsSheet(Document* d, DocumentView* v) : document(d), view(v) {}
    int Create() override;
    int ControlsToData() override;
    int End() override;

    Document* document;
    DocumentView* view;
    int confirmed = 0;
    ViewOptionsPage viewPage;
    GeneralOptionsPage generalPage;
    LanguageOptionsPage languagePage;
    FileOptionsPage filePage;
};
