// Running a list template puts a paragraph per record at the cursor, as one
// undo step; the template manager and editor and the structure dialog run
// over the same document frame.
#include "datasources/dialogs/list_production.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/numbers/regional_settings.h"
#include "base/settings/profile_store.h"
#include "base/system/program_folders.h"
#include "controls/listbox/list_box_core.h"
#include "datasources/data_source.h"
#include "datasources/dialogs/list_template_dialogs.h"
#include "datasources/dialogs/list_template_store.h"
#include "datasources/dialogs/structure_dialog.h"
#include "dialogs/dialog_items.h"
#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "tables/model/table.h"
#include "tests/support/dialog_frame_fixture.h"
#include "tests/support/dialog_host.h"
#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// Fixture for running list templates against a small delimited file, people.txt, kept in a folder
// of its own together with the stored templates. Its three records have no gap (Bob), one gap (Ann
// has no street) and two gaps (Cy has only a name), so the tests can see what empty fields do to
// the text.
class ListProduction : public DialogFrameTest {
protected:
    void SetUp() override {
        DocumentFrameTest::SetUp();
        // The regional settings are shared by the whole process. The copy is put back in TearDown,
        // otherwise the semicolon set next would carry over into later tests.
        saved = *TheRegionalSettings();
        TheRegionalSettings()->listSeparator[0] = ';';
        // The folder has to be set before SetProfileFileNames, so that the file the templates are
        // stored in lies in this test's folder.
        std::strcpy(TheProgramFolders()->settingsFolder, DeviceFolderName(dir.path()).c_str());
        SetProfileFileNames();
        dir.write("people.txt", "Name;Street;City\r\nAnn;;Bonn\r\nBob;Main St;Ulm\r\nCy;;\r\n");
        // Allocated at full size once, because Saved copies into it with strcpy and the templates
        // point straight at its data.
        text.assign(kListTemplateTextSize, '\0');
    }
    void TearDown() override {
        *TheRegionalSettings() = saved;
        DocumentFrameTest::TearDown();
    }
    // Saves a template over people.txt with its first line as names.
    ListTemplate Saved(const char* body, int32_t selection = kSelectAll, int32_t first = -1, int32_t last = -1) {
        // Zeroed, so columns stays 0 and a run makes plain paragraphs; the label test sets columns
        // afterwards and saves again.
        ListTemplate t{};
        std::strcpy(t.name, "People");
        std::strcpy(t.path, dir.text("people.txt").c_str());
        t.kind = kSourceDelimited;
        t.firstRecordNames = 1;
        // Each template returned here shares the fixture's one text buffer. A later call to Saved
        // therefore also changes the text seen through earlier templates, while what was already
        // stored keeps its old text.
        t.text = text.data();
        std::strcpy(t.text, body);
        t.selection = selection;
        t.first = first;
        t.last = last;
        // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_EQ(SaveListTemplate(&t), 1);
        return t;
    }
    // The main text's paragraphs, a table's cells each in brackets.
    static std::string Shown(Document* d) {
        std::string out;
        for (const Paragraph* p = d->mainFlow->firstParagraph; p; p = p->next) {
            if (p->flags & kParaTable) {
                // A paragraph flagged kParaTable carries an object anchor in its text instead of
                // words, so the table is reached through the object. If none is found the
                // paragraph shows as a bare "|".
                const auto* object = static_cast<TableObject*>(ReadObjectAnchor(d, p->text, p->length));
                const Table* table = object ? object->table : nullptr;
                for (int32_t r = 0; table && r < table->rowCount; ++r) {
                    for (int32_t c = 0; c < table->rows[r].cellCount; ++c) {
                        // A cell may have no flow; it then shows as "[]". Of a cell with text only
                        // the first paragraph is shown, so the label table reads "[Ann, Bonn][Bob,
                        // Ulm][Cy, ][]|".
                        const TextFlow* flow = table->rows[r].firstCell[c].flow;
                        out += "[" +
                               (flow ? std::string(flow->firstParagraph->text, flow->firstParagraph->length) : "") +
                               "]";
                    }
                }
            } else {
                out += std::string(p->text, p->length);
            }
            out += "|";
        }
        return out;
    }
    std::string Para(int index) const {
        const Paragraph* p = document->mainFlow->firstParagraph;
        for (int i = 0; i < index && p; i++) p = p->next;
        // Past the last paragraph this gives a marker text, so a missing paragraph fails the
        // comparison instead of reading through a null pointer.
        return p ? std::string(p->text, p->length) : "<none>";
    }

