// New documents from templates: the template folder and the last template's
// subfolder, which files count as templates, the template dialog's tree and
// choice, and where the default template's new document goes.
#include <filesystem>
#include <string>
#include <vector>

#include "base/files/little_endian.h"
#include "base/system/program_folders.h"
#include "base/text/strings.h"
#include "commandbars/command_bar_record.h"
#include "controls/controls.h"
#include "dialogs/dialogs.h"
#include "dialogs/message_boxes.h"
#include "dialogs/template_folder.h"
#include "document/model/document_summary.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "layout/painter/display_options.h"
#include "tests/support/dialog_shots.h"
#include "tests/views/documents/documents_fixture.h"
#include "views/documents/document_frames.h"
#include "views/documents/saving.h"
#include "views/documents/template_dialog.h"
#include "wince/api/desktop.h"

namespace {

// Builds template files in a scratch folder and runs the template dialog, the folder lookup and
// the making of new documents against them. WriteTemplate goes through a document frame and the
// normal save, so the files are what the program itself writes. What ties the tests together is
// the last template's name, kept relative to the template folder: the dialog opens at it, the
// dialog's default button changes it, and a new default document is made from it. Settings,
// desktop data and template folder all lie inside the test's folder and must be moved there before
// a test touches them.
constexpr int kTreeId = 10;
constexpr int kDefaultButtonId = 12;
constexpr int kDescriptionId = 13;

// A missing paragraph and one without text both give an empty string, so an empty new document can
// be compared with "".
std::string FirstParagraphText(const DocumentView* view) {
    const Paragraph* first = view->document->mainFlow->firstParagraph;
    return first != nullptr && first->text != nullptr ? first->text : "";
}

// The rows the tree shows, in order.
std::vector<std::string> TreeRows(HWND dialog) {
    std::vector<std::string> rows;
    // The count includes items hidden below closed folders, so it can be larger than the number of
    // rows returned.
    const int count = static_cast<int>(SendItemMessage(dialog, kTreeId, LBM_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // The buffer starts empty for each item. One that reports no text leaves it so and is
        // skipped below.
        char text[264] = "";
        ListTextBuffer request = {text, sizeof text};
        SendItemMessage(dialog, kTreeId, LBM_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&request));
        if (text[0] != 0) rows.push_back(text);  // the items below a closed folder show no row
    }
    return rows;
}

// Selects the row and then sends the dialog the tree's notification 6 by hand, with the tree's
// window in lParam. The tests read the description and the state of the default button right
// afterwards.
void SelectRow(HWND dialog, int row) {
    SendItemMessage(dialog, kTreeId, LBM_SELECTITEM, static_cast<WPARAM>(row), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kTreeId, 6), reinterpret_cast<LPARAM>(GetDlgItem(dialog, kTreeId)));
}

class NewDocuments : public DocumentFrames {
protected:
    void SetUp() override {
        DocumentFrames::SetUp();
        // This comes before SetTemplateFolder, which stores its folder in the settings and would
        // otherwise write to those in use before.
        UseSettingsIn(folder);
        // Making a template the default registers the file types again: not on the desktop of whoever runs the tests.
        QwkSetDesktopDataFolder(folder.host("desktop").c_str());
        // SetTemplateFolder answers 0 for a folder that does not exist, so it is made first.
        // Letters is the subfolder the dialog test needs.
        std::filesystem::create_directories(folder.host("tpl/Letters"));
        ASSERT_EQ(SetTemplateFolder(folder.text("tpl").c_str()), 1);
    }
    void TearDown() override {
        DocumentFrames::TearDown();
        // Null takes the test's desktop folder away again.
        QwkSetDesktopDataFolder(nullptr);
        RestoreSettings();
    }

    // A template holding one line of text and, when given, a description.
    void WriteTemplate(const std::string& name, const char* text, const char* comment) {
        // The source lies outside tpl, so it never turns up among the templates. Each call
        // overwrites it.
        folder.write("source.txt", std::string(text) + "\r\n");
        HWND frame = OpenDocumentFrame(folder.text("source.txt").c_str(), 0, 0);
        ASSERT_NE(frame, nullptr);
        DocumentView* view = ViewOfFrame(frame);
        if (comment != nullptr) {
            // The summary is made only when a description is given. With a null comment the
            // template is saved without this step, which the test of an empty description relies
            // on.
            DocumentSummary* summary = EnsureDocumentSummary(view->document);
            ASSERT_NE(summary, nullptr);
            StrCopy(summary->comment, comment);
            // The title is there so that the dialog test can see it cleared in the new document.
            StrCopy(summary->title, "A title");
        }
        ASSERT_EQ(WriteSaveFormat(view->document, view, folder.text("tpl/" + name).c_str(), kSaveTemplate, ""), 1);
        // The frame must go before the next call: opening a path that a view still shows gives
        // back the existing frame, and the next template would be saved from the old text.
        DestroyWindow(frame);
    }
};

