/*
 * One-file trees are passed to InterimMarkerProblems, which looks only at lines containing the
 * words of the marker and demands that such a line, once trimmed, match the form from its first to
 * its last character.
 */
#include "tests/layering/interim_markers.h"

#include <gtest/gtest.h>

namespace layering {
namespace {

TEST(InterimMarkers, OnlyTheOneLineFormCounts) {
    // In the split marker the first line fails because it lacks the ending; the second is never
    // looked at. The plain comment passes because it does not contain the words at all.
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {"// Interim service: message boxes with resource texts, until the dialogs are built.\n#pragma once\n", true},
        {"int x;\n    // Interim service: no table loaded, until the language services are built.\nint f();\n", true},
        {"// Interim service: text frames for headers and\n// footers, until frames are built.\n", false},
        {"// Interim service: message boxes, until the dialogs are built\n", false},  // no full stop
        {"/* Interim service: message boxes, until the dialogs are built. */\n", false},
        {"// Interim service message boxes until the dialogs are built.\n", false},
        {"// A plain comment about services.\n", true},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems = InterimMarkerProblems({{"dialogs/m.h", c.text}});
        EXPECT_EQ(problems.empty(), c.accepted) << c.text;
        if (!problems.empty()) {
            // Searching backward from position 0 can match only at the start, so this tests that
            // the message begins with the path.
            EXPECT_EQ(problems[0].rfind("dialogs/m.h:", 0), 0u) << problems[0];
        }
    }
}

}  // namespace
}  // namespace layering
