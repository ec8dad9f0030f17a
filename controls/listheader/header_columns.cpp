/*
 * Keeps the column table of a list header control and answers its messages. A message enters
 * through the handler and is dispatched to methods that change the table, tell the owner and
 * invalidate or scroll what changed. Stored widths are pixels, and the rectangles follow from
 * them, the border and the scroll offset, so no position is stored that could go stale. Captions
 * are copies in the host's pool that belong to the table. The owner may act on the header while it
 * handles a notification.
 */
#include "base/memory/pool.h"
#include "base/text/strings.h"
#include "controls/core/control_messages.h"
#include "controls/drawing/control_drawing.h"
#include "controls/listheader/list_header_core.h"
#include "dialogs/dialogs.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/interface_fonts.h"
#include "wince/api/user.h"

namespace {

HeaderColumn* ColumnAt(ListHeaderCore* header, int32_t index) {
    return index >= 0 && index < header->columnCount ? &header->columns[index] : nullptr;
}

// The low word is the horizontal base unit, and 4 dialog units make one of it: with a base of 8, a
// width of 40 becomes 40 * 8 / 4 = 80 pixels.
int32_t HorizontalDialogUnit() { return static_cast<int32_t>(GetDialogUnitBase() & 0xFFFF); }

// A caption copy in the host's pool; NULL for no text, an empty text or no memory.
char* CopyCaption(ControlHost* host, const char* text) {
    // Since NULL also stands for an empty text, a caller that must notice lack of memory has to
    // look at the source text too, as SetHeaderColumn does.
    if (!text || !text[0]) return nullptr;
    uint32_t size = static_cast<uint32_t>(StrLen(text)) + 1;
    auto* copy = static_cast<char*>(PoolAlloc(host->pool, size));
    if (copy) StrCopy(copy, text);
    return copy;
}

// Lets the owner release what it attached to a column. Columns without the data flag or with data
// 0 are passed over. The record lives on the stack, which is enough because the message is sent
// and not posted.
void AnnounceDroppedData(ControlHost* host, ListHeaderCore* header, int32_t index, const HeaderColumn* column) {
    if (!(column->mask & LHC_DATA) || !column->itemData) return;
    HeaderDeleteItemRecord record{kHeaderControlType, static_cast<uint32_t>(header->head.controlId), index,
                                  host->window, column->itemData};
    SendHeaderMessage(host, header, WM_DELETEITEM, header->head.controlId, reinterpret_cast<LPARAM>(&record));
}

// The table may move, so column pointers taken before this call must not be used after it. On
// failure the table pointer and capacity keep their values.
int GrowColumns(ControlHost* host, ListHeaderCore* header) {
    int32_t capacity = header->columnCapacity + kHeaderColumnGrowth;
    uint32_t size = static_cast<uint32_t>(capacity) * sizeof(HeaderColumn);
    void* block = header->columns ? PoolRealloc(header->columns, size) : PoolAlloc(host->pool, size);
    if (!block) return 0;
    header->columns = static_cast<HeaderColumn*>(block);
    header->columnCapacity = capacity;
    return 1;
}

int SetHeaderFont(ControlHost* host, ListHeaderCore* header, FontRecord* font) {
    header->font = font;
    InvalidateRect(host->window, &header->head.rect, TRUE);
    UpdateWindow(host->window);
    return 0;
}

// The header takes the full length of the bounds along its axis and keeps its own thickness across
// it. A horizontal header 20 high in bounds of 300 by 200 becomes 300 by 20 at their top left
// corner.
int LayOutHeader(const ListHeaderCore* header, const HeaderLayoutRecord* layout) {
    const RECT* bounds = layout->bounds;
    WINDOWPOS* position = layout->position;
    position->x = bounds->left;
    position->y = bounds->top;
    if (IsVerticalHeader(header)) {
        position->cx = header->head.rect.right - header->head.rect.left;
        position->cy = bounds->bottom - bounds->top;
    } else {
        position->cx = bounds->right - bounds->left;
        position->cy = header->head.rect.bottom - header->head.rect.top;
    }
    return 1;
}

int SetHeaderColour(ControlHost* host, ListHeaderCore* header, WPARAM which, LPARAM colour) {
    const auto value = static_cast<int32_t>(colour);
    if (which == 0 || which == 1) {
        uint16_t flag = which == 0 ? kHeaderOwnFace : kHeaderOwnText;
        // A negative colour drops the header's own colour by clearing its flag; the stored value
        // stays but no longer counts.
        if (value < 0) {
            header->colourFlags &= static_cast<uint16_t>(~flag);
        } else {
            header->colourFlags |= flag;
            (which == 0 ? header->faceColour : header->textColour) = static_cast<uint32_t>(value);
        }
    }
    InvalidateRect(host->window, &header->head.rect, TRUE);
    return 0;
}

// The column table of the creation parameter, inserted quietly one by one.
int InsertColumnTable(ControlHost* host, ListHeaderCore* header, LPARAM lParam) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    if (!create || !create->lpCreateParams) return 0;
    const auto* table = static_cast<const HeaderColumn*>(create->lpCreateParams);
    // An entry with mask 0 ends the table, so the table must have one. Each column goes in at the
    // current count, which keeps the table's order. WM_CREATE gets 0 in any case, since -1 would
    // make the window's creation fail.
    for (int32_t i = 0; table[i].mask != 0; i++) InsertHeaderColumn(host, header, header->columnCount, &table[i], 1);
    return 0;
}

