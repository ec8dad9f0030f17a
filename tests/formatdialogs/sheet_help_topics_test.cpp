// The borders, line and shading dialogs make their help topic current while
// they run, on every page, and give the topic before them back afterwards.
#include <gtest/gtest.h>

#include <functional>

#include "document/formats/borders.h"
#include "formatdialogs/borders_sheet.h"
#include "formatdialogs/line_color_sheet.h"
#include "formatdialogs/shading_dialog.h"
#include "platform/windows/help.h"
#include "tests/formatdialogs/format_dialog_fixture.h"
#include "tests/support/test_document.h"

namespace {

class SheetHelpTopics : public FormatDialogs {
protected:
    TestDocument doc_;
};

TEST_F(SheetHelpTopics, EachDialogShowsItsTopicAndGivesTheOneBeforeBack) {
    // The three records outlive every run, as the lambdas below hold references to them.
    Border sides[4];
    InitBorders(sides, 4);
    Border line;
    InitBorders(&line, 1);
    Shading shading{};
    struct Case {
        const char* name;
        std::function<void()> run;
        int32_t topic;
    };
    // The line dialog's topic goes through MapHelpTopic, whereas the other two use their command
    // number directly as the topic.
    const Case cases[] = {
        {"borders", [&] { RunBordersDialog(frame_, doc_.get(), sides); }, kCommandBorders},
        {"line", [&] { RunLineAndColorDialog(frame_, doc_.get(), &line); }, MapHelpTopic(kCommandLineStyle)},
        {"shading", [&] { RunShadingDialog(doc_.get(), frame_, &shading, 0); }, kCommandShading},
    };
    for (const Case& c : cases) {
        // Set anew for each dialog, so a topic left behind by one cannot pass as restored by the
        // next.
        SetHelpTopic(4711);
        int32_t shown = 0;
        WhileDialogRuns(
            [&](HWND) {
                // Read while the dialog is still open, because closing it brings the earlier topic
                // back. Escape then ends it without changing the record.
                shown = GetHelpTopic();
                QwkTestKey(VK_ESCAPE, 0);
            },
            c.run);
        EXPECT_EQ(shown, c.topic) << c.name;
        EXPECT_EQ(GetHelpTopic(), 4711) << c.name;
    }
}

}  // namespace
