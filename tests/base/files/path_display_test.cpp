#include "base/files/path_display.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/program_resources.h"

namespace {

// Every character is as wide as the context says, so that the cuts are exact.
int32_t FixedPitch(void* pitch, const char*, int length) { return *static_cast<int32_t*>(pitch) * length; }

struct Fitted {
    std::string path;
    int32_t width;
};

Fitted Fit(const std::string& path, int32_t width, int dropStandardFolder = 0) {
    char buffer[300];
    std::strcpy(buffer, path.c_str());
    int32_t pitch = 10;
    int32_t result = FitPathToWidthBy(buffer, width, dropStandardFolder, FixedPitch, &pitch);
    return {buffer, result};
}

const std::string kLongPath = "\\My Documents\\Letters\\2002\\letter.qwd";  // 37 characters

TEST(PathDisplay, ShortensToTheWidthTheCallerMeasures) {
    const struct {
        const char* path;
        int32_t width;
        const char* shown;
    } cases[] = {
        {kLongPath.c_str(), 370, "\\My Documents\\Letters\\2002\\letter.qwd"},  // fits exactly
        {kLongPath.c_str(), 369, "...Documents\\Letters\\2002\\letter.qwd"},    // the longest tail that fits
        {kLongPath.c_str(), 180, "...2002\\letter.qwd"},
        {kLongPath.c_str(), 140, "...\\letter.qwd"},
        {kLongPath.c_str(), 139, "letter.qwd..."},  // no tail fits: the bare name, cut as needed
        {kLongPath.c_str(), 60, "let..."},
        {kLongPath.c_str(), 40, "l..."},
        {kLongPath.c_str(), 39, "let"},  // not one letter fits beside "...": no "..."
        {kLongPath.c_str(), 5, ""},
        // A relative path keeps its first component whole.
        {"docs\\letters\\a.txt", 150, "docs...rs\\a.txt"},
        // A cut name never ends in a blank before the "...".
        {"\\a\\ab cd.txt", 60, "ab..."},
    };
    for (const auto& c : cases) {
        Fitted fitted = Fit(c.path, c.width);
        EXPECT_EQ(fitted.path, c.shown) << c.path << " in " << c.width;
        EXPECT_EQ(fitted.width, 10 * static_cast<int32_t>(fitted.path.size())) << c.path << " in " << c.width;
        EXPECT_LE(fitted.path.size(), std::strlen(c.path)) << "a path never grows";
    }
}

TEST(PathDisplay, DropsTheStandardFolderOnlyWhenThePathIsTooWide) {
    ASSERT_EQ(OpenProgramResources(), 1);
    EXPECT_EQ(Fit(kLongPath, 370, 1).path, kLongPath);
    EXPECT_EQ(Fit(kLongPath, 369, 1).path, "Letters\\2002\\letter.qwd");
    EXPECT_EQ(Fit(kLongPath, 369, 0).path, "...Documents\\Letters\\2002\\letter.qwd");
}

}  // namespace