// The name is cut after its last backslash, so "Letters\Business\offer.qwv" gives
// "Letters\Business\". A bare name has no subfolder, and one that starts with a backslash or a
// drive is not relative; both answer 0.
TEST_F(NewDocuments, TheLastTemplatesSubfolderIsProposedOnlyForARelativeName) {
    struct Case {
        const char* name;
        int result;
        const char* subfolder;
    } cases[] = {
        {"Letters\\Business\\offer.qwv", 1, "Letters\\Business\\"},
        {"Letters\\memo.qwv", 1, "Letters\\"},
        {"memo.qwv", 0, ""},
        {"", 0, ""},
        {"\\abs\\memo.qwv", 0, ""},
        {"C:\\x\\memo.qwv", 0, ""},
    };
    for (const Case& c : cases) {
        SetLastTemplateName(c.name);
        // The junk shows that the buffer is emptied even when the answer is 0.
        char buffer[261] = "junk";
        EXPECT_EQ(GetLastTemplateSubfolder(buffer, sizeof buffer), c.result) << c.name;
        EXPECT_STREQ(buffer, c.subfolder) << c.name;
    }
}

TEST_F(NewDocuments, TheTemplateFolderIsSetOnlyToAFolderThatExistsAndFallsBackToTheUsersOwn) {
    const std::string chosen = TemplatesFolder();
    // The folder is given back with a backslash at its end, though it was set without one.
    EXPECT_EQ(chosen, folder.text("tpl") + "\\");
    EXPECT_EQ(SetTemplateFolder(folder.text("missing").c_str()), 0);
    // A refused folder leaves the earlier choice in place.
    EXPECT_EQ(TemplatesFolder(), chosen);
    // Read back at start-up, the stored folder holds.
    InitTemplateFolder();
    EXPECT_EQ(TemplatesFolder(), chosen);
    // While the stored folder exists, the fallback is not even made.
    EXPECT_FALSE(std::filesystem::exists(folder.host("Templates")));
    // Once it is gone, the user's own folder in the settings folder takes its
    // place, made from the templates beside the program folder.
    std::filesystem::remove_all(folder.host("tpl"));
    // The program folder is install/bin, so the templates to copy are in install/Templates, beside
    // it and not inside it.
    StrCopy(TheProgramFolders()->programFolder, (folder.text("install/bin") + "\\").c_str());
    std::filesystem::create_directories(folder.host("install/Templates/Letters"));
    folder.write("install/Templates/memo.qwv", "memo");
    folder.write("install/Templates/Letters/offer.qwv", "offer");
    InitTemplateFolder();
    EXPECT_EQ(TemplatesFolder(), folder.text("Templates") + "\\");
    EXPECT_EQ(folder.read("Templates/memo.qwv"), "memo");
    EXPECT_EQ(folder.read("Templates/Letters/offer.qwv"), "offer");
    // Made once: what the user deleted there does not come back.
    std::filesystem::remove(folder.host("Templates/memo.qwv"));
    // The fallback folder exists by now, so nothing is copied into it again.
    InitTemplateFolder();
    EXPECT_FALSE(std::filesystem::exists(folder.host("Templates/memo.qwv")));
    // Where no folder can be made, the stored setting stays.
    std::filesystem::remove_all(folder.host("Templates"));
    // The folder "gone" does not exist, so no Templates folder can be made below it. The path of
    // tpl comes back although that folder was deleted above.
    StrCopy(TheProgramFolders()->settingsFolder, (folder.text("gone") + "\\").c_str());
    InitTemplateFolder();
    EXPECT_EQ(TemplatesFolder(), chosen);
}