int Dispatch(ControlHost* host, ListHeaderCore* header, uint32_t message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            return InsertColumnTable(host, header, lParam);
        case WM_SIZE:
            header->head.rect.right = header->head.rect.left + static_cast<int16_t>(LOWORD(lParam));
            header->head.rect.bottom = header->head.rect.top + static_cast<int16_t>(HIWORD(lParam));
            return 0;
        case CTL_MOVE:
            // The header follows its dialog's layout, as the list below it does.
            return MoveCore(host, &header->head, reinterpret_cast<const RECT*>(lParam));
        case WM_PAINT:
            return PaintListHeader(host, header, reinterpret_cast<DrawingContext*>(wParam),
                                   reinterpret_cast<const PAINTSTRUCT*>(lParam));
        case CTL_SETFONT:
            return SetHeaderFont(host, header, reinterpret_cast<FontRecord*>(wParam));
        case LHM_LAYOUT:
            return LayOutHeader(header, reinterpret_cast<const HeaderLayoutRecord*>(lParam));
        case LHM_DELETECOLUMN:
            return DeleteHeaderColumn(host, header, static_cast<int32_t>(wParam));
        case LHM_INSERTCOLUMN:
            return InsertHeaderColumn(host, header, static_cast<int32_t>(wParam),
                                      reinterpret_cast<const HeaderColumn*>(lParam), 0);
        case LHM_SETCOLUMN:
            return SetHeaderColumn(host, header, static_cast<int32_t>(wParam),
                                   reinterpret_cast<const HeaderColumn*>(lParam));
        case LHM_GETCOLUMN:
            return GetHeaderColumn(header, static_cast<int32_t>(wParam), reinterpret_cast<HeaderColumn*>(lParam));
        case LHM_HITTEST:
            return HitTestListHeader(header, reinterpret_cast<HeaderHitTestRecord*>(lParam));
        case LHM_SETOFFSET:
            return SetListHeaderOffset(host, header, static_cast<int32_t>(wParam));
        case LHM_GETOFFSET:
            // The offset along the header's own axis: a vertical header's is vOffset.
            return HeaderOffset(header);
        case LHM_SETCOLOUR:
            return SetHeaderColour(host, header, wParam, lParam);
        case LHM_SETBUTTONS:
            header->head.style = wParam ? header->head.style | LHS_BUTTONS : header->head.style & ~LHS_BUTTONS;
            InvalidateRect(host->window, &header->head.rect, TRUE);
            return 0;
        default:
            return HandleHeaderPen(host, header, message, wParam, lParam);
    }
}

}  // namespace

int32_t HeaderBorderThickness() { return DisplayStyle() == 1 ? 1 : 2; }

// The border takes room at both ends of the axis but on only one long side: the left or top with
// LHS_BORDERLEAD, otherwise the right or bottom. A horizontal header of 0, 0, 200, 20 with a
// border of 2 and no lead leaves 2, 0, 198, 18.
void GetHeaderInnerRect(const ListHeaderCore* header, RECT* out) {
    *out = header->head.rect;
    if (!HasHeaderBorder(header)) return;
    const int32_t b = HeaderBorderThickness();
    const bool lead = (header->head.style & LHS_BORDERLEAD) != 0;
    if (IsVerticalHeader(header)) {
        out->top += b;
        out->bottom -= b;
        if (lead)
            out->left += b;
        else
            out->right -= b;
    } else {
        out->left += b;
        out->right -= b;
        if (lead)
            out->top += b;
        else
            out->bottom -= b;
    }
}

