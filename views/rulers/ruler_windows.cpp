/*
 * Creates the record and window common to both rulers and handles the properties they share. The
 * record's address is kept in window long 0, where SetAnyRulerProperty finds it again; properties
 * it does not know go to the routine passed by the ruler. Whatever changes a value ends in one
 * invalidation of the window, and painting happens later.
 */
#include "views/rulers/ruler_windows.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "document/model/document_view.h"
#include "layout/painter/display_options.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "views/rulers/horizontal_ruler.h"
#include "views/rulers/ruler_drag.h"
#include "wince/api/user.h"

namespace {

RulerCommon* RecordOfWindow(HWND window) {
    return window ? reinterpret_cast<RulerCommon*>(GetWindowLongPtrW(window, 0)) : nullptr;
}

void Rescale(RulerCommon* r, int32_t pixelsPerInch) {
    // Depends on zoom, resolution and the unit setting, so it must run again when one of them
    // changes.
    const RulerScale scale = ComputeRulerScale(r->zoom, pixelsPerInch, MetricUnits());
    r->subdivisions = scale.subdivisions;
    r->labelInterval = scale.labelInterval;
}

}  // namespace

RulerCommon* CreateRulerRecord(const char* windowClass, uint32_t size, HWND frame, HWND owner, DocumentView* view,
                               int32_t pixelsPerInch) {
    auto* r = static_cast<RulerCommon*>(MemAlloc(size));
    if (!r) return nullptr;
    // size covers the derived record, whose own fields also start at zero; RulerCommon must be its
    // beginning.
    std::memset(static_cast<void*>(r), 0, size);
    r->window =
        CreateAppWindow(windowClass, "", WS_CHILD, 0, 0, 1, 1, frame, nullptr, TheProgramFacts()->instance, nullptr);
    if (!r->window) {
        MemFree(r);
        return nullptr;
    }
    r->owner = owner;
    r->view = view;
    r->zoom = kZoomActualSize;
    Rescale(r, pixelsPerInch);
    // Stored once the record is complete. Messages sent during window creation therefore find a
    // null record.
    SetWindowLongPtrW(r->window, 0, reinterpret_cast<LONG_PTR>(r));
    return r;
}

// Shows without asking the frame for a new layout, unlike ShowRulerWindow.
HWND ShowRulerByOption(RulerCommon* r, uint32_t viewOption) {
    if (TheDisplayOptions()->viewOptions & viewOption) {
        r->shown = 1;
        ShowWindow(r->window, SW_SHOWNOACTIVATE);
    }
    return r->window;
}

int32_t SetAnyRulerProperty(HWND window, int property, int32_t value, intptr_t extra, int32_t pixelsPerInch,
                            int32_t thickness, RulerPropertyRoutine own) {
    RulerCommon* r = RecordOfWindow(window);
    if (!r) return 0;
    int changed = 0;
    switch (property) {
        case kRulerZoom:
            // The assignment comes first so that the zoom is stored in either case; a nonzero
            // extra forces rescaling at an unchanged zoom.
            changed = AssignRulerValue(&r->zoom, value) || extra;
            if (changed) Rescale(r, pixelsPerInch);
            break;
        case kRulerObjectMode:
            changed = AssignRulerValue(&r->objectMode, value);
            break;
        case kRulerShow:
            // Returns at once, as showing needs no separate invalidation here.
            ShowRulerWindow(window, r->owner, &r->shown, value);
            return 0;
        case kRulerIsShown:
            return r->shown;
        case kRulerExtent:
            return r->shown ? thickness : 0;
        case kRulerRedraw:
            changed = 1;
            break;
        default:
            changed = own(r, property, value, extra);
            break;
    }
    if (changed) InvalidateRect(window, nullptr, FALSE);
    return 0;
}

int AssignRulerValue(int32_t* field, int32_t value) {
    if (*field == value) return 0;
    *field = value;
    return 1;
}

void ShowRulerWindow(HWND window, HWND owner, int32_t* shown, int32_t value) {
    *shown = value ? 1 : 0;
    // The ruler appears without taking the activation from the current window.
    ShowWindow(window, value ? SW_SHOWNOACTIVATE : SW_HIDE);
    // The frame lays its children out again around the ruler that came or went.
    if (HWND frame = owner ? GetParent(owner) : nullptr) SendMessageW(frame, kRelayoutFrameMessage, 0, 0);
}
