// Pictures in the running program: Insert > Picture chooses a PNG and a JPEG
// in the picture-file dialog with its preview, puts them into the text at the
// cursor, and the document saved natively and as RTF prints them.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

// Insert > Picture: the sixth item up from the top of the Insert menu.
const std::string kInsertPicture = "key Alt+I\nidle\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Enter\nidle\n";

std::string Fixture(const std::string& name) { return std::string(QWK_SOURCE_DIR) + "/tests/data/pictures/" + name; }

TEST(ProgramPictures, PicturesChosenWithAPreviewAreInsertedSavedAndPrinted) {
    ProgramRun run;
    for (const char* name : {"colours.png", "colours.jpg"})
        std::filesystem::copy_file(Fixture(name), run.folder().host(std::string("work/") + name));
    const std::string script = "clock manual\nidle\n" + kInsertPicture + "text " +
                               run.folder().text("work/colours.png") + "\nidle\nshot preview.png\nkey Enter\nidle\n" +
                               kInsertPicture + "text " + run.folder().text("work/colours.jpg") +
                               "\nidle\nkey Enter\nidle\nshot inserted.png\n" + SaveAsScript(run, "pictures.rtf") +
                               SaveAsScript(run, "pictures.qwd") + "kill\n";
    ASSERT_EQ(run.Run(script), 9);
    KeepShots(run, "program_pictures_", {"preview.png", "inserted.png"});
    // The RTF file carries both pictures whole, each in its own form.
    const std::string rtf = run.folder().read("work/pictures.rtf");
    EXPECT_NE(rtf.find("\\pngblip"), std::string::npos);
    EXPECT_NE(rtf.find("\\jpegblip"), std::string::npos);
    // Both pictures lie beside the native document: each file opens and prints without a question.
    for (const char* name : {"pictures.qwd", "pictures.rtf"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(run.Run("kill\n", {"/P", name}), 0);
        const std::string list =
            CommandOutput("pdfimages -list '" + run.folder().host("work/pictures.pdf") + "' 2>/dev/null");
        if (list.empty()) GTEST_SKIP() << "pdfimages (poppler-utils) is not installed";
        std::istringstream lines(list);
        std::string line;
        int images = 0;
        while (std::getline(lines, line)) images += line.find(" image ") != std::string::npos ? 1 : 0;
        EXPECT_EQ(images, 2) << list;
        std::filesystem::remove(run.folder().host("work/pictures.pdf"));
    }
}

// A print at start-up shows no window, so no one could answer a question about
// a picture it cannot draw: the picture is left out and the rest prints.
TEST(ProgramPictures, APrintAtStartUpLeavesOutAPictureItCannotDraw) {
    if (CommandOutput("command -v pdftotext").empty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ProgramRun run;
    // A PNG of its signature only, between two paragraphs.
    run.folder().write("work/broken.rtf",
                       "{\\rtf1 Before the picture\\par{\\pict\\pngblip\\picw2\\pich1\\picwgoal1440\\pichgoal720 "
                       "89504e470d0a1a0a}\\par After the picture\\par}");
    ASSERT_EQ(ProgramRun::Wait(run.Start("script.txt", "kill\n", {"/P", "broken.rtf"}), 60), 0);
    const std::string text = CommandOutput("pdftotext '" + run.folder().host("work/broken.pdf") + "' -");
    EXPECT_NE(text.find("Before the picture"), std::string::npos) << text;
    EXPECT_NE(text.find("After the picture"), std::string::npos) << text;
}

}  // namespace
