/*
 * Small invented source trees, given as pairs of path and text, are run through the include rules,
 * and the messages that come back are compared with what each case expects. LayerOrder turns
 * build-file text into the layers from lowest to highest, IncludeRules ranks the folders by them,
 * ParseAllowList turns lines of text into permitted upward edges, and Check judges the files
 * against both. Messages are matched by a part of their text, so their other wording may change
 * freely. Parse errors come back through a vector that the caller owns, which lets a test look at
 * them before it trusts the list.
 */
#include "tests/layering/include_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace layering {
namespace {

// The first list ranks the layers from lowest to highest; the second names the top folders of the
// tree. Folders found only in the second, such as wince or tests, have no rank, yet includes from
// them are still judged.
const IncludeRules kRules({"base", "document", "views", "shell"},
                          {"base", "document", "views", "shell", "wince", "kits", "tests", "app"});

// The allow-list text must parse without errors here, so a mistake in a test's own list shows up
// as such and not as a strange result of Check.
std::vector<std::string> Problems(const std::vector<SourceFile>& files, const std::string& allowList) {
    std::vector<std::string> errors;
    AllowList allowed = kRules.ParseAllowList(allowList, &errors);
    // EXPECT is used because ASSERT returns without a value and so needs a void function. The
    // streamed front() is evaluated only when the expectation fails, that is, when there is an
    // error to show.
    EXPECT_TRUE(errors.empty()) << errors.front();
    return kRules.Check(files, allowed);
}

TEST(IncludeRules, ReadsTheBuildOrderAndTheQuotedIncludes) {
    // Line breaks and indents separate entries just as blanks do, and the list ends at its own
    // bracket, so Z and z stay out. Folders joined by a plus sign remain one entry, because they
    // share one layer.
    EXPECT_EQ(LayerOrder("add_library(x)\nset(QWK_LAYERS base platform\n    document+docfile)\nset(Y z)"),
              (std::vector<std::string>{"base", "platform", "document+docfile"}));
    // A build file without QWK_LAYERS gives an empty list and no error, so a caller has to check
    // the size.
    EXPECT_TRUE(LayerOrder("set(OTHER a b)").empty());
    // Blanks around the hash sign, a missing blank before the quote and a trailing comment are all
    // accepted. Includes in angle brackets and includes that are commented out are not reported.
    EXPECT_EQ(QuotedIncludes("#include \"a/b.h\"\n  #  include \"c.h\" // why\n#include <vector>\n"
                             "// #include \"commented.h\"\n#pragma once\n#include\"d.h\"\n"),
              (std::vector<std::string>{"a/b.h", "c.h", "d.h"}));
}

TEST(IncludeRules, JudgesEachKindOfInclude) {
    // The comment line and the empty line must be skipped, which leaves one edge, document ->
    // views.
    const std::string allowList = "# comment\n\ndocument -> views: the document updates its views\n";
    // A downward include may name an inner header, but an upward one must name the interface
    // header, called after its folder: views/views.h, or views/views_hooks.h for the hooks. A
    // listed edge does not lift this rule, as views/inner.h shows.
    const struct {
        const char* file;
        const char* include;
        const char* problem;  // a part of the expected message; NULL: allowed
    } cases[] = {
        {"views/a.cpp", "base/files/x.h", nullptr},    // downward
        {"views/a.cpp", "views/b.h", nullptr},         // inside the subsystem
        {"document/m.cpp", "views/views.h", nullptr},  // upward, listed, interface header
        {"document/m.cpp", "views/inner.h", "interface header views/views.h"},
        {"document/m.cpp", "views/views_hooks.h", nullptr},  // its hook registration
        {"document/m.cpp", "views/other_hooks.h", "interface header views/views.h"},
        {"document/m.h", "views/views.h", "would pass views on"},  // headers name upper types only
        {"base/f.cpp", "views/views.h", "base -> views is not in the allow-list"},
        {"base/f.cpp", "shell/shell.h", "base -> shell is not in the allow-list"},
        {"wince/user/w.cpp", "wince/api/types.h", nullptr},
        {"wince/user/w.cpp", "base/files/x.h", "the device never includes program code"},
        {"kits/xbase/t.cpp", "document/d.h", "the device never includes program code"},
        {"wince/gdi/g.cpp", "../../base/x.h", "the device never includes program code"},
        {"tests/wince/user/w_test.cpp", "window_fixture.h", nullptr},  // beside it
        {"tests/wince/user/w_test.cpp", "tests/support/host_folder.h", nullptr},
        {"tests/wince/user/w_test.cpp", "shell/app_record.h", "the device never includes program code"},
        {"tests/base/b_test.cpp", "shell/app_record.h", nullptr},  // program tests stand above it all
        {"app/main.cpp", "shell/inner.h", nullptr},
        {"tools/x/t.cpp", "base/b.h", nullptr},
    };
    for (const auto& c : cases) {
        // The listed edge exists in every case, so that only the case itself is judged.
        std::vector<SourceFile> files = {{"document/uses.cpp", "#include \"views/views.h\"\n"},
                                         {c.file, std::string("#include \"") + c.include + "\"\n"}};
        // Without document/uses.cpp, a case that leaves the listed edge unused would get an extra
        // message about a stale entry, and the counts below would be wrong.
        std::vector<std::string> problems = Problems(files, allowList);
        if (!c.problem) {
            EXPECT_TRUE(problems.empty()) << c.file << " including " << c.include << ": " << problems.front();
            continue;
        }
        // The count is asserted before problems[0] is read, since an empty vector has no first
        // element. Exactly one message also proves that a case breaks no second rule.
        ASSERT_EQ(problems.size(), 1u) << c.file << " including " << c.include;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(c.file), std::string::npos) << "the message names the file: " << problems[0];
    }
}

