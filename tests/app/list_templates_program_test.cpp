// List templates in the whole program: Insert > List Templates runs a stored
// template over a delimited file, a paragraph per record at the cursor, and
// the editor shows the template with the fields of its data source.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "base/settings/profile_store.h"
#include "base/system/program_folders.h"
#include "datasources/data_source.h"
#include "datasources/dialogs/list_template_store.h"
#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"
#include "tests/support/file_images.h"
#include "tests/support/program_resources.h"

namespace {

// The template "Letters" in the user's list-template file, over people.txt.
void StoreTemplate(const ProgramRun& run) {
    // The first line holds the field names and two records follow. Ann's Street is empty, so the
    // test also covers a template line whose only field has no value.
    run.folder().write("work/people.txt", "Name\tStreet\tCity\r\nAnn\t\tBonn\r\nBob\tMain St\tUlm\r\n");
    std::filesystem::create_directories(run.folder().host("config/quillwerk"));
    // The settings folder belongs to the test process, so it is pointed at this run's folder while
    // the template is saved and put back afterwards. SetProfileFileNames follows each change so
    // that the profile file names match the folder.
    char saved[sizeof TheProgramFolders()->settingsFolder];
    std::strcpy(saved, TheProgramFolders()->settingsFolder);
    std::strcpy(TheProgramFolders()->settingsFolder, DeviceFolderName(run.folder().host("config/quillwerk")).c_str());
    SetProfileFileNames();
    std::string text(kListTemplateTextSize, '\0');
    ListTemplate t{};
    std::strcpy(t.name, "Letters");
    std::strcpy(t.path, DevicePath(run.folder().host("work/people.txt")).c_str());
    t.kind = kSourceTabbed;
    t.firstRecordNames = 1;
    // The template only points at its text, so the buffer must outlive the SaveListTemplate call.
    t.text = text.data();
    std::strcpy(t.text, "Dear {Name}\r\n{Street}\r\n{City}");
    t.selection = kSelectAll;
    t.first = t.last = -1;
    ASSERT_EQ(SaveListTemplate(&t), 1);
    EXPECT_TRUE(std::filesystem::exists(run.folder().host("config/quillwerk/QWK.LBT")));
    std::strcpy(TheProgramFolders()->settingsFolder, saved);
    SetProfileFileNames();
}

class ListTemplatesProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
};

TEST_F(ListTemplatesProgram, ATemplateRunsOverItsRecordsAndOpensInTheEditor) {
    // A null language skips ChooseLanguage, and the suffix keeps the second pass's shots apart
    // from the first's.
    struct Case {
        const char* interfaceLanguage;
        const char* suffix;
        const char* open;  // Insert > List Templates
    } cases[] = {{nullptr, "", "key Alt+I\nidle\nkey M\nidle\n"}, {"0", "_de", "key Alt+E\nidle\nkey V\nidle\n"}};
    for (const Case& c : cases) {
        ProgramRun run;
        if (c.interfaceLanguage) ChooseLanguage(run, c.interfaceLanguage);
        StoreTemplate(run);
        const std::string s = c.suffix;
        // The first tap in the manager opens the editor, which Escape leaves; the second runs the
        // template. Saving as list.qwd comes before printing because the PDF is looked for as
        // list.pdf.
        ProgramRun::Wait(run.Start("script.txt",
                                   std::string(c.open) + "shot manager" + s + ".png\ntap 434 232\nidle\nshot editor" +
                                       s + ".png\nkey Escape\nidle\ntap 434 177\nidle\nshot list" + s + ".png\n" +
                                       SaveAsScript(run, "list.qwd") + "shot saved" + s +
                                       ".png\nkey Ctrl+P\nidle\nkey Enter\nidle\nkill\n",
                                   {}, "errors.txt"));
        EXPECT_EQ(run.folder().read("errors.txt"), "");
        KeepShots(run, "listtemplates_",
                  {("manager" + s + ".png").c_str(), ("editor" + s + ".png").c_str(), ("list" + s + ".png").c_str()});
        // Moves on rather than skipping the test, so the other language still runs without
        // pdftotext.
        if (!HavePdfText()) continue;
        const std::string printed = CommandOutput("pdftotext '" + run.folder().host("work/list.pdf") + "' -");
        // Three template lines over two records would give six lines, but Ann's empty Street
        // leaves none in the extracted text: "Dear Ann" is followed directly by "Bonn", making
        // five.
        EXPECT_NE(printed.find("Dear Ann\nBonn\nDear Bob\nMain St\nUlm"), std::string::npos) << printed;
    }
}

}  // namespace
