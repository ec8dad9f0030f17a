// The small bar shown at the bottom of the screen while the user steps from
// hit to hit; the find and replace dialog is moved out of sight meanwhile.
#pragma once

#include "wince/api/types.h"

// What the bar asks of the page that opened it: 1 when a next hit was found.
class FindStepTarget {
public:
    virtual int StepFind() = 0;
    virtual int StepReplace() = 0;

protected:
    ~FindStepTarget() = default;
};

// 1 or 2 show the dialog again (2: the bar could not be made), 0 the dialog was closed.
int RunFindStepDialog(HWND dialog, HWND owner, int fromFindPage, FindStepTarget* target);
