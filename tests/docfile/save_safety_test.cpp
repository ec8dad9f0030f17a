/*
 * Saves over existing files while writes fail, the process is killed or the document's own text is
 * missing, and checks that a usable file is still there afterwards. Each test first puts a good
 * file in place, then disturbs a later save and looks at the folder: LoadedParagraphs tells
 * whether a file loads to its end, and TempFiles whether anything was left behind. A further test
 * checks that the access rights of the replaced file pass to the new file and the backup.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/memory/allocator.h"
#include "docfile/document_load.h"
#include "docfile/document_save.h"
#include "docfile/flow_blocks.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "interchange/rtf_writer/rtf_writer.h"
#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"
#include "tests/support/sample_documents.h"
#include "tests/support/write_limit.h"

namespace {

// The mask drops the file type, so a regular file's 0100640 compares equal to 0640. If stat fails,
// the zeroed structure gives 0, which matches none of the modes tested.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

class SaveSafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(OpenProgramResources(), 1);
        ReserveEmergencyMemory(0);
    }

    // The paragraph count of the document at path when it loads whole, else -1.
    int LoadedParagraphs(const std::string& name) {
        DocumentPtr loaded = MakeEmptyDocument();
        if (!LoadDocument(loaded.get(), folder.text(name).c_str(), kLoadNative, 0)) return -1;
        // A cut-off file may still pass LoadDocument, since text can be left to be read on demand;
        // only reading to the end shows that it is whole.
        if (!ReadRemainingParagraphs(loaded.get())) return -1;
        int count = 0;
        for (Paragraph* p = loaded->mainFlow->firstParagraph; p; p = p->next) ++count;
        return count;
    }

    int TempFiles() {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            count += entry.path().extension() == ".tmp";
        return count;
    }

    HostFolder folder;
};

TEST_F(SaveSafetyTest, AWriteFailingAnywhereLeavesTheOldFileAndNoTemporaryFile) {
    SampleOptions before;
    before.paragraphs = 5;
    ASSERT_EQ(SaveDocument(MakeSampleDocument(before).get(), folder.text("doc.qwd").c_str()), 1);
    const std::string old = folder.read("doc.qwd");
    SampleOptions after;
    after.paragraphs = 40;
    DocumentPtr bigger = MakeSampleDocument(after);
    ASSERT_EQ(SaveDocument(bigger.get(), folder.text("size.qwd").c_str()), 1);
    // The saved file stays: the document's embedded pictures now read from it.
    const size_t full = folder.read("size.qwd").size();
    // Every limit below the new file's size fails the save at another write.
    for (size_t limit = 0; limit < full; limit += full / 25 + 1) {
        {
            // The inner block confines the limit to this one save, so the checks after it run
            // without it. The step of full / 25 + 1 is never zero and gives at most 25 limits: for
            // 100000 bytes they are 0, 4001 and so on up to 96024.
            WriteLimit writes(limit);
            EXPECT_EQ(SaveDocument(bigger.get(), folder.text("doc.qwd").c_str()), 0) << limit;
        }
        ASSERT_EQ(folder.read("doc.qwd"), old) << "old file kept at limit " << limit;
        ASSERT_EQ(TempFiles(), 0) << limit;
        // The failure also stays recorded in the document itself.
        EXPECT_NE(bigger->fileSettings.saveFlags & kSaveFailed, 0);
    }
    // Nothing was freed by the failed saves: the full save still succeeds and reads back.
    ASSERT_EQ(SaveDocument(bigger.get(), folder.text("doc.qwd").c_str()), 1);
    EXPECT_EQ(LoadedParagraphs("doc.qwd"), 40);
}

TEST_F(SaveSafetyTest, AProcessKilledWhileSavingLeavesTheOldOrTheNewDocument) {
    SampleOptions small;
    small.paragraphs = 3;
    ASSERT_EQ(SaveDocument(MakeSampleDocument(small).get(), folder.text("doc.qwd").c_str()), 1);
    SampleOptions large;
    large.paragraphs = 3000;
    large.textBytes = 200;
    for (int round = 0; round < 8; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            DocumentPtr document = MakeSampleDocument(large);
            // The child saves until it is killed and so never returns into the test framework,
            // where it would run the remaining tests a second time.
            for (;;) SaveDocument(document.get(), folder.text("doc.qwd").c_str());
        }
        // The delay grows from 30 ms to 275 ms over the eight rounds, so the kill lands at
        // different points of building and saving the document.
        usleep(30000 + 35000 * round);
        kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is gone before the file is read; otherwise it could still
        // be replacing it.
        waitpid(child, &status, 0);
        const int paragraphs = LoadedParagraphs("doc.qwd");
        // Once a child has finished a save, later rounds start from the large document, so both
        // counts are valid in each round. A damaged file would give -1.
        EXPECT_TRUE(paragraphs == 3 || paragraphs == 3000) << "round " << round << ": " << paragraphs;
    }
    // What the killed saves left behind goes with the next save into the folder.
    ASSERT_EQ(SaveDocument(MakeSampleDocument(small).get(), folder.text("doc.qwd").c_str()), 1);
    EXPECT_EQ(TempFiles(), 0);
}

TEST_F(SaveSafetyTest, ASavedDocumentItsBackupAndRtfKeepTheOldFilesAccessRights) {
    DocumentPtr document = MakeSampleDocument(SampleOptions{});
    for (mode_t mode : {0600, 0640, 0604}) {
        for (const char* name : {"doc.qwd", "doc.rtf"}) {
            // The trace prints the mode in decimal, so 0640 appears as 416.
            SCOPED_TRACE(std::string(name) + " " + std::to_string(mode));
            const bool rtf = std::string(name) == "doc.rtf";
            auto save = [&] {
                return rtf ? WriteRtfDocument(document.get(), folder.text(name).c_str(), kRtfModeOrdinary)
                           : SaveDocument(document.get(), folder.text(name).c_str());
            };
            // The first save makes sure the file exists, the chmod gives it the rights under test,
            // and the second save has to carry them over to its replacement.
            ASSERT_EQ(save(), 1);
            ASSERT_EQ(chmod(folder.host(name).c_str(), mode), 0);
            ASSERT_EQ(save(), 1);
            EXPECT_EQ(ModeOf(folder.host(name)), mode);
            if (!rtf) {
                EXPECT_EQ(ModeOf(folder.host("doc.bak")), mode) << "the backup";
            }
            // Each pass starts without a backup, so an old one cannot pass for the new. Removing a
            // file that is not there is no error.
            std::filesystem::remove(folder.host("doc.bak"));
        }
    }
}

TEST_F(SaveSafetyTest, TextThatCouldNotBeReadBackIsNeverSavedOverItsFile) {
    SampleOptions options;
    options.paragraphs = 200;
    options.objects = false;
    ASSERT_EQ(SaveDocument(MakeSampleDocument(options).get(), folder.text("doc.qwd").c_str()), 1);
    const std::string whole = folder.read("doc.qwd");
    DocumentPtr loaded = MakeEmptyDocument();
    ASSERT_NE(LoadDocument(loaded.get(), folder.text("doc.qwd").c_str(), kLoadNative, 0), 0);
    // The rest of the test depends on this: had the text been read in full, cutting the file would
    // do no harm.
    ASSERT_EQ(loaded->stillReading, 1) << "the text is read on demand";
    // The file loses its later paragraphs while the document still needs them.
    std::filesystem::resize_file(folder.host("doc.qwd"), whole.size() / 3);
    const std::string cut = folder.read("doc.qwd");
    EXPECT_EQ(ReadRemainingParagraphs(loaded.get()), 0);
    // The flag is cleared after a failed read as well, so by itself it does not say that the text
    // is complete; the save must still refuse.
    EXPECT_EQ(loaded->stillReading, 0);
    // The path is the document's own file, which still holds more than nothing of the text and
    // must not be replaced by a document with gaps.
    EXPECT_EQ(SaveDocument(loaded.get(), loaded->path), 0);
    EXPECT_EQ(folder.read("doc.qwd"), cut) << "the file is not overwritten";
    EXPECT_EQ(SaveDocument(loaded.get(), folder.text("rescued.qwd").c_str()), 1) << "another name is fine";
}

}  // namespace
