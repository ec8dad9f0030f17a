// The find and replace dialog: a tabbed dialog whose Find and Replace pages
// share one request and mirror each other's settings, in a compact or a
// wider form; and the commands Find, Replace and Find Again.
#pragma once
#include <cstdint>

#include "dialogs/dialogs.h"
#include "editing/search_text.h"

struct DocumentView;
class FindReplaceDialog;
class ReplacePage;

// What the two pages share: the find text and the options, the find
// formats' description, the special characters and the format menus.
class FindPageBase : public PageObject {
public:
    struct Layout {
        int32_t directionRecord;
        int32_t fromStartRecord;
        int directionControl;
        int directionLabel;
        int fromStartControl;
        int allFlowsControl;
        uint32_t formatMenu;
        uint32_t firstFormatCommand;
        uint32_t firstSpecialCommand;
    };

    FindPageBase(const Layout& layout);
    FieldRecord* Record(int32_t index);
    HWND PageWindow();
    const char* FindText();
    // The page's settings into the options, then into the other page.
    void CopyToOptions();
    void CopyFromOptions();
    void ShowDirectionLabel();
    void ShowFindFormats();
    // 0 when there is nothing to find (the user is told).
    int RequestIsEmpty();
    // Answers the search; tells the user when nothing was found.
    int RunSearch();
    void ClearFromStart();
    void ShowPopupMenu(int control, uint32_t menu);
    // Appends a caret code to the text of the record and focuses its control.
    void AppendSpecial(int32_t record, int control, int command);
    void RunFormatDialog(int command, int forReplacement);
    void FocusControl(int control);

    virtual FindPageBase* OtherPage() = 0;
    virtual int FocusedText() = 0;

    FindReplaceDialog* dialog;
    FindOptions* options;
    int32_t stepBarOpen;
    Layout layout;
};

class FindPage : public FindPageBase {
public:
    FindPage();
    ~FindPage() override;
    const MessageMap* GetMessageMap() override;
    int Create() override;
    int DataToControls() override;
    int ControlsToData() override;
    FindPageBase* OtherPage() override;
    int FocusedText() override;

    LRESULT OnFieldsWritten();
    void OnShown();
    void OnFind();
    void OnMore();
    void OnChanged();
    void OnDirection();
    void OnClearFormats();
    void OnFormatMenu();
    void OnSpecialMenu();
    void OnFormatCommand(int command);
    void OnSpecialCommand(int command);
    // The find of the page and of the step bar; 1 found.
    int Find();

    ReplacePage* replacePage;
};

class ReplacePage : public FindPageBase {
public:
    ReplacePage();
    ~ReplacePage() override;
    const MessageMap* GetMessageMap() override;
    int Create() override;
    int DataToControls() override;
    int ControlsToData() override;
    FindPageBase* OtherPage() override;
    int FocusedText() override;

    LRESULT OnFieldsWritten();
    void OnShown();
    void OnFind();
    void OnReplace();
    void OnReplaceAll();
    void OnMore();
    void OnFindTextFocused();
    void OnReplacementFocused();
    void OnChanged();
    void OnDirection();
    void OnClearFormats();
    void OnFormatMenu();
    void OnSpecialMenu();
    void OnFormatCommand(int command);
    void OnSpecialCommand(int command);
    int Find();
    // 1 when the next hit was found after the replacement.
    int Replace();
    void UpdateReplaceButton();

    FindPage* findPage;
    int32_t focusedText;  // 13 the find text, 21 the replacement text
    DocumentView* view;
};

class FindReplaceDialog : public TabbedDialogObject {
public:
    FindReplaceDialog(DocumentView* view, int replacePage, int searchOnOpen, int expanded);
    ~FindReplaceDialog() override;
    int Create() override;
    void Close();

    FindPage findPage;
    ReplacePage replacePage;
    DocumentView* view;
    FindOptions options;
    int32_t expanded;
    HWND dialogWindow;
};

int FindReplaceCommand(DocumentView* view, int parameter);
int FindAgainCommand(DocumentView* view);
void RunFindReplaceDialog(DocumentView* view, int page, int searchOnOpen);
int ApplyDialogWidth(FindReplaceDialog* dialog, int toggle);
int IsLettersAndDigits(const char* text);
void FocusTextAtEnd(HWND dialog, int control);
// 1 while Find Again has something to repeat.
int CanFindAgain();