TEST(IncludeRules, AnInnerHeaderAlongAnUnlistedEdgeBreaksBothRules) {
    // The empty allow-list is valid and permits no upward edge. The include names
    // shell/app_record.h and not shell/shell.h, so the choice of header and the edge are both
    // wrong.
    std::vector<std::string> problems = Problems({{"base/f.cpp", "#include \"shell/app_record.h\"\n"}}, "");
    // The two rules report separately and in a fixed order: first the header, then the edge.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("not an inner header"), std::string::npos);
    EXPECT_NE(problems[1].find("not in the allow-list"), std::string::npos);
}

TEST(IncludeRules, AListedEdgeThatNoLongerExistsMustGo) {
    // The only include goes downward, from document to base, so nothing uses the listed edge and
    // the entry itself becomes the problem.
    std::vector<std::string> problems = Problems({{"document/m.cpp", "#include \"base/b.h\"\n"}},
                                                 "document -> views: the document updates its views\n");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("document -> views no longer exists"), std::string::npos);
}

TEST(IncludeRules, TheAllowListStatesUpwardEdgesWithTheirReasons) {
    // Each case must give exactly one error. An edge from a folder to itself counts as not upward,
    // a reason of blanks counts as none, and a repeated edge is an error even when its reason
    // differs.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"document views because", "expected \"lower -> upper: why"},
        {"document -> views:", "gives no reason"},
        {"document -> views:   ", "gives no reason"},
        {"views -> document: downward", "is not upward"},
        {"views -> views: itself", "is not upward"},
        {"document -> printing: no such folder", "in no layer"},
        {"document -> views: one\ndocument -> views: two", "listed twice"},
    };
    for (const auto& c : cases) {
        // The vector is made anew for each case, because errors left from the case before would
        // spoil the count.
        std::vector<std::string> errors;
        kRules.ParseAllowList(c.line, &errors);
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
    std::vector<std::string> errors;
    // Blanks before the lower folder, before the colon and after the reason are dropped; the
    // reason is kept as the value of the edge.
    AllowList list = kRules.ParseAllowList("  base -> shell : base names its files after the program folder ", &errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.begin()->second, "base names its files after the program folder");
}