TEST_F(NewDocuments, OnlyNativeDocumentsInTheirOwnByteOrderAreTemplates) {
    WriteTemplate("memo.qwv", "Memo", "Line one\r\nline two");
    WriteTemplate("bare.qwv", "Bare", nullptr);
    std::string bytes = folder.read("tpl/memo.qwv");
    // Only the first four bytes change. The rest is still the valid memo, so a refusal can come
    // from the header alone.
    PutU32LE(reinterpret_cast<uint8_t*>(bytes.data()), 0xFF01564D);
    folder.write("tpl/swapped.qwv", bytes);
    folder.write("tpl/short.qwv", folder.read("tpl/memo.qwv").substr(0, 16));
    folder.write("tpl/text.qwv", "Just text\r\n");

    char comment[260] = "junk";
    EXPECT_EQ(ReadTemplateComment(folder.text("tpl/memo.qwv").c_str(), comment), 1);
    // The line break was written as CR and LF and is read back as LF alone.
    EXPECT_STREQ(comment, "Line one\nline two");
    EXPECT_EQ(ReadTemplateComment(folder.text("tpl/bare.qwv").c_str(), comment), 1);
    EXPECT_STREQ(comment, "") << "no summary: an empty description";
    // With a null buffer the call only tells whether the file counts as a template.
    EXPECT_EQ(ReadTemplateComment(folder.text("tpl/swapped.qwv").c_str(), nullptr), 0);
    EXPECT_EQ(ReadTemplateComment(folder.text("tpl/text.qwv").c_str(), nullptr), 0);
    EXPECT_EQ(ReadTemplateComment(folder.text("tpl/missing.qwv").c_str(), nullptr), 0);
    // The header alone passes; the description needs the directory too.
    EXPECT_EQ(ReadTemplateComment(folder.text("tpl/short.qwv").c_str(), nullptr), 1);
    EXPECT_EQ(ReadTemplateComment(folder.text("tpl/short.qwv").c_str(), comment), 0);

    // The default template in the other byte order gives an empty untitled document.
    SetLastTemplateName("swapped.qwv");
    const int boxes = LastMessageBox()->count;
    HWND frame = OpenDocumentFrame(nullptr, 0, 1);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(FirstParagraphText(ViewOfFrame(frame)), "");
    // The unusable default template is passed over without a message.
    EXPECT_EQ(LastMessageBox()->count, boxes);
    // A folder text longer than 248 characters lists nothing.
    EXPECT_EQ(FillTemplateTree(nullptr, kTreeId, nullptr, std::string(249, 'a').c_str()), 0);
}

TEST_F(NewDocuments, TheTemplateDialogListsTemplatesBeforeFoldersAndOpensTheChoiceInANewFrame) {
    WriteTemplate("memo.qwv", "Memo text", "A short memo");
    WriteTemplate("Letters/invoice.qwv", "Invoice text", "An invoice");
    // It has the extension of a template but not the content, so the expected rows leave it out.
    folder.write("tpl/text.qwv", "Not a template\r\n");
    // The last template lies in Letters, so the dialog opens with that folder unfolded and the
    // invoice selected.
    SetLastTemplateName("Letters\\invoice.qwv");
    const int frames = DocumentFrameCount();
    std::vector<std::string> rows, afterFolderOk;
    std::string description, folderDescription;
    // The flag for the folder starts as true, the opposite of what is expected, so it cannot pass
    // without being set in the callback.
    bool defaultEnabled = false, folderDefaultEnabled = true, stayedOpen = false, treeFocused = false;
    WhileDialogShows(
        [&](HWND dialog) {
            SaveScreenShot("new_from_template");
            treeFocused = GetFocus() == GetItemWindow(dialog, kTreeId);
            rows = TreeRows(dialog);
            description = ItemText(dialog, kDescriptionId);
            defaultEnabled = IsItemEnabled(dialog, kDefaultButtonId) != 0;
            // OK on a folder closes it instead of ending the dialog.
            SelectRow(dialog, 1);
            folderDescription = ItemText(dialog, kDescriptionId);
            folderDefaultEnabled = IsItemEnabled(dialog, kDefaultButtonId) != 0;
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(1, 2), 0);
            stayedOpen = IsWindow(dialog);
            // With the folder closed, the invoice's row is gone and two rows are left.
            afterFolderOk = TreeRows(dialog);
            SelectRow(dialog, 0);
            // The default button only records the memo as last template; the dialog stays open
            // until the OK that follows.
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kDefaultButtonId, 2), 0);
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(1, 2), 0);
        },
        [&] { EXPECT_EQ(NewFromTemplateCommand(main, nullptr, nullptr), 1); }, false);
    EXPECT_TRUE(treeFocused) << "keys go to the tree";
    EXPECT_EQ(rows, (std::vector<std::string>{"memo.qwv", "Letters", "invoice.qwv"}));
    EXPECT_EQ(description, "An invoice");
    EXPECT_TRUE(defaultEnabled);
    EXPECT_EQ(folderDescription, "");
    EXPECT_FALSE(folderDefaultEnabled);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(afterFolderOk, (std::vector<std::string>{"memo.qwv", "Letters"}));
    char last[261] = "";
    GetLastTemplateName(last, sizeof last);
    EXPECT_STREQ(last, "memo.qwv") << "the button made the memo the default";

    ASSERT_EQ(DocumentFrameCount(), frames + 1);
    // The view opened last stands at the head of the list.
    DocumentView* view = ViewListHead();
    EXPECT_EQ(FirstParagraphText(view), "Memo text");
    EXPECT_STREQ(view->document->path, "") << "a new document has no name";
    ASSERT_NE(view->document->summary, nullptr);
    // The memo was saved with a comment and a title. The new document has a summary, but both
    // texts are empty.
    EXPECT_STREQ(view->document->summary->comment, "");
    EXPECT_STREQ(view->document->summary->title, "");
    const std::string title = TheCommandBarRecord()->documentTitle;
    EXPECT_EQ(title, "Untitled " + std::to_string(view->document->number));
}

