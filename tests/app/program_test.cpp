#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "tests/app/program_run.h"

namespace {

bool IsPng(const std::string& bytes) { return bytes.size() > 8 && bytes.compare(1, 3, "PNG") == 0; }

TEST(Program, StartsShowsItsWindowTakesTypingAndEndsWhenClosed) {
    ProgramRun run;
    EXPECT_EQ(run.Run("idle\ntext Hello\nkey Enter\nshot main.png\nquit\n"), 0);
    EXPECT_TRUE(IsPng(run.folder().read("work/main.png")));
    // The settings file is made in the program folder, the document types are registered.
    EXPECT_TRUE(std::filesystem::exists(run.folder().host("program/KDV.cfg")));
    std::string entry = run.folder().read("data/applications/quillwerk.document.desktop");
    EXPECT_NE(entry.find("Exec=\"" + run.program() + "\" %f"), std::string::npos) << entry;
}

TEST(Program, AScriptThatBreaksOffEndsTheProgramWithAnError) {
    ProgramRun run;
    EXPECT_EQ(run.Run("idle\nfly away\n"), 2);
    EXPECT_EQ(run.Run("idle\n"), 2);
    EXPECT_EQ(run.Run("kill\n"), 9);
}

TEST(Program, ASecondStartHandsItsCommandLineToTheFirstAndEnds) {
    ProgramRun run;
    pid_t first = run.Start("first.txt", "idle\nwait 2500\nquit\n");
    ASSERT_GT(first, 0);
    // The first copy's window is there once its channel is.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::filesystem::is_empty(run.folder().host("run")) && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    auto started = std::chrono::steady_clock::now();
    pid_t second = run.Start("second.txt", "quit\n", {"letter.qwd"});
    EXPECT_EQ(ProgramRun::Wait(second), 0);
    // The second copy never waited for its script: it ended on handing over.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    EXPECT_EQ(ProgramRun::Wait(first), 0);
}

}  // namespace
