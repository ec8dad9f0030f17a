// A long native document just reopened holds only the text its first page
// needs; the rest is read from the file as the layout reaches it. Whatever
// needs the whole text (a search, replace all, an export) still sees all of it.
#include <filesystem>
#include <string>

#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/search/replacing.h"
#include "editing/search/search_text.h"
#include "tests/views/documents/documents_fixture.h"
#include "views/documents/document_frames.h"
#include "views/documents/saving.h"

namespace {

constexpr int kLines = 300;

class ReopenedText : public DocumentFrames {
protected:
    void SetUp() override {
        DocumentFrames::SetUp();
        std::string lines;
        for (int i = 1; i <= kLines; ++i) lines += "Line " + std::to_string(i) + " of a long letter\r\n";
        folder.write("long.txt", lines);
        HWND frame = OpenDocumentFrame(folder.text("long.txt").c_str(), 0, 0);
        ASSERT_NE(frame, nullptr);
        DocumentView* imported = ViewOfFrame(frame);
        ASSERT_EQ(WriteSaveFormat(imported->document, imported, folder.text("long.qwd").c_str(), kSaveNative, ""), 1);
        // A copy, since the document saved is open under the file's name.
        std::filesystem::copy_file(folder.host("long.qwd"), folder.host("copy.qwd"));
        frame = OpenDocumentFrame(folder.text("copy.qwd").c_str(), 0, 0);
        ASSERT_NE(frame, nullptr);
        view = ViewOfFrame(frame);
        ASSERT_EQ(view->document->stillReading, 1) << "the text past the first page is still in the file";
    }

    DocumentView* view = nullptr;
};

TEST_F(ReopenedText, AnExportRightAfterOpeningWritesTheWholeText) {
    for (const auto& [code, name] : {std::pair{kSaveText, "again.txt"}, std::pair{kSaveRtf, "again.rtf"}}) {
        ASSERT_EQ(WriteSaveFormat(view->document, view, folder.text(name).c_str(), code, ""), 1) << name;
        const std::string written = folder.read(name);
        for (const char* words : {"Line 1 of", "Line 150 of", "Line 300 of"})
            EXPECT_NE(written.find(words), std::string::npos) << name << ": " << words;
    }
}

TEST_F(ReopenedText, TextStillInTheFileIsFound) {
    FindOptions options{};
    options.view = view;
    ASSERT_EQ(SearchText(&options, "Line 300 of"), 1);
    const Paragraph* found = view->cursor.position.paragraph;
    EXPECT_EQ(std::string(found->text, found->length), "Line 300 of a long letter");
    EXPECT_EQ(view->cursor.state, kCursorGeometryValid) << "the hit is laid out and shown";
}

TEST_F(ReopenedText, ReplaceAllReachesTextStillInTheFile) {
    FindOptions options{};
    options.view = view;
    EXPECT_EQ(ReplaceAll("a long letter", "the letter", &options), kLines);
    int line = 1;
    for (const Paragraph* p = view->document->mainFlow->firstParagraph; p && line <= kLines; p = p->next, ++line)
        EXPECT_EQ(std::string(p->text, p->length), "Line " + std::to_string(line) + " of the letter");
    EXPECT_EQ(line, kLines + 1);
}

}  // namespace
