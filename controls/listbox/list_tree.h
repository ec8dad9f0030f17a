// Tree mode of the list box: items as an outline in depth-first order, each
// followed by its whole subtree; the items below a collapsed node are hidden
// and have no row. Children may be supplied lazily by the expand hook.
#pragma once
#include <cstdint>

#include "controls/listbox/list_box_core.h"

// treeFlags bits.
constexpr uint16_t kTreeShowsIcon = 0x01;
constexpr uint16_t kTreeOpenIcon = 0x02;
constexpr uint16_t kTreeSelectedIcon = 0x04;
constexpr uint16_t kTreeExpandable = 0x08;
constexpr uint16_t kTreeExpanded = 0x10;
constexpr uint16_t kTreeChildrenRequested = 0x80;

// LBM_INSERTTREEITEM wParam: nodes before leaves, each group in arrival order.
constexpr uint32_t kTreeInsertGrouped = 0x1;
// LBM_FINDTREEPATH wParam bits.
constexpr uint32_t kTreePathExpand = 0x1;
constexpr uint32_t kTreePathSetAlong = 0x2;
constexpr uint32_t kTreePathNodesOnly = 0x4;

constexpr int32_t kTreeIndent = 10;
constexpr int32_t kTreeRowHeight = 16;

typedef int (*TreeWalkCallback)(ControlHost* host, ControlCore* core, ListItem* item, void* user);

struct TreePathQuery {
    ListItem* start;  // NULL: the top level
    const char* path;
    const char* separator;
};

struct TreeWalkRequest {
    ListItem* start;  // NULL: the whole tree
    TreeWalkCallback callback;
    void* user;
};

inline bool IsTreeNode(const ListItem* item) { return item->firstChild || (item->treeFlags & kTreeExpandable); }

ListItem* GetTreeItemAtRow(const ListBoxCore* list, int32_t row);
int32_t TreeItemIndex(const ListBoxCore* list, const ListItem* item);
int32_t TreeItemRow(const ListBoxCore* list, const ListItem* item);
int32_t TreeSubtreeEnd(ListItem* const* items, const ListItem* item, int32_t count);
ListItem* InsertTreeItem(ControlHost* host, ListBoxCore* list, MemoryPool* pool, const ListItem* templ, uint32_t flags);
int TreeItemHasNoChildren(const ListItem* item);
int SetTreeItemExpanded(ControlHost* host, ListBoxCore* list, ListItem* item, uint32_t flags);
ListItem* FindTreeItemByPath(ControlHost* host, ListBoxCore* list, ListItem* start, const char* separator,
                             const char* path, uint32_t flags);
// The texts from the top-level ancestor down to the item, joined by the
// separator. 0 (and an empty buffer) when the path does not fit size - 1 bytes.
int GetTreeItemPath(const ListItem* item, const char* separator, char* buffer, uint32_t size);
// LBM_FINDTREEPATH: wParam the flags, lParam a TreePathQuery.
ListItem* FindTreePath(ControlHost* host, ListBoxCore* list, WPARAM wParam, LPARAM lParam);
int SelectTreeItem(ControlHost* host, ListBoxCore* list, ListItem* item);
int WalkTreeItems(ControlHost* host, ListBoxCore* list, TreeWalkCallback callback, void* user, ListItem* start);
// Expands (expand not NULL) or collapses a node.
int ExpandTreeItemCallback(ControlHost* host, ControlCore* core, ListItem* item, void* expand);
int ExpandTreeCaretItem(ControlHost* host, ListBoxCore* list, int extend, int32_t rows);
int CollapseTreeCaretItem(ControlHost* host, ListBoxCore* list, int extend);
// Deleting one item of a tree takes its subtree with it and unlinks it from
// its parent and siblings, so that no link is left to a freed item; the
// positions on its rows are lost, those below move up.
void RemoveTreeBranch(ListBoxCore* list, int32_t index);
void SetTreeStateIcons(ListBoxCore* list, const HICON* icons);
void GetTreeStateIcons(const ListBoxCore* list, HICON* icons);

// Geometry and drawing (list_tree_paint.cpp).
HICON GetTreeItemIcon(const ListBoxCore* list, const ListItem* item, int selected);
int MeasureTreeRow(DrawingContext* context, const ListBoxCore* list, const ListItem* item, RECT* rect, int selected);
void DrawTreeRowOutline(const ListBoxCore* list, const ListItem* item, int selected, DrawingContext* context,
                        const RECT* clip, RECT* text);
