// The small bar shown at the bottom of the screen while the user steps from
// hit to hit; the find and replace dialog is moved out of sight meanwhile.
#pragma once
#include <cstdint>

#include "dialogs/dialogs.h"

class FindPage;
class ReplacePage;

class FindStepDialog : public DialogObject {
public:
    FindStepDialog(int fromFindPage, FindPage* findPage, ReplacePage* replacePage);
    ~FindStepDialog() override;
    const MessageMap* GetMessageMap() override;
    ControlProxy* GetProxyMap(int32_t* selector) override;
    int Create() override;

    LRESULT OnFieldsWritten();
    void OnFindNext();
    void OnReplace();
    void OnBackToDialog();
    void OnClose();

    PlainProxy nextButton;
    int32_t templateId;
    int32_t fromFindPage;
    FindPage* findPage;
    ReplacePage* replacePage;
    int32_t returnFlag;  // 1 show the dialog again, 0 close it
};

// 1 or 2 show the dialog again (2: the bar could not be made), 0 the dialog was closed.
int RunFindStepDialog(HWND dialog, HWND owner, int fromFindPage, FindPage* findPage, ReplacePage* replacePage);
