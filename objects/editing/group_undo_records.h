// The undo record of grouping and ungrouping, and what it owns. The steps
// are taken back by the object tools that group and ungroup.
#pragma once
#include <cstdint>

#include "editing/undo/undo_records.h"

struct DocObject;
struct GroupObject;

constexpr int32_t kUndoTypeGroup = 80;
constexpr int32_t kUndoTypeUngroup = 82;

// Made by grouping, an entry per member holds the object that stood before it
// on the page chain and stays there (NULL at the head); made or replayed by
// ungrouping, the members.
struct GroupUndoRecord : UndoRecord {
    int32_t page;
    int32_t count;
    int32_t capacity;
    GroupObject* group;
    DocObject** entries;
};

// What a record owns: its entries and, for types 81 and 82, the group it
// keeps off the page with its members.
void FreeGroupUndoData(int32_t type, UndoRecord* record);
