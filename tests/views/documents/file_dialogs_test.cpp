// The file dialogs of the document commands: the type lists' formats, the
// template pattern, the document manager and preview buttons of the open
// dialog, and the checks, the new folder and the document information of
// Save As.
#include <filesystem>
#include <string>

#include "base/files/paths.h"
#include "base/text/strings.h"
#include "controls/controls.h"
#include "dialogs/dialogs.h"
#include "dialogs/message_boxes.h"
#include "dialogs/template_folder.h"
#include "document/model/document_summary.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/undo/undo_history.h"
#include "layout/painter/display_options.h"
#include "resources/resource_ids.h"
#include "tests/support/dialog_shots.h"
#include "tests/views/documents/documents_fixture.h"
#include "views/documents/document_frames.h"
#include "views/documents/file_commands.h"
#include "views/documents/file_dialogs.h"
#include "views/documents/saving.h"
#include "views/documents/template_dialog.h"

namespace {

// Item numbers: the name field and the type list of the open dialog, and the name field of Save
// As.
constexpr int kOpenName = 20;
constexpr int kOpenTypes = 23;
constexpr int kSaveName = 10;

// Replaces the whole text of the field by a message, without keystrokes; a test of real typing
// uses QwkTestText instead.
void Type(HWND dialog, int id, const std::string& text) {
    SendItemMessage(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The item goes in the low word and the notification, 2, in the high word. The message is sent,
// not posted, so a press that opens a modal dialog returns after that dialog has closed and has to
// be wrapped in a WhileDialogShows of its own.
void Press(HWND dialog, int id) { SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, 2), 0); }

// Selects the entry and then sends the dialog the list's command with notification 3, so that it
// reacts to the new type as well as showing it.
void ChooseType(HWND dialog, int list, int index) {
    SendItemMessage(dialog, list, CBM_SELECTITEM, static_cast<WPARAM>(index), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(list, 3), 0);
}

// The file dialogs change the current folder while they are up, so tests read it from inside the
// script, at the moment that matters.
std::string CurrentFolder() {
    char folder[300] = "";
    GetDriveFolder(folder, sizeof folder);
    return folder;
}

class FileDialogs : public DocumentFrames {
protected:
    void SetUp() override {
        DocumentFrames::SetUp();
        // Comes first, so that settings stored by the steps below or by a dialog go to the scratch
        // folder.
        UseSettingsIn(folder);
        std::filesystem::create_directories(folder.host("tpl/Letters"));
        ASSERT_EQ(SetTemplateFolder(folder.text("tpl").c_str()), 1);
        folder.write("letter.txt", "Dear reader\r\n");
        // Tests type bare names such as letter.txt and expect full paths in the scratch folder, so
        // that has to be the current folder. Success is 0 here, unlike the calls above.
        ASSERT_EQ(ChangeCurrentFolder(folder.text().c_str()), 0);
    }
    void TearDown() override {
        // The base class closes the frames while the settings still point to the scratch folder;
        // the old settings folder returns after that.
        DocumentFrames::TearDown();
        RestoreSettings();
    }
    // Gives null, with a failure recorded, when no frame opens.
    DocumentView* OpenView(const char* name) {
        HWND frame = OpenDocumentFrame(folder.text(name).c_str(), 0, 0);
        EXPECT_NE(frame, nullptr);
        return frame != nullptr ? ViewOfFrame(frame) : nullptr;
    }
};

TEST(FileTypes, TheTypeListsMapToLoadFormatsAndSaveCodes) {
    // Pairs of list position and load format. Different positions may share a format, as 1 and 8
    // do with 0, so a format does not lead back to one position. Position 0 gives -1, the value
    // for a file opened by what it holds.
    const int openFormats[][2] = {{0, -1}, {1, 0}, {2, 1}, {3, 2}, {4, 3},       {5, 4},
                                  {6, 5},  {7, 6}, {8, 0}, {9, 4}, {10, 0x4000}, {12, 0x4002}};
    for (const auto& c : openFormats) EXPECT_EQ(OpenTypeToFormat(c[0]), c[1]) << c[0];
    // The codes are not the positions: type 2 gives 9 and type 6 gives 7. These seven pairs are
    // unique, so they are checked in both directions.
    const int saveTypes[][2] = {{0, 0}, {1, 1}, {2, 9}, {3, 2}, {4, 3}, {5, 4}, {6, 7}};
    for (const auto& c : saveTypes) {
        EXPECT_EQ(SaveTypeToCode(c[0]), c[1]) << c[0];
        EXPECT_EQ(SaveCodeToType(c[1]), c[0]) << c[1];
    }
    // Export filters follow the table; their codes preselect the first type.
    EXPECT_EQ(SaveTypeToCode(7), 0x4000);
    EXPECT_EQ(SaveCodeToType(0x4000), 0);
}

TEST_F(FileDialogs, TheTemplateTypeShowsTheTemplateFolderAndATemplateOpensAsOne) {
    folder.write("tpl/Letters/offer.qwv", "x");
    // The remembered name carries a subfolder, and choosing the template type is expected to go to
    // tpl\Letters, not just to tpl.
    SetLastTemplateName("Letters\\offer.qwv");
    char path[264] = "";
    // 99 is neither of the expected results, so the 1 and the 0 checked below must have been
    // written by the dialog.
    int format = 99, newWindow = 99;
    std::string pattern, current, typeEntry;
    bool optionEnabled = true;
    WhileDialogShows(
        [&](HWND dialog) {
            SaveScreenShot("open_dialog");
            optionEnabled = IsItemEnabled(dialog, 30) != 0;
            char entry[80] = "";
            ListTextBuffer request = {entry, sizeof entry};
            SendItemMessage(dialog, kOpenTypes, CBM_GETITEMTEXT, 2, reinterpret_cast<LPARAM>(&request));
            typeEntry = entry;
            ChooseType(dialog, kOpenTypes, 2);
            pattern = ItemText(dialog, kOpenName);
            current = CurrentFolder();
            Type(dialog, kOpenName, "offer.qwv");
            Press(dialog, 1);
        },
        [&] { EXPECT_EQ(RunOpenFileDialog(main, path, &format, &newWindow, kDialogOpenFile), 1); }, false);
    EXPECT_FALSE(optionEnabled) << "the new-window option is not offered";
    EXPECT_EQ(typeEntry, "Templates (*.qwv)");
    EXPECT_EQ(pattern, "*.qwv");
    EXPECT_EQ(current, folder.text("tpl\\Letters"));
    EXPECT_EQ(std::string(path), folder.text("tpl\\Letters\\offer.qwv"));
    EXPECT_EQ(format, 1);
    EXPECT_EQ(newWindow, 0);

    // Cancelled, the path comes back empty.
    StrCopy(path, "old");
    // The empty script leaves the closing to WhileDialogShows, which ends the dialog as a cancel.
    // Scripts that close the dialog themselves pass false as the last argument.
    WhileDialogShows([](HWND) {},
                     [&] { EXPECT_EQ(RunOpenFileDialog(main, path, &format, &newWindow, kDialogOpenFile), 0); });
    EXPECT_STREQ(path, "");
}

TEST_F(FileDialogs, TheOpenDialogsPreviewOpensTheConfirmedFileAndRefusesNothing) {
    char path[264] = "";
    int format = 0, newWindow = 0;
    const int boxes = LastMessageBox()->count;
    std::string refusal;
    WhileDialogShows(
        [&](HWND dialog) {
            Type(dialog, kOpenName, "absent.txt");
            WhileDialogShows([&](HWND) { refusal = LastMessageBox()->text; }, [&] { Press(dialog, 39); });
            Type(dialog, kOpenName, "letter.txt");
            // Item 1 of the preview confirms the file and ends the open dialog too: the script
            // presses no Open button, yet the run returns 1 with the path.
            WhileDialogShows([](HWND preview) { Press(preview, 1); }, [&] { Press(dialog, 39); }, false);
        },
        [&] { EXPECT_EQ(RunOpenFileDialog(main, path, &format, &newWindow, kDialogOpenFile), 1); }, false);
    // One box more: absent.txt was refused, and letter.txt was previewed without a message.
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
    EXPECT_EQ(refusal, "Choose an existing file to preview.");
    EXPECT_EQ(std::string(path), folder.text("letter.txt"));
    EXPECT_EQ(format, -1) << "a previewed file is opened by what it holds";
}

TEST_F(FileDialogs, TheOpenDialogsManagerButtonAnswersWithTheManagersChoice) {
    DocumentView* view = OpenView("letter.txt");
    // The manager lists native documents, so the text file is first saved as letter.qwd, which
    // then stands in row 0.
    ASSERT_EQ(WriteSaveFormat(view->document, view, folder.text("letter.qwd").c_str(), kSaveNative, ""), 1);
    CloseAll();
    char path[264] = "";
    int format = 0, newWindow = 0;
    WhileDialogShows(
        [&](HWND dialog) {
            WhileDialogShows(
                [](HWND manager) {
                    // Accepting in the manager also ends the open dialog behind it, with the
                    // manager's choice as its own answer.
                    SendItemMessage(manager, 10, LBM_SELECTITEM, 0, 0);
                    Press(manager, 1);
                },
                [&] { Press(dialog, 37); }, false);
        },
        [&] { EXPECT_EQ(RunOpenFileDialog(main, path, &format, &newWindow, kDialogOpenFile), 1); }, false);
    EXPECT_EQ(std::string(path), folder.text("letter.qwd"));
    EXPECT_EQ(format, -1);
}

TEST_F(FileDialogs, SaveAsRefusesANameAnotherViewShowsAndMakesNewFolders) {
    DocumentView* shown = OpenView("letter.txt");
    ASSERT_NE(shown, nullptr);
    folder.write("note.txt", "A note\r\n");
    DocumentView* view = OpenView("note.txt");
    char name[264] = "";
    int code = kSaveNative;
    std::string refusal, afterFolder, current;
    bool stayed = false;
    WhileDialogShows(
        [&](HWND dialog) {
            SaveScreenShot("save_as_dialog");
            // letter.txt belongs to the first view, while the dialog saves the second one, which
            // shows note.txt.
            Type(dialog, kSaveName, folder.text("letter.txt"));
            // Yes to replacing the existing file, then the refusal is read and closed.
            WhileDialogShows(
                [](HWND) {
                    // Two boxes follow each other inside one press: Y answers the question about
                    // replacing, and Return closes the refusal. The refusal is the later one, so
                    // LastMessageBox holds its text afterwards.
                    QwkTestKey('Y', 0);
                    QwkTestKey(VK_RETURN, 0);
                },
                [&] { Press(dialog, 1); }, false);
            refusal = LastMessageBox()->text;
            // Has to be read here, since the last press of this script closes the dialog in any
            // case.
            stayed = IsWindow(dialog);
            Type(dialog, kSaveName, "memo.qwd");
            WhileDialogShows(
                [](HWND prompt) {
                    // Item 28 of Save As asks for a folder name in item 10 of a prompt. The new
                    // folder becomes the current one and the typed file name stays, so memo.qwd
                    // ends up as Sub\memo.qwd.
                    SendItemMessage(prompt, 10, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Sub"));
                    Press(prompt, 1);
                },
                [&] { Press(dialog, 28); }, false);
            current = CurrentFolder();
            afterFolder = ItemText(dialog, kSaveName);
            Press(dialog, 1);
        },
        [&] { EXPECT_EQ(RunSaveAsDialog(view, name, &code), 1); }, false);
    EXPECT_EQ(refusal, "The file is open in another window. Choose another name.");
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(std::filesystem::is_directory(folder.host("Sub")));
    EXPECT_EQ(current, folder.text("Sub"));
    EXPECT_EQ(afterFolder, "memo.qwd");
    EXPECT_EQ(std::string(name), folder.text("Sub\\memo.qwd"));
    EXPECT_EQ(code, kSaveNative);
}

TEST_F(FileDialogs, ATypedPathLongerThanTheNameFieldIsKeptWhole) {
    DocumentView* view = OpenView("letter.txt");
    ASSERT_NE(view, nullptr);
    // The part below the scratch folder is 67 characters long by itself.
    const std::string path = folder.text("a folder with a rather long name\\and another one inside it\\memo.txt");
    std::u16string typed(path.begin(), path.end());
    std::string shown;
    char name[264] = "";
    int code = kSaveNative;
    WhileDialogShows(
        [&](HWND dialog) {
            // Typed as keystrokes, because a limit on input would not show with a text set by
            // message. The input is queued, so it has to be worked off before the field is read.
            QwkTestText(reinterpret_cast<LPCWSTR>(typed.c_str()));
            QwkTestRunUntilIdle();
            shown = ItemText(dialog, kSaveName);
            Press(dialog, 2);
        },
        [&] { RunSaveAsDialog(view, name, &code); }, false);
    EXPECT_EQ(shown, path) << "the field scrolls instead of refusing what does not fit";
}

TEST_F(FileDialogs, TheDocumentInformationFollowsANativeSaveAsOnlyWhenAskedFor) {
    DocumentView* view = OpenView("letter.txt");
    uint32_t& options = TheDisplayOptions()->editOptions;
    const uint32_t saved = options;
    // The options are shared with the rest of the program, so the old value is kept for the end of
    // the test.
    options |= kGeneralAskDocumentInfo;
    char name[264] = "";
    int code = kSaveNative;
    WhileDialogShows(
        [&](HWND dialog) {
            Type(dialog, kSaveName, "kept.qwd");
            // This press returns before the information dialog comes up, so the text and the
            // Return queued after it still reach that dialog.
            Press(dialog, 1);
            // The information dialog comes up on the title.
            QwkTestText(u"A kept letter");
            QwkTestKey(VK_RETURN, 0);
        },
        [&] { EXPECT_EQ(RunSaveAsDialog(view, name, &code), 1); }, false);
    EXPECT_EQ(std::string(view->document->path), folder.text("kept.qwd")) << "the information shows the new name";
    ASSERT_NE(view->document->summary, nullptr);
    EXPECT_STREQ(view->document->summary->title, "A kept letter");

    // Saved as text, no information follows even with the option set.
    code = kSaveNative;
    // The path is still kept.qwd from the first save. The text save must leave it alone, since no
    // information dialog follows that would show the new name.
    const std::string before = view->document->path;
    WhileDialogShows(
        [&](HWND dialog) {
            Type(dialog, kSaveName, "plain.txt");
            Press(dialog, 1);
            QwkTestKey(VK_ESCAPE, 0);  // would close an information dialog that must not come
        },
        [&] { EXPECT_EQ(RunSaveAsDialog(view, name, &code), 1); }, false);
    EXPECT_EQ(code, kSaveText) << "the extension names the format";
    EXPECT_EQ(std::string(view->document->path), before);
    MSG escape = {};
    // The Escape is still waiting in the queue, so no dialog took it. PM_NOREMOVE leaves it there,
    // and the queue is emptied below so that it cannot close some later dialog.
    EXPECT_TRUE(PeekMessageW(&escape, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) && escape.wParam == VK_ESCAPE)
        << "no dialog came to take the Escape";
    DiscardQueuedInput();
    options = saved;
}

TEST_F(FileDialogs, InsertFilePutsTheChosenFilesTextAtTheCursorAsOneUndoStep) {
    folder.write("insert.txt", "Inserted words. ");
    DocumentView* view = OpenView("letter.txt");
    ASSERT_NE(view, nullptr);
    // Kept for comparison: after the insertion the document's last undo entry must be another one.
    const UndoEntry* before = LastUndoEntry(view->document);
    WhileDialogShows(
        [](HWND dialog) {
            // The name field is item 10 here, as in Save As, not 20 as in the open dialog.
            Type(dialog, 10, "insert.txt");
            Press(dialog, 1);
        },
        [&] { EXPECT_EQ(InsertFileCommand(view), 0); }, false);
    std::string text;
    // Joins the paragraphs with a bar after each. The inserted text has no line break, yet it has
    // to form a paragraph of its own before "Dear reader". The check compares the beginning and
    // ignores what follows.
    for (const Paragraph* p = view->document->mainFlow->firstParagraph; p != nullptr; p = p->next)
        text += std::string(p->text) + "|";
    EXPECT_EQ(text.rfind("Inserted words. |Dear reader|", 0), 0u) << text;
    EXPECT_NE(LastUndoEntry(view->document), before) << "the insertion can be undone";
}

TEST_F(FileDialogs, TheDialogsSpeakGermanInTheGermanResourceFile) {
    // Texts cached from the resource file in use would hide those of the next one, so the caches
    // are emptied before both switches.
    FlushResourceCaches();
    ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 0, "335", kTextVersion), 1);
    folder.write("tpl/memo.qwv", "x");
    char path[264] = "";
    int format = 0, newWindow = 0;
    std::string caption, preview;
    WhileDialogShows(
        [&](HWND dialog) {
            SaveScreenShot("open_dialog_de");
            char text[80] = "";
            GetWindowTextNarrow(dialog, text, sizeof text);
            caption = text;
            preview = ItemText(dialog, 39);
        },
        [&] { RunOpenFileDialog(main, path, &format, &newWindow, kDialogOpenFile); });
    WhileDialogShows([](HWND) { SaveScreenShot("template_dialog_de"); },
                     [&] { NewFromTemplateCommand(main, nullptr, nullptr); });
    FlushResourceCaches();
    // The caption and the button text were copied while the dialog was up, so the resource file
    // can be changed back before they are checked.
    ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 2, "335", kTextVersion), 1);
    // The literal is split because a hex escape takes in all hex digits that follow: in one piece,
    // the two letters f would become part of the number.
    EXPECT_EQ(caption,
              "\xD6"
              "ffnen");  // code page 1252
    EXPECT_EQ(preview, "&Vorschau");
}

}  // namespace