    RegionalSettings saved;
    HostFolder dir;
    std::string text;
};

TEST_F(ListProduction, EachRecordBecomesAParagraphAndTheRunIsOneUndoStep) {
    const std::string before = Para(0);
    // Ann's empty {Street} stands alone on its line, so the line goes with it and Bonn follows the
    // greeting directly. For Cy both lines are empty and only the line break after the greeting is
    // left.
    ListTemplate t = Saved("Dear {name}\r\n{Street}\r\n{City}");
    ASSERT_EQ(RunListTemplate(document, view, &t), 1);
    EXPECT_EQ(Para(0), "Dear Ann\nBonn");
    EXPECT_EQ(Para(1), "Dear Bob\nMain St\nUlm");
    EXPECT_EQ(Para(2), "Dear Cy\n" + before);  // the last record runs into the text after the cursor
    // A run also leaves the path of its source in the document.
    EXPECT_STREQ(document->databasePath, dir.text("people.txt").c_str());
    // The second argument 1 undoes and 0 redoes. A single call must take back all three records.
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    EXPECT_EQ(Para(0), before);
}

TEST_F(ListProduction, ARangeOfRecordsAndFailures) {
    // Record 1 is the first after the names; the range reaches the last one.
    ListTemplate t = Saved("{City}|", kSelectRange, 2, 3);
    ASSERT_EQ(RunListTemplate(document, view, &t), 1);
    EXPECT_EQ(Para(0), "Ulm|");
    // Cy has no city, so the record gives only "|", and the text that stood after the cursor,
    // starting with "0. ", continues in the same paragraph.
    EXPECT_EQ(Para(1).substr(0, 4), "|0. ");

    const std::string before = Para(0);
    // There are only three records, so a range ending at 4 is refused as a whole; record 3 is not
    // inserted on its own.
    ListTemplate beyond = Saved("{City}", kSelectRange, 3, 4);
    EXPECT_EQ(RunListTemplate(document, view, &beyond), 0);
    ListTemplate missing = Saved("{City}");
    std::strcpy(missing.path, dir.text("gone.txt").c_str());
    ASSERT_EQ(SaveListTemplate(&missing), 1);
    EXPECT_EQ(RunListTemplate(document, view, &missing), 0);
    EXPECT_EQ(Para(0), before);
}