TEST_F(NewDocuments, TheDefaultTemplateGoesIntoTheCurrentViewUnlessNewDocumentsGetAWindow) {
    WriteTemplate("memo.qwv", "Memo text", nullptr);
    SetLastTemplateName("memo.qwv");
    folder.write("letter.txt", "Dear reader\r\n");
    HWND frame = OpenDocumentFrame(folder.text("letter.txt").c_str(), 0, 0);
    ASSERT_NE(frame, nullptr);
    DocumentView* view = ViewOfFrame(frame);
    // A reference to the program's live options: each change below takes effect at once, and the
    // saved value is put back at the end.
    uint32_t& options = TheDisplayOptions()->editOptions;
    const uint32_t saved = options;
    const int frames = DocumentFrameCount();

    options |= kGeneralNewDocumentWindow;
    // The answer tells where the document went: 1 for a new frame, 0 for the view passed in.
    EXPECT_EQ(NewDocumentFromDefaultTemplate(view->document, view), 1);
    EXPECT_EQ(DocumentFrameCount(), frames + 1);
    EXPECT_EQ(FirstParagraphText(view), "Dear reader");

    options &= ~kGeneralNewDocumentWindow;
    EXPECT_EQ(NewDocumentFromDefaultTemplate(view->document, view), 0);
    EXPECT_EQ(DocumentFrameCount(), frames + 1);
    EXPECT_EQ(FirstParagraphText(view), "Memo text") << "the template replaced the letter in its view";
    options = saved;
}

TEST_F(NewDocuments, AFileAnotherViewShowsIsNotOpenedAgainAndItsStoredLetterCaseIsKept) {
    folder.write("Letter.txt", "Dear reader\r\n");
    HWND frame = OpenDocumentFrame(folder.text("letter.TXT").c_str(), 0, 0);
    ASSERT_NE(frame, nullptr);
    // Opened as "letter.TXT", the document records the name as the folder stores it, "Letter.txt".
    EXPECT_EQ(std::string(ViewOfFrame(frame)->document->fileSettings.sourcePath), folder.text("Letter.txt"));
    const int frames = DocumentFrameCount();
    // The comparison of paths ignores letter case, so a third spelling still finds the frame that
    // is already open.
    EXPECT_EQ(OpenDocumentFrame(folder.text("LETTER.txt").c_str(), 0, 0), frame);
    EXPECT_EQ(DocumentFrameCount(), frames);
}

TEST_F(NewDocuments, ATemplatesDataSourceStartsTheDatabaseProgramOnlyWhenTheUserAgrees) {
    // The content does not matter: the file only has to exist for the question to be asked, and
    // the answer is no.
    folder.write("addresses.dbf", "x");
    folder.write("source.txt", "Dear customer\r\n");
    HWND frame = OpenDocumentFrame(folder.text("source.txt").c_str(), 0, 0);
    ASSERT_NE(frame, nullptr);
    Document* document = ViewOfFrame(frame)->document;
    StrCopy(document->databasePath, folder.text("addresses.dbf").c_str());
    document->databaseKind = 1;
    ASSERT_EQ(WriteSaveFormat(document, ViewOfFrame(frame), folder.text("tpl/mailing.qwv").c_str(), kSaveTemplate, ""),
              1);
    DestroyWindow(frame);
    std::string question;
    WhileDialogShows(
        [&](HWND) {
            // The text is read while the message is still up, before the N that answers it.
            question = LastMessageBox()->text;
            QwkTestKey('N', 0);
        },
        [&] { EXPECT_EQ(NewDocumentFromTemplate(folder.text("tpl/mailing.qwv").c_str(), nullptr, nullptr, 1), 1); },
        false);
    EXPECT_NE(question.find(folder.text("addresses.dbf")), std::string::npos) << question;
    // A data source that is no file asks nothing.
    std::filesystem::remove(folder.host("addresses.dbf"));
    // A folder now has the data source's name. The path still exists but is no file, so the
    // message count must not change.
    std::filesystem::create_directories(folder.host("addresses.dbf"));
    const int boxes = LastMessageBox()->count;
    EXPECT_EQ(NewDocumentFromTemplate(folder.text("tpl/mailing.qwv").c_str(), nullptr, nullptr, 1), 1);
    EXPECT_EQ(LastMessageBox()->count, boxes);
}

}  // namespace
