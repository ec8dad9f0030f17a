// Every kind of field inserted through its dialog in the running program is
// printed with its result, from the native file and from RTF the program wrote.
#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <string>

#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"

namespace {

// Insert > Field, the category at its place in the list (from the top: the
// dialog opens on the last one used), the item at its place.
std::string FieldOf(int category, int item) {
    std::string script = "key Alt+I\nidle\nkey E\nidle\nkey Home\n";
    for (int i = 0; i < category; ++i) script += "key Down\n";
    script += "idle\nkey Tab\n";
    for (int i = 0; i < item; ++i) script += "key Down\n";
    return script + "idle\nkey Enter\nidle\n";
}

std::string Today(const char* format) {
    const std::time_t now = std::time(nullptr);
    char text[32];
    std::strftime(text, sizeof text, format, std::localtime(&now));
    return text;
}

struct FieldCase {
    const char* label;
    std::string insert;
    std::string shown;  // a pattern of what the field shows after its label
    // From RTF, where it differs: the RTF words for the page number, the
    // date and the time carry no picture.
    std::string fromRtf;
};

TEST(ProgramFieldKinds, EveryFieldKindIsPrintedFromTheNativeFileAndFromRtf) {
    const std::string date = Today("%Y-%m-%d");
    const std::string seconds = "\\d\\d:\\d\\d:\\d\\d";
    const FieldCase cases[] = {
        {"Numbering", FieldOf(0, 0), "1\\.", ""},
        {"Created", FieldOf(1, 5), date, ""},
        {"CreatedTime", FieldOf(2, 1), seconds, ""},
        {"File", FieldOf(3, 0), "fields\\.qwd", ""},
        {"Record", FieldOf(5, 3), "0", ""},
        {"Page", FieldOf(6, 1), "I", "1"},
        {"Pages", FieldOf(7, 0), "1", ""},
        {"Section", FieldOf(8, 0), "1", ""},
        {"Date", FieldOf(9, 5), date, "\\d+/\\d+/\\d\\d"},
        {"Time", FieldOf(10, 1), seconds, "\\d+:\\d\\d"},
        {"User", FieldOf(11, 0), "Tester", ""},
        {"Saved", FieldOf(14, 5), date, ""},
        {"Editor", FieldOf(16, 0), "Tester", ""},
        {"Formula", "key Ctrl+7\nidle\ntext 2+3*4\nkey Enter\nidle\n", "14", ""},
    };
    ProgramRun run;
    std::string script = "clock manual\nidle\n";
    for (const FieldCase& c : cases) script += std::string("text ") + c.label + ":\n" + c.insert + "key Enter\n";
    script += "idle\nshot fields.png\n" + SaveAsScript(run, "fields.rtf") + SaveAsScript(run, "fields.qwd") + "kill\n";
    ASSERT_EQ(run.Run(script), 9);
    KeepShots(run, "program_field_kinds_", {"fields.png"});
    for (const char* name : {"fields.qwd", "fields.rtf"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(run.Run("kill\n", {"/P", name}), 0);
        const std::string text = CommandOutput("pdftotext -layout '" + run.folder().host("work/fields.pdf") + "' -");
        if (text.empty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        const bool rtf = std::string(name) == "fields.rtf";
        for (const FieldCase& c : cases) {
            const std::string& shown = rtf && !c.fromRtf.empty() ? c.fromRtf : c.shown;
            const std::regex line(std::string(c.label) + ": ?" + shown + "\n");
            EXPECT_TRUE(std::regex_search(text, line)) << c.label << "\n" << text;
        }
    }
}

}  // namespace
