// Spelling in the whole program: a misspelt word typed into the text is
// marked once the cursor has left it, and the mark goes when it is mended.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "resources/resource_ids.h"
#include "tests/app/program_shots.h"
#include "tests/support/file_images.h"

namespace {

// Red pixels of an area of a screenshot: the wavy line under a marked word.
int RedPixels(const ProgramRun& run, const std::string& shot, const RECT& area) {
    int red = 0;
    for (uint32_t c : PngArea(run.folder().host("work/" + shot), area))
        if (((c >> 16) & 0xFF) > 160 && ((c >> 8) & 0xFF) < 96 && (c & 0xFF) < 96) ++red;
    return red;
}

// A run with the proofing files of the program folder, spelling while typing
// on and English (US) as the default language.
void PrepareSpelling(const ProgramRun& run) {
    namespace fs = std::filesystem;
    for (const char* name : {"language.inf", "libqwkhyph.so", "english.dcn", "english.hyp"})
        fs::copy_file(std::string(QWK_PROGRAM_DIR) + "/" + name, run.folder().host("program/") + name);
    FlushResourceCaches();
    OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 2, "335", kTextVersion);
    ProfileSetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeySpellWhileTyping), "1");
    ProfileSetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyDefaultLanguage), "7");
    FlushResourceCaches();
}

TEST(Spelling, AMisspeltWordIsMarkedWhileTypingAndTheMarkGoesWhenItIsMended) {
    ProgramRun run;
    PrepareSpelling(run);
    // The first row of text: its words, and below them where the marks are drawn.
    const RECT row = {0, 40, 640, 120};
    EXPECT_EQ(run.Run("idle\ntext This sentence has a wrnog word in it. \nidle\nwait 300\nidle\nshot marked.png\n"
                      "key Home\nkey Ctrl+Right\nkey Ctrl+Right\nkey Ctrl+Right\nkey Ctrl+Right\nkey Delete\n"
                      "key Delete\nkey Delete\nkey Delete\nkey Delete\ntext wrong\nkey End\nidle\nwait 300\nidle\n"
                      "shot mended.png\nkill\n"),
              9);
    EXPECT_GT(RedPixels(run, "marked.png", row), 10);
    EXPECT_EQ(RedPixels(run, "mended.png", row), 0);
    KeepShots(run, "spelling_", {"marked.png", "mended.png"});
}

}  // namespace
