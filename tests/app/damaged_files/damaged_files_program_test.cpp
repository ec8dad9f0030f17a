// Damaged files named on the command line: each ends in a message or an open
// document, and the program goes on taking input; never a crash or a hang.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/memory/allocator.h"
#include "docfile/document_save.h"
#include "layout/formatter/font_cache.h"
#include "tests/app/program_run.h"
#include "tests/support/layout_document.h"

namespace {

// Esc closes whatever box asks and does nothing in a document; the run then
// ends as a crash would, so that exit code 9 says the program got that far.
const char kAnswerAndKill[] = "idle\nkey Esc\nidle\nkey Esc\nidle\nkey Esc\nidle\nkey Esc\nidle\nkill\n";

std::string Seed(const std::string& path) { return HostFolder::ReadHost(std::string(QWK_SOURCE_DIR) + "/" + path); }

std::vector<std::string> Seeds(const std::string& folder) {
    std::vector<std::string> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QWK_SOURCE_DIR) + "/" + folder))
        seeds.push_back(HostFolder::ReadHost(entry.path().string()));
    return seeds;
}

// Damaged copies of a file, the same on every run: a run of 0xFF bytes, a
// cut, scattered bytes changed, a run of zero bytes, each at places spread
// over the file.
std::vector<std::string> Damaged(const std::string& file, int count) {
    std::vector<std::string> out;
    uint32_t random = 0x2545F491u ^ static_cast<uint32_t>(file.size());
    auto next = [&random] {
        random = random * 1664525u + 1013904223u;
        return random >> 8;
    };
    for (int i = 0; i < count && !file.empty(); ++i) {
        std::string damaged = file;
        const size_t at = file.size() * static_cast<size_t>(i) / static_cast<size_t>(count);
        switch (i % 4) {
            case 0:
                damaged.replace(at, std::min<size_t>(8, file.size() - at), 8, '\xFF');
                break;
            case 1:
                damaged.resize(at + 1);
                break;
            case 2:
                for (int k = 0; k < 6; ++k) damaged[next() % damaged.size()] = static_cast<char>(next());
                break;
            default:
                damaged.replace(at, std::min<size_t>(4, file.size() - at), 4, '\0');
                break;
        }
        out.push_back(damaged);
    }
    return out;
}

TEST(DamagedFilesProgram, AFileThatCannotBeOpenedGivesAMessageAndTheProgramGoesOn) {
    ProgramRun run;
    std::string native = Seed("fuzz/docfile_load/corpus/new-document.qwd");
    native.replace(56, 8, 8, '\xFF');
    run.folder().write("work/damaged.qwd", native);
    // The message is answered; then typing reaches an empty document.
    EXPECT_EQ(run.Run("idle\nkey Enter\nidle\ntext typed\nidle\nkill\n", {"damaged.qwd"}), 9);
}

TEST(DamagedFilesProgram, AParagraphThatCannotBeReadWhenTheLayoutReachesItIsReportedAfterwards) {
    ProgramRun run;
    // A document long enough that its text is read from the file as the layout reaches it.
    ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 2, "335", kTextVersion), 1);
    ReserveEmergencyMemory(0);
    {
        LayoutDocument saved;
        for (int i = 0; i < 150; ++i) saved.Add("Paragraph " + std::to_string(i) + " of the saved text.");
        ASSERT_EQ(saved.Layout(), 1);
        ASSERT_EQ(SaveDocument(saved.doc(), run.folder().text("work/long.qwd").c_str()), 1);
        FreeScreenFonts(saved.doc());
    }
    std::string file = run.folder().read("work/long.qwd");
    const size_t text = file.find("Paragraph 140 ");
    ASSERT_NE(text, std::string::npos);
    // The stored length of that paragraph's text: more than the file holds.
    file[text - 12] = '\xFE';
    file[text - 11] = '\xFF';
    run.folder().write("work/long.qwd", file);
    EXPECT_EQ(run.Run("idle\nkey Ctrl+End\nidle\nkey Enter\nidle\ntext typed\nidle\nkill\n", {"long.qwd"}), 9);
}

TEST(DamagedFilesProgram, EachOfHundredsOfDamagedFilesEndsInAMessageOrADocument) {
    std::vector<std::pair<std::string, std::string>> files;  // name, bytes
    for (const auto& [folder, extension] : {std::pair<std::string, std::string>{"fuzz/docfile_load/corpus", "qwd"},
                                            std::pair<std::string, std::string>{"fuzz/rtf/corpus", "rtf"}}) {
        int seed = 0;
        for (const std::string& file : Seeds(folder)) {
            int variant = 0;
            for (std::string& damaged : Damaged(file, 16)) {
                files.emplace_back(std::to_string(seed) + "-" + std::to_string(variant++) + "." + extension,
                                   std::move(damaged));
            }
            ++seed;
        }
    }
    ASSERT_GE(files.size(), 200u);
    // A few program folders side by side, each running its share of the files
    // one after the other: copies in one folder would hand their files over.
    constexpr size_t kRunners = 4;
    std::vector<std::unique_ptr<ProgramRun>> runs;
    for (size_t r = 0; r < kRunners; ++r) runs.push_back(std::make_unique<ProgramRun>());
    std::vector<std::string> failures[kRunners];
    std::vector<std::thread> runners;
    for (size_t r = 0; r < kRunners; ++r) {
        runners.emplace_back([&files, &failures, &run = *runs[r], r] {
            for (size_t i = r; i < files.size(); i += kRunners) {
                run.folder().write("work/" + files[i].first, files[i].second);
                const pid_t pid = run.Start("script.txt", kAnswerAndKill, {files[i].first});
                const int code = pid > 0 ? ProgramRun::Wait(pid, 20) : -1;
                if (code != 9) failures[r].push_back(files[i].first + " ended with " + std::to_string(code));
                std::filesystem::remove(run.folder().host("work/" + files[i].first));
            }
        });
    }
    for (std::thread& runner : runners) runner.join();
    for (const auto& list : failures)
        for (const std::string& failure : list) ADD_FAILURE() << failure;
}

}  // namespace
