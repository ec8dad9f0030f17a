// Saving: each save code writes its format or is refused with a message; a
// native save drops the undo history only once the file is written; the
// question before a changed document closes.
#include <string>

#include "base/text/strings.h"
#include "commandbars/command_bar_record.h"
#include "dialogs/message_boxes.h"
#include "docfile/password.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/text/hidden_document.h"
#include "editing/text/typing.h"
#include "editing/undo/undo_history.h"
#include "shell/recent_files.h"
#include "tests/views/documents/documents_fixture.h"
#include "views/commands/command_table.h"
#include "views/documents/document_frames.h"
#include "views/documents/saving.h"

namespace {

// Runs the save functions on a real document in a test folder and judges them by their return
// value, the bytes on disk, the message boxes shown and the document's modified and undo state.
// The fixture imports a two-line text file and types an X before it, so each test starts from a
// changed document with an undo step and no native file yet. A key that answers a dialog or
// message box is queued before the call that brings it up, because that call does not return until
// it is answered. Boxes are counted as a difference from the count before the call.
class Saving : public DocumentFrames {
protected:
    void SetUp() override {
        DocumentFrames::SetUp();
        folder.write("letter.txt", "Dear reader,\r\nthis letter is saved.\r\n");
        HWND frame = OpenDocumentFrame(folder.text("letter.txt").c_str(), 0, 0);
        ASSERT_NE(frame, nullptr);
        view = ViewOfFrame(frame);
        document = view->document;
        // An edit: the document is changed and has an undo step.
        TypeCharacter(view->currentFlow, view, 'X');
        ASSERT_NE(LastUndoEntry(document), nullptr);
    }

    int BoxesShown() const { return LastMessageBox()->count; }

