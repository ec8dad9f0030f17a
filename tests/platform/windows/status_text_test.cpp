#include "platform/windows/status_text.h"

#include <gtest/gtest.h>

#include "base/numbers/regional_settings.h"
#include "resources/resource_ids.h"
#include "tests/support/program_resources.h"

namespace {

TEST(StatusPercent, ShowsOneDecimalWithTheRegionalSeparator) {
    ASSERT_EQ(OpenProgramResources(), 1);
    const RegionalSettings saved = *TheRegionalSettings();
    const struct {
        uint32_t done, total;
        char separator;
        const char* shown;
    } cases[] = {
        {1, 3, '.', "Reading documents: 33.3%"},
        {2, 3, ',', "Reading documents: 66,6%"},  // truncated, not rounded
        {7, 7, '.', "Reading documents: 100.0%"},
        {4000000000u, 4000000000u, '.', "Reading documents: 100.0%"},  // no overflow of done x 1000
    };
    for (const auto& c : cases) {
        TheRegionalSettings()->decimalSeparator[0] = c.separator;
        ShowStatusPercent(c.done, c.total, kTextDocumentsRead);
        EXPECT_STREQ(CurrentStatusText(kStatusMessageField), c.shown);
    }
    // Nothing to divide by: the field keeps its text.
    ShowStatusPercent(1, 0, kTextDocumentsRead);
    EXPECT_STREQ(CurrentStatusText(kStatusMessageField), "Reading documents: 100.0%");
    *TheRegionalSettings() = saved;
}

// Without the command bars (a program part that shows no strips) the texts
// are still kept, and nothing answers.
TEST(StatusText, IsKeptWithoutTheStripsHook) {
    SetStatusTextHooks({});  // the platform's tests link no command bars: nothing to restore
    EXPECT_EQ(SetStatusText(kStatusMessageField, "Saved", 1), 0);
    EXPECT_STREQ(CurrentStatusText(kStatusMessageField), "Saved");
    EXPECT_EQ(StatusFieldIsEmpty(kStatusMessageField), 0);
    SetStatusText(kStatusMessageField, "", 1);
    EXPECT_EQ(StatusFieldIsEmpty(kStatusMessageField), 1);
}

}  // namespace
