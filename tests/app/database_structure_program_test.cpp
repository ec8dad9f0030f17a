// Tools > New Database Table in the whole program: the new table's file,
// then its fields in the structure dialog; OK writes a table that a second
// implementation (python3-dbf) opens with the same fields.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/app/program_scripts.h"
#include "tests/app/program_shots.h"
#include "tests/support/program_resources.h"
#include "tests/support/python_dbf.h"

namespace {

class DatabaseStructureProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
};

TEST_F(DatabaseStructureProgram, TheDialogMakesATableOfTheFieldsListed) {
    // NAME typed as "na-me" (the minus is refused) and added as a character
    // field; PRICE chosen numeric in the type list and added.
    const std::string kFields =
        "text na-me\ntap 480 182\nidle\ntext price\ntap 275 153\nidle\nkey Down\nkey Enter\nidle\ntap 480 182\nidle\n";
    struct Case {
        const char* interfaceLanguage;
        const char* suffix;
        const char* open;  // Tools > New Database Table
        const char* yes;   // replaces the old file of that name
    } cases[] = {{nullptr, "", "key Alt+X\nidle\nkey N\nidle\n", "Y"},
                 {"0", "_de", "tap 360 10\nidle\nkey N\nidle\n", "J"}};
    for (const Case& c : cases) {
        ProgramRun run;
        if (c.interfaceLanguage) ChooseLanguage(run, c.interfaceLanguage);
        run.folder().write("work/prices.dbf", "an old file of that name");
        const std::string s = c.suffix;
        const std::string work = DevicePath(run.folder().host("work"));
        ProgramRun::Wait(run.Start("script.txt",
                                   std::string(c.open) + "shot file" + s + ".png\ntext " + work +
                                       "\nkey Enter\nidle\ntext prices.dbf\nkey Enter\nidle\nkey " + c.yes +
                                       "\nidle\nshot empty" + s + ".png\n" + kFields + "shot lines" + s +
                                       ".png\ntap 480 328\nidle\nshot done" + s + ".png\nkill\n",
                                   {}, "errors.txt"));
        EXPECT_EQ(run.folder().read("errors.txt"), "");
        KeepShots(run, "structure_",
                  {("file" + s + ".png").c_str(), ("empty" + s + ".png").c_str(), ("lines" + s + ".png").c_str(),
                   ("done" + s + ".png").c_str()});
        if (!HavePythonDbf()) continue;
        EXPECT_EQ(DbfStructureByPython(run.folder().host("work/prices.dbf")), "name C(30);price N(10,2)\n");
    }
}

}  // namespace