// The position before scrolling; callers subtract the offset themselves. An index past the last
// column gives the end of the last one.
int32_t HeaderColumnStart(const ListHeaderCore* header, int32_t index) {
    int32_t start = IsVerticalHeader(header) ? header->head.rect.top : header->head.rect.left;
    if (HasHeaderBorder(header)) start += HeaderBorderThickness();
    for (int32_t i = 0; i < index && i < header->columnCount; i++) start += header->columns[i].width;
    return start;
}

void GetHeaderColumnRect(const ListHeaderCore* header, int32_t index, RECT* out) {
    GetHeaderInnerRect(header, out);
    // With left edge 0, border 2, widths 50 and 60 and offset 30, column 1 runs from 52 - 30 = 22
    // to 82. A scrolled column can reach beyond the inner rectangle, as nothing is clipped here.
    // An index outside the table gives a width of 0.
    int32_t edge = HeaderColumnStart(header, index) - HeaderOffset(header);
    int32_t width = index >= 0 && index < header->columnCount ? header->columns[index].width : 0;
    if (IsVerticalHeader(header)) {
        out->top = edge;
        out->bottom = edge + width;
    } else {
        out->left = edge;
        out->right = edge + width;
    }
}

// With the default callback the host window serves the header itself, so messages go to its
// parent; otherwise the host window is the one to be told.
HWND HeaderNotifyWindow(const ControlHost* host, const ListHeaderCore* header) {
    return header->head.hostCallback == DefaultHostCallback ? GetParent(host->window) : host->window;
}

int SendHeaderMessage(ControlHost* host, ListHeaderCore* header, uint32_t message, WPARAM wParam, LPARAM lParam) {
    HWND target = HeaderNotifyWindow(host, header);
    // With nobody to ask, the answer is 0, which SetHeaderColumn takes as consent to a change.
    if (!target) return 0;
    return static_cast<int>(SendMessageW(target, message, wParam, lParam));
}

int NotifyHeader(ControlHost* host, ListHeaderCore* header, int32_t code, int32_t column, int32_t value,
                 HeaderColumn* record) {
    HeaderNotifyRecord notify{host->window, header->head.controlId, code, column, value, record};
    return SendHeaderMessage(host, header, CTL_NOTIFY, header->head.controlId, reinterpret_cast<LPARAM>(&notify));
}

// An index outside the table, such as -1, appends. The request must not point into the header's
// own table, because growing may move it and the shift below overwrites entries. Growing comes
// first, so that a failure leaves the columns as they were.
int InsertHeaderColumn(ControlHost* host, ListHeaderCore* header, int32_t index, const HeaderColumn* request,
                       int quiet) {
    if (index < 0 || index > header->columnCount) index = header->columnCount;
    if (header->columnCount == header->columnCapacity && !GrowColumns(host, header)) return 0;
    HeaderColumn* slot = &header->columns[index];
    // Runs from the end so that each entry is moved before it is overwritten.
    for (int32_t i = header->columnCount; i > index; i--) header->columns[i] = header->columns[i - 1];
    *slot = *request;
    // The structure copy above took over the caller's text pointer; it is replaced by a copy that
    // the table may free later.
    slot->text = (request->mask & LHC_TEXT) ? CopyCaption(host, request->text) : nullptr;
    // The flag is cleared after the conversion, so that the pixel width is not taken for dialog
    // units again.
    if ((request->mask & LHC_FORMAT) && (request->format & LHF_DIALOGUNITS)) {
        if (request->mask & LHC_WIDTH) slot->width = slot->width * HorizontalDialogUnit() / 4;
        slot->format &= static_cast<uint16_t>(~LHF_DIALOGUNITS);
    }
    header->columnCount++;
    // A negative width asks for the rest of the header. In a horizontal header from 0 to 200 with
    // a border of 2 and columns of 60 and 40 before it, the start is 102, the right limit 198 and
    // the width 96. If nothing is left the width is 0.
    if ((slot->mask & LHC_WIDTH) && slot->width < 0) {
        int32_t right = header->head.rect.right - (HasHeaderBorder(header) ? HeaderBorderThickness() : 0);
        int32_t start = header->head.rect.left + (HasHeaderBorder(header) ? HeaderBorderThickness() : 0);
        for (int32_t i = 0; i < index; i++) start += header->columns[i].width;
        slot->width = right - start > 0 ? right - start : 0;
    }
    if (quiet) return 1;
    RedrawHeaderAxis(host, header, index, 0, slot->width, 1);
    return 1;
}

