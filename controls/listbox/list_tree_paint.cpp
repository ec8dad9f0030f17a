/*
 * Finds the icon, the text position and the outline graphics of one tree row; the text itself is
 * not drawn here. Measuring and drawing each work out the text's left edge from level, node state
 * and icon, so a changed width must be changed in both. Drawing then walks back leftwards from
 * that edge over icon, button and connecting lines, and leaves the caller a text rectangle that
 * starts after them.
 */
#include <cstring>

#include "controls/listbox/list_box_core.h"
#include "controls/listbox/list_tree.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"
#include "wince/api/user.h"

namespace {
constexpr int32_t kTreeIconWidth = 21;
constexpr int32_t kNodeButtonWidth = 9;
constexpr int32_t kLeafButtonWidth = 4;

bool IsExpanded(const ListItem* item) { return (item->treeFlags & kTreeExpanded) != 0; }

void Fill(DrawingContext* context, int32_t left, int32_t top, int32_t right, int32_t bottom, int brush) {
    RECT r{left, top, right, bottom};
    FillRectangleWith(context, &r, CachedBrush(brush));
}

// The row's background, limited to what the context shows.
void FillWindowColour(DrawingContext* context, const RECT& r) {
    RECT box, shown;
    GetLogicalClipBox(context, &box);
    if (IntersectRect(&shown, &r, &box)) FillRectangleWith(context, &shown, CachedBrush(kBrushWindowColour));
}
}  // namespace

// Slot 0 to 3: plus 1 when open, plus 2 when selected, each only if the item's flag asks for it.
// The item's own icon wins; otherwise the list supplies one, for nodes from entries 4 to 7. A
// selected, expanded node with both flags and no icon of its own gets stateIcons[7].
HICON GetTreeItemIcon(const ListBoxCore* list, const ListItem* item, int selected) {
    if (!(item->treeFlags & (kTreeShowsIcon | kTreeOpenIcon | kTreeSelectedIcon))) return nullptr;
    int slot = ((item->treeFlags & kTreeOpenIcon) && IsExpanded(item)) ? 1 : 0;
    if ((item->treeFlags & kTreeSelectedIcon) && selected) slot += 2;
    if (item->icons[slot]) return item->icons[slot];
    return list->stateIcons[IsTreeNode(item) ? slot + 4 : slot];
}

int MeasureTreeRow(DrawingContext* context, const ListBoxCore* list, const ListItem* item, RECT* rect, int selected) {
    // 6 and 11 are the button width plus 2 that drawing uses: 4 + 2 for a leaf, 9 + 2 for a node.
    // Without a context the method ends here, so left lacks the icon's width and right is
    // untouched.
    rect->left += item->level * list->indent + 6 + (IsTreeNode(item) ? 5 : 0);
    if (!context) return 1;
    if (GetTreeItemIcon(list, item, selected)) rect->left += kTreeIconWidth;
    if (HasListStyle(list, kListOwnerDrawn | kListIcons)) return 1;
    const int saved = SaveContextState(context);
    if (list->font) SetCurrentFont(context, list->font);
    int32_t width = 0, height = 0;
    MeasureText(context, item->text, static_cast<int>(std::strlen(item->text)), &width, &height);
    if (saved) RestoreContextState(context, -1);
    rect->left += kListTextMargin - 1;
    rect->right = rect->left + width + 3;
    return 1;
}

void DrawTreeRowOutline(const ListBoxCore* list, const ListItem* item, int selected, DrawingContext* context,
                        const RECT* clip, RECT* text) {
    if (!HasListStyle(list, kListTree)) return;
    const int saved = SaveContextState(context);
    IntersectClipRectangle(context, clip->left, clip->top, clip->right, clip->bottom);
    const int32_t l = text->left, t = clip->top, b = clip->bottom;
    const int32_t mid = t + (b - t) / 2;
    const bool node = IsTreeNode(item);
    HICON icon = GetTreeItemIcon(list, item, selected);
    const int32_t iconWidth = icon ? kTreeIconWidth : 0;
    const int32_t buttonWidth = node ? kNodeButtonWidth : kLeafButtonWidth;
    const int32_t textLeft = l + item->level * list->indent + iconWidth + buttonWidth + 2;
    text->left = textLeft;
    FillWindowColour(context, RECT{l, t, textLeft, b});
    FillWindowColour(context, *text);

    int32_t x = textLeft;
    if (icon) {
        DrawIconAt(context, x - 18, t + 2, icon, nullptr, 1);
        x -= 18;
        if (node || item->parent) {
            Fill(context, x - 3, mid, x, mid + 1, kBrushLightGrey);
            x -= 3;
        }
    }
    int32_t c;
    if (node) {
        const int32_t b0 = x - kNodeButtonWidth;
        FrameRectangle(context, b0, mid - 4, x, mid + 5, 1, 1, CachedBrush(kBrushDarkGrey));
        Fill(context, b0 + 2, mid, b0 + 7, mid + 1, kBrushBlack);
        if (!IsExpanded(item)) Fill(context, b0 + 4, mid - 2, b0 + 5, mid + 3, kBrushBlack);
        if (IsExpanded(item) && item->firstChild) Fill(context, b0 + 4, mid + 5, b0 + 5, b, kBrushLightGrey);
        x = b0;
        c = b0;
    } else {
        c = x - 4;
    }
    // For an item with a parent, c is now l + level * indent + 2, node or leaf, with icon or
    // without. One indent less, plus 4, is the middle of the parent's button, so the lines of
    // successive rows meet: at indent 10 a level 1 item draws at l + 6, the centre of its level 0
    // parent's button.
    c -= list->indent;
    if (item->parent) Fill(context, c + 4, mid, x, mid + 1, kBrushLightGrey);
    // The lines of the ancestors that have later siblings pass through this row.
    const ListItem* current = item;
    // A last child's own line stops at mid, and an ancestor without a later sibling adds none. The
    // walk ends at the top level, which has no line.
    for (int counter = item->level; counter >= 0 && current->parent; counter--) {
        if (current->next)
            Fill(context, c + 4, t, c + 5, b, kBrushLightGrey);
        else if (current == item)
            Fill(context, c + 4, t, c + 5, mid, kBrushLightGrey);
        current = current->parent;
        c -= list->indent;
    }
    if (saved) RestoreContextState(context, -1);
}
