/*
 * Runs the document manager dialog over a scratch folder and checks what it lists, returns,
 * remembers and deletes. The fixture writes the documents before a test and frees the manager's
 * state after it. A test gives WhileDialogShows a script that works the dialog and a second
 * callback that runs it. Keys meant for a dialog are queued before the call that opens it, because
 * that call returns once the dialog has closed.
 */
#include "views/documents/document_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "controls/controls.h"
#include "dialogs/dialogs.h"
#include "docfile/document_list.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/quick_paths.h"
#include "tests/shell/shell_dialogs.h"
#include "tests/support/dialog_shots.h"

namespace {

// A native document without summary: a header and an empty directory.
std::string EmptyDocument() {
    const unsigned char bytes[] = {0x4D, 0x56, 0x00, 0xFF, 12,   0, 14, 0, 8, 0, 3,
                                   0,    0x2D, 0x59, 0x41, 0x31, 3, 0,  8, 0, 0, 0};
    // The length goes along because the bytes hold zeros: built from the pointer alone, the string
    // would stop at the third byte and be two long.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

class DocumentManager : public ShellDialogs {
protected:
    void SetUp() override {
        ShellDialogs::SetUp();
        std::filesystem::create_directories(folder_.host("docs"));
        for (const char* name : {"alpha.qwd", "beta.qwd", "gamma.qwd"})
            folder_.write(std::string("docs/") + name, EmptyDocument());
        // A file of another type beside the three documents; the row count of 3 shows that it is
        // left out.
        folder_.write("docs/readme.txt", "x");
        // The manager takes the main frame's size: here the screen's.
        TheProgramFacts()->frameWindow = nullptr;
    }
    void TearDown() override {
        FreeDocumentManagerState();
        ShellDialogs::TearDown();
    }
    std::string Folder() { return folder_.text("docs"); }
    static int Rows(HWND dialog) { return static_cast<int>(SendItemMessage(dialog, 10, LBM_GETCOUNT, 0, 0)); }
};

TEST_F(DocumentManager, ListsTheFoldersDocumentsAndOpenTakesTheSelectedOne) {
    char path[261] = "";
    WhileDialogShows(
        [](HWND dialog) {
            EXPECT_EQ(Rows(dialog), 3);
            SaveScreenShot("document-manager");
            // Rows count from 0, so row 1 of alpha, beta and gamma is beta.qwd; item 1 then
            // accepts it.
            SendItemMessage(dialog, 10, LBM_SELECTITEM, 1, 0);
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(1, 2), 0);
        },
        [&] { EXPECT_EQ(RunDocumentManager(nullptr, 0, Folder().c_str(), path), 1); }, false);
    EXPECT_EQ(std::string(path), folder_.text("docs/beta.qwd"));
    // The folder of the choice is remembered for documents.
    EXPECT_EQ(std::string(RememberedFolder(1)), Folder());
    // Cancel chooses nothing; the column widths and size were kept.
    QwkTestKey(VK_ESCAPE, 0);
    EXPECT_EQ(RunDocumentManager(nullptr, 0, Folder().c_str(), path), 0);
    char widths[80] = "";
    ProfileGetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyManagerColumns), "", widths,
                     sizeof widths);
    EXPECT_STREQ(widths, "200; 120; 100; 100; 150");
}

TEST_F(DocumentManager, DeleteAsksAndRemovesTheFileAndItsRow) {
    WhileDialogShows(
        [&](HWND dialog) {
            // Row 2 is gamma.qwd, the last one. Once it is gone there is no row 2 left, so the
            // selection has to drop to 1.
            SendItemMessage(dialog, 10, LBM_SELECTITEM, 2, 0);
            QwkTestKey(VK_RETURN, 0);  // Yes
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(12, 2), 0);
            EXPECT_EQ(Rows(dialog), 2);
            EXPECT_FALSE(std::filesystem::exists(folder_.host("docs/gamma.qwd")));
            // The selection moves to the new last row.
            EXPECT_EQ(SendItemMessage(dialog, 10, LBM_GETSELECTION, 0, 0), 1);
        },
        [&] { RunDocumentManager(nullptr, 0, Folder().c_str(), nullptr); });
    EXPECT_TRUE(std::filesystem::exists(folder_.host("docs/beta.qwd")));
}

TEST_F(DocumentManager, ASearchWithSubfoldersAddsTheirDocuments) {
    std::filesystem::create_directories(folder_.host("docs/inner"));
    folder_.write("docs/inner/delta.qwd", EmptyDocument());
    WhileDialogShows(
        [&](HWND dialog) {
            EXPECT_EQ(Rows(dialog), 3);
            // In the search dialog: subfolders on, then Search.
            QwkTestKey(VK_TAB, 0);
            QwkTestKey(VK_SPACE, 0);
            QwkTestKey(VK_RETURN, 0);
            // Command 13 returns after the search dialog has closed, so the list is already
            // refilled on the next line: the folder's three documents and delta.qwd make 4.
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(13, 2), 0);
            EXPECT_EQ(Rows(dialog), 4);
        },
        [&] { RunDocumentManager(nullptr, 0, Folder().c_str(), nullptr); });
}

}  // namespace
