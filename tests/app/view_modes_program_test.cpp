// What the user meets of the document views in the whole program: a file
// named on the command line shows its text whatever its format; zooming by
// the zoom list and the View menu and switching through the four view modes
// keep typing and the status line working; dragging the ruler's markers sets
// the paragraph's indent and tab stop.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "tests/app/program_shots.h"

namespace {

// The first two rows of text and, as large, the empty window below them.
constexpr RECT kRows = {34, 104, 400, 140};
constexpr RECT kBelowRows = {34, 300, 400, 336};

std::string SaveAsFromMenuScript(const std::string& folder, const std::string& name) {
    return "key Alt+F\nidle\nkey A\nidle\ntext " + folder + "\nkey Enter\nidle\ntext " + name + "\nkey Enter\nidle\n";
}

TEST(ViewModesProgram, AFileNamedOnTheCommandLineShowsItsTextInEachFormat) {
    ProgramRun run;
    const std::string work = DevicePath(run.folder().host("work"));
    const std::string text = "First line\r\nSecond line here";
    run.folder().write("work/lines.txt", text);
    run.folder().write("work/lines.rtf",
                       "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n\\pard\\fs20 First line\\par\n"
                       "\\pard\\fs20 Second line here\\par\n}\n");
    ASSERT_EQ(run.Run("idle\ntext First line\nkey Enter\ntext Second line here\nkey Ctrl+S\nidle\ntext " + work +
                      "\nkey Enter\nidle\ntext lines.qwd\nkey Enter\nidle\nkill\n"),
              9);
    std::vector<uint32_t> endField;
    for (const char* name : {"lines.txt", "lines.rtf", "lines.qwd"}) {
        SCOPED_TRACE(name);
        const std::string copy = std::string("copy_") + name + ".txt";
        ASSERT_EQ(run.Run("clock manual\nidle\nshot open.png\nkey Ctrl+End\nidle\nshot end.png\n" +
                              SaveAsFromMenuScript(work, copy) + "kill\n",
                          {name}),
                  9);
        EXPECT_TRUE(Area(run, "open.png", kRows) != Area(run, "open.png", kBelowRows)) << "the rows are drawn";
        EXPECT_TRUE(Area(run, "end.png", kLineColumnField) != Area(run, "open.png", kLineColumnField));
        // Ln 2, Col 17 for each: the same two paragraphs were read.
        if (endField.empty()) endField = Area(run, "end.png", kLineColumnField);
        EXPECT_TRUE(Area(run, "end.png", kLineColumnField) == endField);
        EXPECT_EQ(run.folder().read("work/" + copy), text);
    }
}

// Each zoom and view mode takes a typed letter that moves the status line's
// column on; in the header-and-footer view the main text takes none. Entering
// the outline and leaving it put the cursor at the window's top-left row.
TEST(ViewModesProgram, TypingLandsAndTheStatusLineMovesAtEveryZoomAndViewMode) {
    ProgramRun run;
    const std::string work = DevicePath(run.folder().host("work"));
    struct Step {
        bool zoomList;  // opened by a tap on its arrow; an entry is chosen with the keys
        const char* keys;
        const char* typed;
        bool lands;
    };
    const Step steps[] = {
        {true, "key Up\nkey Up\nkey Enter\n", "a", true},  // 50 % from 100 %
        {false, "key Alt+V\nkey W\n", "b", true},          // whole page
        // 200 %: the list has no entry selected at the whole-page zoom.
        {true, "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n", "c", true},
        {false, "key Alt+V\nkey I\n", "d", true},                           // page width
        {false, "key Alt+V\nkey 1\nidle\nkey Alt+V\nkey H\n", "x", false},  // 100 %, header and footer
        {false, "key Alt+V\nkey D\n", "e", true},                           // draft
        {false, "key Alt+V\nkey O\n", "f", true},                           // outline
        {false, "key Alt+V\nkey P\n", "g", true},                           // page layout
    };
    std::string script = "clock manual\nidle\ntext One\nkey Enter\ntext Two\nidle\n";
    for (size_t i = 0; i < std::size(steps); ++i) {
        const std::string n = std::to_string(i);
        script += std::string(steps[i].zoomList ? "tap 366 36\nidle\n" : "") + steps[i].keys + "idle\nshot before" + n +
                  ".png\ntext " + steps[i].typed + "\nidle\nshot typed" + n + ".png\n";
    }
    ASSERT_EQ(run.Run(script + "key Ctrl+S\nidle\ntext " + work +
                      "\nkey Enter\nidle\ntext modes.txt\nkey Enter\nidle\nkill\n"),
              9);
    for (size_t i = 0; i < std::size(steps); ++i) {
        const std::string n = std::to_string(i);
        const bool moved =
            Area(run, "typed" + n + ".png", kLineColumnField) != Area(run, "before" + n + ".png", kLineColumnField);
        EXPECT_EQ(moved, steps[i].lands) << "typing " << steps[i].typed;
    }
    EXPECT_EQ(run.folder().read("work/modes.txt"), "gfOne\r\nTwoabcde");
    KeepShots(run, "view_modes_",
              {"typed0.png", "typed1.png", "typed2.png", "typed3.png", "typed4.png", "typed5.png", "typed6.png",
               "typed7.png"});
}

TEST(ViewModesProgram, DraggingTheRulersMarkersSetsTheIndentAndATabStop) {
    ProgramRun run;
    const std::string work = DevicePath(run.folder().host("work"));
    // The left indent's box stands under the ruler's zero at x 52; the band of
    // the tab stops runs at y 88. A drag of 48 pixels is half an inch (720
    // twips); a new tab stop dragged to x 292 stands at two and a half inches.
    ASSERT_EQ(
        run.Run("clock manual\nidle\ntext Name\nkey Tab\ntext Price\nidle\n"
                "down 52 101\nmove 60 101\nmove 100 101\nup 100 101\nidle\n"
                "down 244 88\nmove 260 88\nmove 292 88\nup 292 88\nidle\nshot ruler.png\nkey Ctrl+S\nidle\ntext " +
                work + "\nkey Enter\nidle\ntext ruler.rtf\nkey Enter\nidle\nkill\n"),
        9);
    const std::string rtf = run.folder().read("work/ruler.rtf");
    // The paragraph's format: what the section's start leads up to its text.
    const size_t text = rtf.find("Name\\tab Price");
    ASSERT_NE(text, std::string::npos) << rtf;
    const size_t section = rtf.rfind("\\sectd", text);
    ASSERT_NE(section, std::string::npos) << rtf;
    const std::string format = rtf.substr(section, text - section);
    EXPECT_NE(format.find("\\li720"), std::string::npos) << format;
    EXPECT_NE(format.find("\\tx3600"), std::string::npos) << format;
    KeepShots(run, "view_modes_", {"ruler.png"});
}

}  // namespace
