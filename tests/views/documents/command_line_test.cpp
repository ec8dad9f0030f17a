// The command line opens the first document it names; switches name no
// document, so the files after them still open; nothing named gives a new
// untitled document.
#include <string>
#include <vector>

#include "dialogs/message_boxes.h"
#include "tests/views/documents/documents_fixture.h"
#include "views/documents/document_command_line.h"
#include "views/documents/document_titles.h"

namespace {

class CommandLine : public DocumentFrames {
protected:
    // Runs the arguments ("@x" stands for the scratch folder's file x).
    HWND Open(std::vector<std::string> arguments, int forwarded = 0) {
        for (std::string& a : arguments) {
            const size_t at = a.find('@');
            if (at != std::string::npos) a = a.substr(0, at) + folder.text(a.substr(at + 1));
        }
        std::vector<char*> argv;
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        return OpenCommandLineDocuments(argv.data(), forwarded);
    }
};

TEST_F(CommandLine, OpensTheFirstDocumentNamedAfterAnySwitches) {
    folder.write("a.txt", "First file\r\n");
    folder.write("b.txt", "Second file\r\n");
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {{}, {""}},
        {{"/N"}, {""}},
        {{"@a.txt", "@b.txt"}, {"a.txt"}},
        // A switch that names no file opens nothing, so the file after it opens.
        {{"/Ujoe", "@b.txt"}, {"b.txt"}},
        {{"/X", "@b.txt"}, {"b.txt"}},
        {{"-minimized", "@b.txt"}, {"b.txt"}},
        {{"/Shell", "\"@a.txt\"", "@b.txt"}, {"a.txt"}},
        {{"/SHELL@a.txt"}, {"a.txt"}},
    };
    for (const Case& c : cases) {
        std::string label;
        for (const std::string& a : c.arguments) label += a + " ";
        Open(c.arguments);
        EXPECT_EQ(Shown(), c.shown) << label;
        CloseAll();
    }
    EXPECT_EQ(CommandLineMinimized(), 1);
}

TEST_F(CommandLine, OnlyAPrintAsTheFirstArgumentKeepsTheWindowHidden) {
    const struct {
        std::vector<const char*> arguments;
        int printOnly;
    } cases[] = {
        {{"/P", "a.qwd"}, 1},       {{"-p", "a.qwd"}, 1},     {{"/Pa.qwd"}, 1}, {{"a.qwd", "/P", "b.qwd"}, 0},
        {{"/N", "/P", "a.qwd"}, 0}, {{"/Shell", "a.qwd"}, 0}, {{"P"}, 0},       {{}, 0},
    };
    for (const auto& c : cases) {
        std::vector<char*> arguments;
        for (const char* a : c.arguments) arguments.push_back(const_cast<char*>(a));
        arguments.push_back(nullptr);
        EXPECT_EQ(CommandLineStartsWithPrint(arguments.data()), c.printOnly)
            << (c.arguments.empty() ? "" : c.arguments[0]);
    }
    EXPECT_EQ(CommandLineStartsWithPrint(nullptr), 0);
}

TEST_F(CommandLine, UntitledDocumentsAreNumberedAndANameWithoutExtensionGetsTheDocumentOne) {
    const int32_t before = UntitledDocumentCounter();
    Open({});
    ASSERT_NE(ViewListHead(), nullptr);
    EXPECT_EQ(ViewListHead()->document->number, before + 1);
    const int boxes = LastMessageBox()->count;
    // "memo" is looked up as memo.qwd, which does not exist: the loader says so
    // and a new untitled document stands in.
    QwkTestKey(VK_RETURN, 0);
    Open({"@memo"});
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
    EXPECT_NE(std::string(LastMessageBox()->text).find("memo.qwd"), std::string::npos) << LastMessageBox()->text;
    EXPECT_EQ(Shown(), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(ViewListHead()->document->number, before + 2);
}

TEST_F(CommandLine, ANameTooLongForAPathOpensNothingInsteadOfACutName) {
    const int boxes = LastMessageBox()->count;
    QwkTestKey(VK_RETURN, 0);
    Open({"@" + std::string(300, 'x') + ".txt"});
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{""}));
}

TEST_F(CommandLine, AFileAlreadyShownIsNotOpenedTwice) {
    folder.write("a.txt", "First file\r\n");
    HWND first = Open({"@a.txt"});
    (void)first;
    const int frames = DocumentFrameCount();
    // In other letter case, too: the file system ignores it.
    std::string upper = folder.text("A.TXT");
    std::vector<char*> argv = {upper.data(), nullptr};
    OpenCommandLineDocuments(argv.data(), 1);
    EXPECT_EQ(DocumentFrameCount(), frames);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a.txt"}));
}

}  // namespace
