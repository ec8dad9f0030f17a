// Undo steps whose taking back belongs to a layer above editing (grouping
// objects, changing sections) while nothing of it is registered: the step is
// not taken and stays in the history whole, to be freed with it.
#include <gtest/gtest.h>

#include "base/memory/allocator.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/view_list.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_perform.h"
#include "editing/undo/undo_records.h"
#include "formatdialogs/formatdialogs_hooks.h"
#include "objects/editing/group_undo_records.h"
#include "objects/interface/objects_interface_hooks.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"

namespace {

constexpr int32_t kUndoTypePageSetup = 74;

TEST(UndoWithoutOwners, AStepNobodyCanTakeBackStaysInTheHistory) {
    ASSERT_EQ(OpenProgramResources(), 1);
    ASSERT_EQ(PrepareWindowlessEditing(), 1);
    LayoutDocument d;
    d.Add("Text.");
    ASSERT_EQ(d.Layout(), 1);
    DocumentView* view = CreateView(nullptr, d.doc());
    ASSERT_NE(view, nullptr);
    view->tool = 1;
    SetGroupUndoHooks({});
    SetSectionUndoHooks({});
    struct Restore {
        Document* document;
        DocumentView* view;
        ~Restore() {
            // Freed before the owners come back: as plain records.
            ClearDocumentUndo(document);
            UnlinkView(view);
            RegisterObjectsInterfaceHooks();
            RegisterFormatdialogsHooks();
        }
    } restore{d.doc(), view};
    struct Case {
        const char* what;
        int32_t type;
        uint32_t size;
    } const cases[] = {
        {"objects grouped", kUndoTypeGroup, sizeof(GroupUndoRecord)},
        {"objects ungrouped", kUndoTypeUngroup, sizeof(GroupUndoRecord)},
        {"a page setup", kUndoTypePageSetup, sizeof(UndoRecord)},
    };
    for (const Case& c : cases) {
        UndoRecord* record = AllocUndoRecord(view, c.size);
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(CommitUndo(c.type, record, 1), 1) << c.what;
        EXPECT_EQ(PerformDocumentStep(d.doc(), view, 1), 0) << c.what;
        const UndoEntry* kept = LastUndoEntry(d.doc());
        ASSERT_NE(kept, nullptr) << c.what;
        EXPECT_EQ(kept->type, c.type) << c.what;
        EXPECT_EQ(kept->record, record) << c.what;
    }
}

}  // namespace