int DeleteHeaderColumn(ControlHost* host, ListHeaderCore* header, int32_t index) {
    HeaderColumn* column = ColumnAt(header, index);
    if (!column) return 0;
    // The copy keeps data and width at hand for the owner's message and the redraw, since closing
    // the gap overwrites the entry.
    HeaderColumn old = *column;
    if (old.text) PoolFree(old.text);
    AnnounceDroppedData(host, header, index, &old);
    header->columnCount--;
    for (int32_t i = index; i < header->columnCount; i++) header->columns[i] = header->columns[i + 1];
    if (old.width != 0) RedrawHeaderAxis(host, header, index, old.width, 0, 1);
    return 1;
}

// Changes only the fields named in the request's mask. The owner is asked first and any answer but
// 0 refuses the change. The caption is handled before the other fields because it alone can fail,
// so a failure leaves the column unchanged.
int SetHeaderColumn(ControlHost* host, ListHeaderCore* header, int32_t index, const HeaderColumn* request) {
    HeaderColumn* column = ColumnAt(header, index);
    if (!column) return 0;
    if (NotifyHeader(host, header, LHN_COLUMNCHANGING, index, 0, const_cast<HeaderColumn*>(request))) return 0;
    // The owner may have changed the columns while answering.
    column = ColumnAt(header, index);
    if (!column) return 0;
    const uint32_t mask = request->mask;
    bool repaint = false;
    if (mask & LHC_TEXT) {
        // The new caption is made before the old one is freed: the old one survives a lack of
        // memory, and a request may even pass the column's present text. An empty text is no
        // failure and removes the caption.
        char* copy = CopyCaption(host, request->text);
        if (!copy && request->text && request->text[0]) return 0;
        if (column->text) PoolFree(column->text);
        column->text = copy;
        column->mask |= LHC_TEXT;
        repaint |= (column->format & LHF_STRING) != 0;
    }
    if (mask & LHC_FORMAT) {
        // formatMask names the bits to clear before the new ones are added: format 5 with mask 3
        // and new bits 2 gives 4 | 2 = 6. A column that had no format yet takes only the bits
        // inside the mask.
        uint16_t format = (column->mask & LHC_FORMAT)
                              ? static_cast<uint16_t>((column->format & ~request->formatMask) | request->format)
                              : static_cast<uint16_t>(request->formatMask & request->format);
        repaint |= !(column->mask & LHC_FORMAT) || format != column->format;
        column->format = format;
        column->mask |= LHC_FORMAT;
    }
    if (mask & LHC_DATA) {
        // Must come before the assignment, as the owner is told the value that is about to be
        // lost.
        AnnounceDroppedData(host, header, index, column);
        column->itemData = request->itemData;
        column->mask |= LHC_DATA;
        repaint |= (column->format & LHF_OWNERDRAW) != 0;
    }
    int32_t oldWidth = column->width;
    bool widthChanged = false;
    if (mask & LHC_WIDTH) {
        int32_t width = request->width;
        if ((mask & LHC_FORMAT) && (request->format & LHF_DIALOGUNITS)) width = width * HorizontalDialogUnit() / 4;
        widthChanged = width != column->width;
        column->width = width;
        column->mask |= LHC_WIDTH;
    }
    if (mask & LHC_BITMAP) {
        // The old bitmap is deleted only if the column was marked as owning its bitmaps. This
        // method never sets that mark, so it stays as it was when the column was inserted.
        if (column->bitmap && (column->mask & LHC_OWNBITMAPS)) DeleteObject(column->bitmap);
        column->bitmap = request->bitmap;
        column->mask |= LHC_BITMAP;
        repaint |= (column->format & LHF_BITMAP) != 0;
    }
    if (mask & LHC_MASKBITMAP) {
        if (column->maskBitmap && (column->mask & LHC_OWNBITMAPS)) DeleteObject(column->maskBitmap);
        column->maskBitmap = request->maskBitmap;
        column->mask |= LHC_MASKBITMAP;
        repaint = true;
    }
    if (mask & LHC_BITMAPSIZE) {
        column->bitmapWidth = request->bitmapWidth;
        column->bitmapHeight = request->bitmapHeight;
        column->mask |= LHC_BITMAPSIZE;
    }
    // The owner now gets the stored column, not the request, and its answer is not used.
    NotifyHeader(host, header, LHN_COLUMNCHANGED, index, 0, column);
    // A new width moves the columns behind this one, so the redraw needs the old and the new
    // width; other changes stay within the column's own rectangle.
    if (widthChanged) {
        RedrawHeaderAxis(host, header, index, oldWidth, column->width, 0);
    } else if (repaint) {
        RECT rect;
        GetHeaderColumnRect(header, index, &rect);
        InvalidateRect(host->window, &rect, TRUE);
    }
    return 1;
}

