/*
 * Gives one document different paths in turn and checks the status line's message: a path in \My
 * Documents, in any letter case, comes out in the scratch folder it is mapped to, and a path
 * elsewhere stays as it is.
 */
#include <gtest/gtest.h>

#include <string>

#include "document/model/document.h"
#include "platform/windows/status_text.h"
#include "shell/app_record.h"
#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"
#include "tests/support/sample_documents.h"
#include "views/documents/document_titles.h"
#include "wince/api/file.h"

namespace {

TEST(DocumentTitles, TheStatusLineNamesTheFolderTheFileReallyIsIn) {
    ASSERT_EQ(OpenProgramResources(), 1);
    HostFolder documents, elsewhere;
    QwkSetDeviceFolder(u"\\My Documents", documents.path().c_str());
    DocumentPtr document = MakeEmptyDocument();
    // The number shows in the last case, where the empty path gives "Untitled 1".
    document->number = 1;
    struct Case {
        std::string path;
        std::string shown;
    } cases[] = {
        {"\\My Documents\\letter.qwd", documents.text("letter.qwd")},
        {"\\my documents\\Letter.qwd", documents.text("Letter.qwd")},
        {elsewhere.text("report.qwd"), elsewhere.text("report.qwd")},
        {"", documents.text("Untitled 1")},
    };
    for (const Case& c : cases) {
        SetDocumentTitle(document.get(), nullptr, c.path.c_str(), 0);
        EXPECT_STREQ(CurrentStatusText(kStatusMessageField), c.shown.c_str()) << c.path;
    }
    // Takes the mapping back, which would otherwise outlast the test.
    QwkSetDeviceFolder(u"\\My Documents", nullptr);
}

}  // namespace