// Labels: the records fill the cells of a new table row by row, each row at
// least the template's row value high; too many records make nothing.
TEST_F(ListProduction, LabelsFillTheCellsOfANewTableRowByRow) {
    const std::string before = Shown(document);
    const UndoEntry* stepBefore = LastUndoEntry(document);
    // The record of the last undo entry, or null with an empty history. After one undo the history
    // must end in this same record, which would show a second step left behind by the run.
    const UndoRecord* recordBefore = stepBefore ? stepBefore->record : nullptr;
    ListTemplate t = Saved("{name}, {City}");
    // A column count above zero turns the run into labels. It is set after Saved has stored the
    // template, hence the second save.
    t.columns = 2;
    t.rowValue = 500;
    ASSERT_EQ(SaveListTemplate(&t), 1);
    ASSERT_EQ(RunListTemplate(document, view, &t), 1);
    const Paragraph* anchors = document->mainFlow->firstParagraph;
    ASSERT_TRUE(anchors->flags & kParaTable);
    auto* object = static_cast<TableObject*>(ReadObjectAnchor(document, anchors->text, anchors->length));
    ASSERT_NE(object, nullptr);
    const Table* table = object->table;
    ASSERT_EQ(table->rowCount, 2);  // three records in two columns
    auto cell = [&](int row, int column) {
        const TableCell& c = table->rows[row].firstCell[column];
        return c.flow ? std::string(c.flow->firstParagraph->text, c.flow->firstParagraph->length) : std::string();
    };
    EXPECT_EQ(cell(0, 0), "Ann, Bonn");
    EXPECT_EQ(cell(0, 1), "Bob, Ulm");
    // The placeholder is empty but the ", " before it is ordinary template text and stays.
    EXPECT_EQ(cell(1, 0), "Cy, ");
    EXPECT_EQ(cell(1, 1), "");
    EXPECT_EQ(table->rows[1].minHeight, 500);

    // The new table and its labels are one undo step, and one redo step.
    const std::string labels = Shown(document);
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);
    EXPECT_EQ(Shown(document), before);
    const UndoEntry* stepNow = LastUndoEntry(document);
    EXPECT_EQ(stepNow ? stepNow->record : nullptr, recordBefore);
    ASSERT_EQ(UndoRedoCommand(view, 0), 1);
    EXPECT_EQ(Shown(document), labels);
    // Takes the labels away again, so the run below starts from the document as it was.
    ASSERT_EQ(UndoRedoCommand(view, 1), 1);

    // 2701 records are more than a table's cells.
    std::string many = "Name;Street;City\r\n";
    for (int i = 0; i < kMaxTableCells + 1; ++i) many += "N" + std::to_string(i) + ";S;C\r\n";
    dir.write("people.txt", many);
    // Both counts are taken before the run: one more message must appear, and no table object may
    // be left in the document.
    const int shown = LastMessageBox()->count, objects = document->objectCount;
    // Queued before the call, because the message box waits for input inside RunListTemplate and
    // nothing after the call could answer it.
    QwkTestKey(VK_RETURN, 0);  // the message
    EXPECT_EQ(RunListTemplate(document, view, &t), 0);
    EXPECT_EQ(LastMessageBox()->count, shown + 1);
    EXPECT_EQ(document->objectCount, objects);
}

// The editor keeps the whole text typed, not only its first 255 characters,
// and refuses a range whose last record lies before its first.
TEST_F(ListProduction, TheEditorSavesTheWholeTextAndChecksTheRange) {
    ListTemplate t = Saved("old");
    UseTemplateSource(document, &t);
    // Each line has 13 characters, so the loop stops at 47 lines or 611 characters, well past 255.
    std::string typed;
    while (typed.size() < 600) typed += "Dear {Name}\r\n";
    // Fills in the editor, presses OK and returns what EditListTemplate gave: 1 when the template
    // was saved, 0 when the range was refused and Cancel ended the dialog. The -1 it starts from
    // would show that the call never returned.
    const auto edit = [&](const char* first, const char* last, bool refused) {
        int saved = -1;
        WhileDialogRuns(
            [&](HWND dialog) {
                SendItemMessage(dialog, 10, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(19, 2), 0);
                SendItemMessage(dialog, 20, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(first));
                SendItemMessage(dialog, 21, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(last));
                // The key must be waiting before OK is sent, since that call does not come back
                // until the message is answered.
                if (refused) QwkTestKey(VK_RETURN, 0);  // answers the message
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 2), 0);
                // The refused range keeps the dialog open for Cancel.
                if (refused) SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 2), 0);
            },
            [&] { saved = EditListTemplate(viewWindow, document, view, &t); });
        Drain();
        return saved;
    };
    const int shown = LastMessageBox()->count;
    EXPECT_EQ(edit("2", "1", true), 0);
    EXPECT_EQ(LastMessageBox()->count, shown + 1);
    // Stores "x" over the template and, through the shared buffer, puts it into t as well. The
    // long text read back below can then only come from the second edit.
    ListTemplate back = Saved("x");
    ASSERT_EQ(edit("1", "2", false), 1);
    // A buffer of its own, so the loaded text cannot be something left in the fixture's buffer.
    std::string other(kListTemplateTextSize, '\0');
    back.text = other.data();
    ASSERT_EQ(LoadListTemplate(&back), 1);
    EXPECT_EQ(std::string(back.text), typed);
    EXPECT_EQ(back.selection, kSelectRange);
    EXPECT_EQ(back.first, 1);
    EXPECT_EQ(back.last, 2);
}

