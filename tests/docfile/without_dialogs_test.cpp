// Reading documents while no dialogs are registered (the file layer on its
// own, or before start-up): nobody is asked for a password or told of a
// failure, a file that needs a password is not read, and the load fails
// rather than going on as if it had been read.
#include <gtest/gtest.h>

#include <string>

#include "base/memory/allocator.h"
#include "base/resources/message_reports.h"
#include "dialogs/dialogs_hooks.h"
#include "dialogs/message_boxes.h"
#include "docfile/document_load.h"
#include "docfile/document_save.h"
#include "docfile/password.h"
#include "document/model/password_state.h"
#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"
#include "tests/support/sample_documents.h"

namespace {

TEST(WithoutDialogs, NoQuestionIsAskedAndWhatNeedsOneIsNotRead) {
    ASSERT_EQ(OpenProgramResources(), 1);
    ReserveEmergencyMemory(0);
    HostFolder folder;
    DocumentPtr document = MakeEmptyDocument();
    ASSERT_EQ(SaveDocument(document.get(), folder.text("open.qwd").c_str()), 1);
    SetPasswordState(&document->password, nullptr, "Write");
    ASSERT_EQ(SaveDocument(document.get(), folder.text("write.qwd").c_str()), 1);
    SetPasswordState(&document->password, "Read", nullptr);
    ASSERT_EQ(SaveDocument(document.get(), folder.text("read.qwd").c_str()), 1);
    folder.write("damaged.qwd", folder.read("open.qwd").substr(0, 64));

    SetPasswordEntryHooks({});
    SetMessageReportHooks({});
    struct Restore {
        ~Restore() { RegisterDialogsHooks(); }
    } restore;
    const int none = -1;
    struct Case {
        const char* name;
        int access;  // the access flags of the loaded document, or none when the load fails
    } const cases[] = {
        {"open.qwd", kPasswordFullAccess},
        // Without a window a write password is not asked for: the file opens read-only.
        {"write.qwd", kPasswordReadOnlyAccess},
        {"read.qwd", none},
        {"damaged.qwd", none},
    };
    for (const Case& c : cases) {
        const int boxes = LastMessageBox()->count;
        DocumentPtr loaded = MakeEmptyDocument();
        const int read = LoadDocument(loaded.get(), folder.text(c.name).c_str(), kLoadNative, 0);
        const int access = loaded->password.accessFlags & (kPasswordReadOnlyAccess | kPasswordFullAccess);
        EXPECT_EQ(read ? access : none, c.access) << c.name;
        EXPECT_EQ(LastMessageBox()->count, boxes) << c.name << ": nobody was asked or told";
    }
}

}  // namespace
