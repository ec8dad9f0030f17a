// A document frame whose tests run dialogs: the program's resources and the
// dialogs' test mode are set up once for the suite.
#pragma once

#include "tests/support/dialog_host.h"
#include "tests/support/document_frame_fixture.h"
#include "tests/support/program_resources.h"

class DialogFrameTest : public DocumentFrameTest {
protected:
    static void SetUpTestSuite() {
        OpenProgramResources();
        PrepareDialogTests();
        SetUpSuite();
    }
};