// Copy, Rename and Delete in the manager change the stored templates and
// the list alike; a name that is taken is refused with a message.
TEST_F(ListProduction, TheManagerCopiesRenamesAndDeletesTemplates) {
    ListTemplate one = Saved("first text");
    std::strcpy(one.name, "Two");
    // "People" is already stored with "first text", so overwriting the shared buffer affects only
    // the template saved next.
    std::strcpy(one.text, "second text");
    ASSERT_EQ(SaveListTemplate(&one), 1);
    // Queues the keys for a name prompt that is not open yet: select the old name, delete it, type
    // the new one, confirm. It must come before press, which returns only when the prompt has
    // closed.
    const auto typeName = [](const char16_t* name) {
        QwkTestKey(VK_HOME, 0);
        QwkTestKey(VK_END, QWK_MOD_SHIFT);
        QwkTestKey(VK_DELETE, 0);
        QwkTestText(reinterpret_cast<LPCWSTR>(name));
        QwkTestKey(VK_RETURN, 0);
    };
    std::vector<std::string> shown;
    int messages = 0;
    WhileDialogRuns(
        [&](HWND dialog) {
            const auto press = [&](int id, int item) {
                // The commands act on the selected entry, so the selection comes first.
                SendItemMessage(dialog, 10, LBM_SELECTITEM, static_cast<WPARAM>(item), 0);
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, 2), 0);
            };
            typeName(u"Third");
            press(16, 0);  // Copy "People"
            typeName(u"Second");
            press(14, 1);  // Rename "Two"
            const int before = LastMessageBox()->count;
            // Differs from the existing "Third" only in case, and still counts as taken.
            typeName(u"third");
            QwkTestKey(VK_RETURN, 0);  // the message that the name is taken
            press(14, 1);
            messages = LastMessageBox()->count - before;
            // Answers the question before deleting, again queued ahead of the command.
            QwkTestKey('Y', 0);
            press(12, 0);  // Delete "People"
            const auto count = SendItemMessage(dialog, 10, LBM_GETCOUNT, 0, 0);
            char name[kListTemplateNameSize];
            for (int i = 0; i < count; i++) {
                // The request passes the buffer together with its size, so the list knows how much
                // it may write.
                ListTextBuffer request = {name, sizeof name};
                SendItemMessage(dialog, 10, LBM_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&request));
                shown.push_back(name);
            }
            // Copy, rename and delete have already been stored at this point; leaving through
            // Cancel does not take them back, as the stored names checked below show.
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 2), 0);
        },
        [&] { RunListTemplates(document, view); });
    Drain();
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"Second", "Third"}));
    std::vector<std::string> stored;
    ForEachListTemplateName(
        [](const char* name, void* c) { static_cast<std::vector<std::string>*>(c)->push_back(name); }, &stored);
    EXPECT_EQ(stored, (std::vector<std::string>{"Second", "Third"}));
    ListTemplate copy{};
    std::strcpy(copy.name, "Third");
    std::string other(kListTemplateTextSize, '\0');
    copy.text = other.data();
    ASSERT_EQ(LoadListTemplate(&copy), 1);
    // The copy carries the text of "People", not the text of the template saved after it.
    EXPECT_STREQ(copy.text, "first text");
}

// OK with no field lines is refused with a message and the dialog stays
// open; nothing is written.
TEST_F(ListProduction, TheStructureDialogWantsAFieldBeforeItCreatesATable) {
    int result = -1, messages = 0;
    WhileDialogRuns(
        [&](HWND dialog) {
            const int before = LastMessageBox()->count;
            // Waits for the message that OK brings up on the next line.
            QwkTestKey(VK_RETURN, 0);  // the message
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 2), 0);
            messages = LastMessageBox()->count - before;
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 2), 0);
        },
        [&] { result = RunStructureDialog(viewWindow, dir.text("empty.dbf").c_str(), 0); });
    Drain();
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(std::filesystem::exists(dir.host("empty.dbf")));
    // Without a path the call returns at once. It runs outside WhileDialogRuns, where nothing
    // would close a dialog if one opened.
    EXPECT_EQ(RunStructureDialog(viewWindow, nullptr, 0), 0);
}

}  // namespace