TEST(IncludeRules, AFolderIsRankedByItsLayerAndPeersOfALayerIncludeEachOther) {
    // The word before the equals sign names the layer and is not a folder: display does not appear
    // among the subsystems, while views and charts do, both with the same rank.
    IncludeRules rules(LayerOrder("set(QWK_LAYERS base display=views+charts shell)"),
                       {"base", "views", "charts", "shell"});
    EXPECT_EQ(rules.Subsystems(), (std::vector<std::string>{"base", "views", "charts", "shell"}));
    std::vector<std::string> errors;
    AllowList none = rules.ParseAllowList("", &errors);
    // Peers may include even each other's inner headers, in both directions and without an entry
    // in the list.
    EXPECT_TRUE(rules.Check({{"charts/c.cpp", "#include \"views/inner.h\"\n"}}, none).empty());
    EXPECT_TRUE(rules.Check({{"views/v.cpp", "#include \"charts/inner.h\"\n"}}, none).empty());
    // Going up to shell breaks two rules at once, the inner header and the unlisted edge, hence
    // two messages.
    EXPECT_EQ(rules.Check({{"views/v.cpp", "#include \"shell/inner.h\"\n"}}, none).size(), 2u);
    // Peers need no permission, so listing such an edge is an error. The vector was used for the
    // empty list above as well, so a count of one also shows that the empty list gave none.
    rules.ParseAllowList("views -> charts: a peer", &errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not upward"), std::string::npos);
}

TEST(IncludeRules, ASubFolderBelongsToItsOwnLayerAndNotToItsParents) {
    // From low to high: base, then document with charts/model, then views with charts/ui, then
    // charts itself. The parts of charts therefore stand in three different layers.
    const IncludeRules rules(LayerOrder("set(QWK_LAYERS base document+charts/model views+charts/ui charts)"),
                             {"base", "document", "views", "charts"});
    std::vector<std::string> errors;
    const AllowList allowed =
        rules.ParseAllowList("document -> charts/ui: the model asks the charts' views\n", &errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(rules.Rank("charts/model"), rules.Rank("document"));
    // The longest listed folder that contains the file wins, so a file deep below charts/model
    // belongs there and not to charts.
    EXPECT_EQ(rules.SubsystemOf("charts/model/deep/m.cpp"), "charts/model");
    EXPECT_EQ(rules.SubsystemOf("charts/c.cpp"), "charts");
    // A folder matches only up to a slash: chartsx merely begins with the same letters, and a file
    // in no subsystem gives an empty string.
    EXPECT_EQ(rules.SubsystemOf("chartsx/c.cpp"), "");
    // For a folder with a slash the interface header joins the parts by an underscore: charts/ui
    // gives charts/ui/charts_ui.h. Parts of one subsystem get no exemption, so charts/ui may
    // include charts/model, which is lower, but not charts, which is higher.
    const struct {
        const char* file;
        const char* include;
        const char* problem;  // a part of the first expected message; NULL: allowed
    } cases[] = {
        {"charts/ui/u.cpp", "charts/model/inner.h", nullptr},  // down to another part of the subsystem
        {"views/v.cpp", "charts/model/deep/inner.h", nullptr},
        {"charts/c.cpp", "charts/ui/inner.h", nullptr},  // the parent's own layer is the highest
        {"document/d.cpp", "charts/ui/charts_ui.h", nullptr},
        {"document/d.cpp", "charts/ui/charts_ui_hooks.h", nullptr},
        {"document/d.cpp", "charts/ui/inner.h", "interface header charts/ui/charts_ui.h"},
        {"charts/model/m.cpp", "charts/ui/charts_ui.h", "charts/model -> charts/ui is not in the allow-list"},
        {"charts/ui/u.cpp", "charts/charts.h", "charts/ui -> charts is not in the allow-list"},
        {"charts/model/m.h", "views/views.h", "a header of charts/model would pass views on"},
    };
    for (const auto& c : cases) {
        // The listed edge exists in every case, so that only the case itself is judged.
        std::vector<SourceFile> files = {{"document/uses.cpp", "#include \"charts/ui/charts_ui.h\"\n"},
                                         {c.file, std::string("#include \"") + c.include + "\"\n"}};
        std::vector<std::string> problems = rules.Check(files, allowed);
        if (!c.problem) {
            EXPECT_TRUE(problems.empty()) << c.file << " including " << c.include << ": " << problems.front();
            continue;
        }
        // Only the first message is compared, since a case may break several rules:
        // charts/model/m.h passes an upper type on, and its edge to views is not listed either.
        ASSERT_FALSE(problems.empty()) << c.file << " including " << c.include;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

}  // namespace
}  // namespace layering
