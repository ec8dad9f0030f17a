/*
 * Checks the decisions the program takes while starting: its memory budget, the profile and
 * language it runs with, and how a command line is split or rewritten for forwarding. The
 * computing functions are fed tables of inputs, while the profile and language choices read the
 * registry file and app record that the fixture makes fresh for each test. Results of the command
 * line functions belong to the caller, so the tests release them.
 */
#include "shell/startup.h"

#include <filesystem>
#include <string>

#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/settings/registry_profile.h"
#include "shell/command_line.h"
#include "shell/user_profile.h"
#include "tests/shell/shell_fixture.h"

namespace {

using Startup = ShellFixture;

// An eighth of the total is the rule, even above what is free: 64 MB with 3 MB free gives 8 MB.
// More than 4 MB free gives 4 MB instead, so 4194304 bytes still takes the eighth and 4194305 does
// not. For 2 MB the eighth is 256 KB, raised to 512 KB.
TEST_F(Startup, TheMemoryBudgetIsAnEighthOrFourMegabytesWhileMoreIsFreeAndNeverBelowHalfAMegabyte) {
    const struct {
        uint32_t total, available, budget;
    } cases[] = {
        {16u << 20, 2u << 20, 2u << 20},      {16u << 20, 6u << 20, 4u << 20}, {64u << 20, 3u << 20, 8u << 20},
        {2u << 20, 1u << 20, 512u << 10},     {64u << 20, 4194304u, 8u << 20}, {64u << 20, 4194305u, 4194304u},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 4194304u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComputeMemoryBudget(c.total, c.available), c.budget) << c.total << " " << c.available;
}

// The option counts only at the very start, in either case and after either sign, and its name
// ends at the first blank. An option after a document name is ignored.
TEST_F(Startup, ALeadingUserOptionNamesTheProfile) {
    const struct {
        const char* commandLine;
        const char* name;
    } cases[] = {
        {"/Ubob smith", "bob"},
        {"-ualice \\docs\\a.qwd", "alice"},
        {"/X", ""},
        {"\\docs\\a.qwd /Ueve", ""},
        {"/U123456789012345678901234567890123456789012345678901234567890",
         "123456789012345678901234567890123456789012345678"},
    };
    for (const auto& c : cases) {
        // Room for 48 characters and the ending zero; the last case offers 60 digits and keeps 48.
        char name[49] = "";
        TakeProfileOption(c.commandLine, name);
        EXPECT_STREQ(name, c.name) << c.commandLine;
    }
}

// The option beats the registry and names come out in capitals. "a:b" is refused in favour of the
// default, and the choices made by "?" and "*" may not be stored.
TEST_F(Startup, TheProfileNameComesFromTheOptionOrTheRegistryAndFallsBackToTheDefault) {
    const struct {
        const char* option;
        const char* registry;  // NULL: no value
        const char* name;
        int stored;
    } cases[] = {
        {"", nullptr, "QWK", 1}, {"?", nullptr, "QWK", 0}, {"*", nullptr, "BENUTZER", 0},
        {"", "anna", "ANNA", 1}, {"", "a:b", "QWK", 1},    {"bob", "anna", "BOB", 1},
    };
    for (const auto& c : cases) {
        RegProfileSet("Ostrabyte", "User", c.registry);
        strcpy(TheAppRecord()->userProfileName, c.option);
        EXPECT_STREQ(ChooseUserProfileName(), c.name) << c.option << "/" << (c.registry ? c.registry : "-");
        // Takes no name, so it must follow the choice it is asked about.
        EXPECT_EQ(ProfileNameMayBeStored(), c.stored);
    }
}

TEST_F(Startup, TheInterfaceLanguageFollowsTheLocaleOnceAndTheStoredValueAfterwards) {
    RegProfileSet("Ostrabyte", "Language", nullptr);
    int32_t first = ChooseLanguageVariant();
    EXPECT_TRUE(first == 0 || first == 2);
    // The default of -1 is no possible choice, so equality proves the first call stored its
    // result.
    EXPECT_EQ(RegProfileGetInt("Ostrabyte", "Language", -1), first);
    // The locale yields only 0 or 2 here, so a 1 can only come from the registry.
    RegProfileSet("Ostrabyte", "Language", "1");
    EXPECT_EQ(ChooseLanguageVariant(), 1);
}

TEST_F(Startup, CommandLinesSplitAtBlanksOutsideQuotes) {
    char text[] = "  /N \"\\My Documents\\a b.qwd\"  -p\\x.qwd c.txt ";
    char** arguments = SplitCommandLine(text);
    ASSERT_NE(arguments, nullptr);
    EXPECT_STREQ(arguments[0], "/N");
    // The quotes stay part of the argument, and runs of blanks make no empty ones.
    EXPECT_STREQ(arguments[1], "\"\\My Documents\\a b.qwd\"");
    EXPECT_STREQ(arguments[2], "-p\\x.qwd");
    EXPECT_STREQ(arguments[3], "c.txt");
    EXPECT_EQ(arguments[4], nullptr);
    FreeCommandLine(arguments);
    // At most 64 arguments are made.
    std::string many;
    for (int i = 0; i < 70; ++i) many += "a ";
    arguments = SplitCommandLine(many.data());
    int count = 0;
    while (arguments[count] != nullptr) ++count;
    EXPECT_EQ(count, 64);
    FreeCommandLine(arguments);
}

TEST_F(Startup, AForwardedCommandLineNamesFullPathsAndKeepsItsOptions) {
    std::filesystem::create_directory(folder_.host("docs"));
    // Relative names are completed from the current folder, so it is moved to a known one first.
    ASSERT_EQ(TryChangeCurrentFolder(folder_.text("docs").c_str()), 1);
    char* forwarded = MakeForwardedCommandLine("/P letter.qwd \"two words.qwd\" \\abs\\x.qwd");
    ASSERT_NE(forwarded, nullptr);
    std::string docs = folder_.text("docs");
    // Each path comes back quoted, even without blanks; the rooted one keeps its folder and the
    // option stays bare.
    EXPECT_EQ(std::string(forwarded),
              "/P \"" + docs + "\\letter.qwd\" \"" + docs + "\\two words.qwd\" \"\\abs\\x.qwd\"");
    MemFree(forwarded);
}

}  // namespace