    DocumentView* view = nullptr;
    Document* document = nullptr;
};

TEST_F(Saving, EachSaveCodeWritesItsFormatOrIsRefusedWithAMessage) {
    struct Case {
        int code;
        const char* name;
        std::string starts;  // the file's first bytes; empty: no file written
    };
    const Case cases[] = {
        {kSaveText, "plain.txt", "XDear reader,\r\n"},
        {kSaveDosText, "dos.txt", "XDear reader,\r\n"},
        {kSaveRtf, "letter.rtf", "{\\rtf1"},
        // No converter or export filter is installed: nothing is written, so
        // the save must not be reported done.
        {kSaveConverter, "converted.doc", ""},
        {kSaveExportFilter, "filtered.doc", ""},
    };
    for (const Case& c : cases) {
        const int boxes = BoxesShown();
        // Only the refused codes bring up a box, so only they get a key to close it. A key queued
        // for a successful export would have no box to answer.
        if (c.starts.empty()) QwkTestKey(VK_RETURN, 0);
        const std::string name = folder.text(c.name);
        EXPECT_EQ(WriteSaveFormat(document, view, name.c_str(), c.code, document->path), c.starts.empty() ? 0 : 1)
            << c.name;
        EXPECT_EQ(folder.read(c.name).substr(0, c.starts.size()), c.starts) << c.name;
        EXPECT_EQ(BoxesShown(), boxes + (c.starts.empty() ? 1 : 0)) << c.name;
        // An export is a copy: the document stays changed and keeps its undo.
        EXPECT_EQ(document->modified, 1) << c.name;
        EXPECT_NE(LastUndoEntry(document), nullptr) << c.name;
    }
}

// The visible text of the main flow, a line a paragraph; the empty paragraphs
// at its end differ between the formats.
std::string Text(const Document* document) {
    std::string out;
    for (const Paragraph* p = document->mainFlow->firstParagraph; p != nullptr; p = p->next) {
        // Characters below the space are dropped, since the formats need not agree on control
        // characters. The cast keeps letters above 127, which would compare as negative where char
        // is signed.
        for (int i = 0; i < p->length; ++i) {
            if (static_cast<unsigned char>(p->text[i]) >= ' ') out += p->text[i];
        }
        out += '\n';
    }
    while (out.size() > 1 && out[out.size() - 2] == '\n') out.pop_back();
    // By now the trailing empty lines are cut down to one line end: "a\n\n\n" has become "a\n",
    // while an empty paragraph between two lines stays. A text of nothing but empty paragraphs
    // ends as a single "\n".
    return out;
}

TEST_F(Saving, EveryFormatReopensWithTheSameText) {
    // Taken once, before the first save. Saving in these formats must leave the open document as
    // it is, so the same text serves for all four files.
    const std::string expected = Text(document);
    for (const auto& [code, name] : {std::pair{kSaveNative, "again.qwd"}, std::pair{kSaveText, "again.txt"},
                                     std::pair{kSaveRtf, "again.rtf"}, std::pair{kSaveOlderNative, "older.qwd"}}) {
        const std::string path = folder.text(name);
        ASSERT_EQ(WriteSaveFormat(document, view, path.c_str(), code, document->path), 1) << name;
        DocumentView* reopened = OpenDocumentHidden(path.c_str(), 0);
        ASSERT_NE(reopened, nullptr) << name;
        EXPECT_EQ(Text(reopened->document), expected) << name;
        // The document is reached through the view, so its pointer is fetched before the view is
        // unlinked. The view goes first and the document after it, so that no linked view is left
        // on a destroyed document.
        Document* copy = reopened->document;
        UnlinkView(reopened);
        DestroyDocument(copy);
    }
}

TEST_F(Saving, ANativeSaveKeepsTheUndoHistoryUntilTheFileIsWritten) {
    // With mustRename cleared and the native type set, the Save command writes straight to
    // document->path. With the flag still set, as after an import, it would ask for a name and the
    // path put in below would not be tried.
    document->fileSettings.mustRename = 0;
    document->fileType = kFileTypeNative;
    const std::string missing = folder.text("missing\\letter.qwd");
    StrCopy(document->path, missing.c_str());
    // Closes the message about the folder that does not exist.
    QwkTestKey(VK_RETURN, 0);
    EXPECT_EQ(SaveDocumentAs(document, view, kCommandSave), 0);
    EXPECT_NE(LastUndoEntry(document), nullptr) << "a failed save keeps what can be undone";
    EXPECT_EQ(document->modified, 1);
    EXPECT_EQ(std::string(document->path), missing);

    // The same document is saved again to a path that can be written. The undo history must go and
    // the modified flag must clear only now, which shows that the failed attempt gave up neither.
    const std::string saved = folder.text("letter.qwd");
    StrCopy(document->path, saved.c_str());
    EXPECT_EQ(SaveDocumentAs(document, view, kCommandSave), 1);
    EXPECT_EQ(LastUndoEntry(document), nullptr);
    EXPECT_EQ(document->modified, 0);
    // The length is passed because the signature holds a zero byte. Built from the literal alone,
    // the string would end after "MV" and could not equal the four bytes read.
    EXPECT_EQ(folder.read("letter.qwd").substr(0, 4), std::string("MV\0\xFF", 4));
    EXPECT_STREQ(TheCommandBarRecord()->documentTitle, "letter.qwd");
    char recent[kRecentPathSize] = {};
    // The file just saved must stand first in the recent list, under its full path, while the
    // title above shows the bare name.
    ASSERT_EQ(GetRecentFile(kRecentFileCommandFirst, recent, nullptr), 1);
    EXPECT_EQ(std::string(recent), saved);
}

// An imported file (here text; RTF likewise) must get a native name: the
// Save command (Ctrl+S) asks for it instead of doing nothing.
TEST_F(Saving, TheSaveCommandAsksAnImportedDocumentForItsNativeName) {
    ASSERT_EQ(document->fileSettings.mustRename, 1);
    QwkTestKey(VK_RETURN, 0);  // the name the dialog offers
    ExecuteCommand(document, view, kCommandSave, 0);
    // The offered name is the imported one with the native extension: letter.txt becomes
    // letter.qwd. Once saved under it, the document no longer has to be renamed, so mustRename is
    // 0.
    EXPECT_EQ(folder.read("letter.qwd").substr(0, 4), std::string("MV\0\xFF", 4));
    EXPECT_EQ(document->fileSettings.mustRename, 0);
    EXPECT_EQ(document->modified, 0);
}

TEST_F(Saving, TheOlderFormDropsPasswordsOnlyWhenTheUserAgrees) {
    SetPasswordState(&document->password, "secret", nullptr);
    const std::string name = folder.text("older.qwd");
    // N refuses to lose the password: the save returns 0 and leaves no file. Y below, for the same
    // name, lets it go ahead.
    QwkTestKey('N', 0);
    EXPECT_EQ(WriteSaveFormat(document, view, name.c_str(), kSaveOlderNative, document->path), 0);
    EXPECT_EQ(folder.read("older.qwd"), "");
    EXPECT_NE(std::string(LastMessageBox()->text).find("password"), std::string::npos) << LastMessageBox()->text;
    QwkTestKey('Y', 0);
    EXPECT_EQ(WriteSaveFormat(document, view, name.c_str(), kSaveOlderNative, document->path), 1);
    const std::string written = folder.read("older.qwd");
    // Stops the test on a short file, so that reading byte 8 below stays inside the string.
    ASSERT_GE(written.size(), 12u);
    EXPECT_EQ(static_cast<uint8_t>(written[8]), 3) << "the older minor version";
}

TEST_F(Saving, TheQuestionBeforeClosingAChangedDocument) {
    struct Case {
        BYTE key;
        int maySave;
        int result;
    };
    // Escape cancels, and N goes on without saving. Y is tried with maySave 0, where the answer is
    // only reported back to the caller and no file is written. None of the first answers clears
    // the modified flag, so each round asks again.
    const Case cases[] = {{VK_ESCAPE, 1, kSaveCancelled}, {'Y', 0, kSaveAnsweredYes}, {'N', 1, kSaveGoOn}};
    for (const Case& c : cases) {
        const int boxes = BoxesShown();
        QwkTestKey(c.key, 0);
        EXPECT_EQ(SaveIfModified(document, view, c.maySave), c.result) << c.key;
        EXPECT_EQ(BoxesShown(), boxes + 1);
        EXPECT_NE(std::string(LastMessageBox()->text).find("letter.qwd"), std::string::npos);
    }
    EXPECT_EQ(folder.read("letter.qwd"), "") << "Yes without leave to save saves nothing";
    // An unchanged document raises no question: the call goes on at once and the box count stays
    // the same, so no key is queued.
    document->modified = 0;
    const int boxes = BoxesShown();
    EXPECT_EQ(SaveIfModified(document, view, 1), kSaveGoOn);
    EXPECT_EQ(BoxesShown(), boxes);
}

TEST_F(Saving, ATemporarySourceInCapitalsIsListedUnderTheDocumentsName) {
    // Unchanged, so SaveIfModified asks nothing and the only thing to observe is the entry it puts
    // in the recent list.
    document->modified = 0;
    for (const char* source : {"\\Temp\\QWI1.TMP", "\\Temp\\qwi2.tmp"}) {
        StrCopy(document->fileSettings.sourcePath, source);
        SaveIfModified(document, view, 1);
        char recent[kRecentPathSize] = {};
        ASSERT_EQ(GetRecentFile(kRecentFileCommandFirst, recent, nullptr), 1);
        // A source in which StrFindString finds ".TMP" is listed under document->path; otherwise
        // the source path itself is listed.
        EXPECT_EQ(std::string(recent), StrFindString(source, ".TMP") ? std::string(document->path) : source);
    }
}

}  // namespace
