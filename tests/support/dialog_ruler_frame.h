// The ruler frame for tests that run dialogs over it: the program's resources
// are open and the dialog test set-up is made once for the suite. Header only:
// the resources' folder is known to test sources, not to the support library.
#pragma once
#include "tests/support/dialog_host.h"
#include "tests/support/program_resources.h"
#include "tests/support/ruler_frame.h"

class DialogRulerFrame : public RulerFrame {
protected:
    static void SetUpTestSuite() {
        OpenProgramResources();
        PrepareDialogTests();
        SetUpSuite();
    }
};
