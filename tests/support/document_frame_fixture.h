// A document of sixty paragraphs in a document frame with its view window
// (and, when asked, both rulers) on the headless device, with the program's
// message loop.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "wince/api/types.h"

struct Document;
struct DocumentView;

class DocumentFrameTest : public ::testing::Test {
protected:
    // Called by the test's SetUpTestSuite after it opened the program's resources.
    static void SetUpSuite();
    void SetUp() override;
    void TearDown() override;

    // Handles everything queued, idle steps included, as the program's loop does.
    void Drain();
    std::string Shot(const std::string& name);

    // Set by a fixture whose frame shows both rulers.
    bool withRulers = false;
    int width = 0, height = 0;
    uint32_t savedViewOptions = 0;
    HWND main = nullptr, frame = nullptr, viewWindow = nullptr, ruler = nullptr, verticalRuler = nullptr;
    Document* document = nullptr;
    DocumentView* view = nullptr;
};
