// The document frame the tests of the object tools run in: the program's
// resources open and nothing snapped unless a test asks for it.
#pragma once
#include "document/model/document.h"
#include "tests/support/document_frame_fixture.h"
#include "tests/support/program_resources.h"

class ObjectToolTest : public DocumentFrameTest {
protected:
    static void SetUpTestSuite() {
        OpenProgramResources();
        SetUpSuite();
    }
    void SetUp() override {
        DocumentFrameTest::SetUp();
        DocumentFileSettings& s = document->fileSettings;
        s.snapToGrid = 0;
        s.snapToMargins = 0;
        s.snapOptions = 0;
    }
};