int GetHeaderColumn(const ListHeaderCore* header, int32_t index, HeaderColumn* request) {
    if (index < 0 || index >= header->columnCount) return 0;
    const HeaderColumn& column = header->columns[index];
    const uint32_t mask = request->mask;
    // textMax counts the terminator: with 5, the caption "Total" comes back as "Tota". A column
    // without a caption gives an empty text.
    if ((mask & LHC_TEXT) && request->textMax >= 1 && request->text) {
        const char* caption = column.text ? column.text : "";
        int32_t n = 0;
        while (n < request->textMax - 1 && caption[n]) {
            request->text[n] = caption[n];
            n++;
        }
        request->text[n] = 0;
    }
    if (mask & LHC_WIDTH) {
        // The width has to be answered before the format, because request->format still holds the
        // caller's wish for dialog units and is overwritten below. With a base of 8, 80 pixels
        // give 80 * 4 / 8 = 40.
        request->width = column.width;
        if ((mask & LHC_FORMAT) && (request->format & LHF_DIALOGUNITS) && column.width)
            request->width = column.width * 4 / HorizontalDialogUnit();
    }
    if (mask & LHC_FORMAT) request->format = column.format;
    if (mask & LHC_DATA) request->itemData = column.itemData;
    if (mask & LHC_BITMAP) request->bitmap = column.bitmap;
    if (mask & LHC_MASKBITMAP) request->maskBitmap = column.maskBitmap;
    if (mask & LHC_BITMAPSIZE) {
        request->bitmapWidth = column.bitmapWidth;
        request->bitmapHeight = column.bitmapHeight;
    }
    return 1;
}

// Sets the offset along the header's own axis and returns the previous one. The value is taken as
// it is, so the caller keeps it within the range it wants.
int32_t SetListHeaderOffset(ControlHost* host, ListHeaderCore* header, int32_t offset) {
    const bool vertical = IsVerticalHeader(header);
    int32_t& current = vertical ? header->vOffset : header->hOffset;
    const int32_t old = current;
    if (offset == old) return old;
    RECT scroll = header->head.rect;
    if (HasHeaderBorder(header)) {
        const int32_t b = HeaderBorderThickness();
        if (vertical) {
            scroll.top += b;
            scroll.bottom -= b;
        } else {
            scroll.left += b;
            scroll.right -= b;
        }
    }
    // Stored before the window is updated, since painting during UpdateWindow must already see the
    // new offset.
    current = offset;
    // Going from 0 to 30 moves the content by -30, to the left or up. The same rectangle serves as
    // scroll and clip area, which keeps the border at both ends in place, and SW_INVALIDATE has
    // the uncovered strip painted.
    ScrollWindowEx(host->window, vertical ? 0 : old - offset, vertical ? old - offset : 0, &scroll, &scroll, nullptr,
                   nullptr, SW_INVALIDATE);
    UpdateWindow(host->window);
    return old;
}

ControlCore* CreateListHeaderCore(ControlHost* host, const char*, const RECT* rect, uintptr_t controlId, uint32_t style,
                                  ControlCore* ownerCore, HostCallback hostCallback) {
    auto* header = static_cast<ListHeaderCore*>(PoolAlloc(host->pool, sizeof(ListHeaderCore)));
    if (!header) return nullptr;
    *header = ListHeaderCore{};
    // The structure was cleared just before, so the table starts with no columns and no capacity,
    // and the first insertion allocates it. The font is set only if the host yields a context and
    // stays NULL otherwise.
    header->head = ControlCore{kItemListHeader, controlId, *rect, style, ownerCore, ListHeaderHandler, hostCallback};
    if (DrawingContext* context = GetHostContext(host)) {
        header->font = TheInterfaceFonts()->dialogFont;
        FontMetrics metrics = {};
        GetFontMetrics(context, header->font ? header->font : context->currentFont, &metrics);
        if (host->callDepth == 0) ReleaseHostContext(host);
    }
    return &header->head;
}

void FreeListHeaderCore(ControlCore* core, int free) {
    // Frees the address of head as the pool block, which requires head to stay the first member of
    // ListHeaderCore. With free 0 nothing happens.
    if (free) PoolFree(core);
}

int ListHeaderHandler(ControlHost* host, ControlCore* core, uint32_t message, WPARAM wParam, LPARAM lParam) {
    // The header keeps out of the host's call frame and draws with contexts of its own.
    return Dispatch(host, AsHeader(core), message, wParam, lParam);
}
