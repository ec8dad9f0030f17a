// Groups: objects of one page bound into one object (kind 7) that is
// selected, moved and copied whole; grouping and ungrouping with undo.
// Members leave the page chain and the object list and hang on the group's
// member chain.
#pragma once
#include <cstdint>

#include "objects/editing/group_undo_records.h"

struct DocObject;
struct DocumentView;
struct GroupObject;

// Room for so many members more each time a grouping record grows.
constexpr int32_t kGroupRecordStep = 10;

// Command 5713: several selected objects are grouped, a selected group
// ungrouped. 1 done, 0 nothing to do or not possible.
int GroupOrUngroupCommand(DocumentView* view);
// Groups the selected objects of the page; with a record (redo) its group
// again. When an object cannot be taken, every member goes back where it
// was, the group goes and 0 is returned.
int GroupSelectedObjects(DocumentView* view, int32_t type, UndoRecord* record, int32_t page);
// Puts the members back on the page (after the record's entries) and selects them. 1, or 0.
int UngroupObject(DocumentView* view, GroupObject* group, int32_t type, UndoRecord* record);
// After the group's box changed: its members move by as much as the content
// origin (left and top inside the outer margins) moved from the one stored
// in the group, take the group's page, and the new origin is stored.
void ReformatGroup(GroupObject* group);
// The undo engine: types 81 and 82 group again, 80 and 83 ungroup.
int RedoGrouping(DocumentView* view, UndoRecord* record, int32_t type);
int UndoGrouping(DocumentView* view, UndoRecord* record, int32_t type);
