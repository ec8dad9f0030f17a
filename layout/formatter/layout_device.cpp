/*
 * Holds the one context that documents are laid out against and replaces it when the printer
 * changes. SetCurrentPrinter frees the fonts tied to the old context, drops it, makes a printer
 * context or else a memory context, and then rebuilds the font list and reformats the open
 * documents against the result. The order matters because fonts and documents refer to the
 * context. A device that is the reference context is left alone by DropLayoutDevice.
 */
#include "layout/formatter/layout_device.h"

#include "base/system/printer_list.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/view_hooks.h"
#include "document/model/view_list.h"
#include "layout/formatter/font_cache.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/object_layout.h"
#include "layout/formatter/view_layout_hooks.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/font_list.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/screen_metrics.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"

namespace {

constexpr int kLayoutResolution = 1200;
constexpr int kPrinterNameSize = 140;
// Before the reference context exists the layout device is a small memory
// context: it only measures.
constexpr int32_t kLayoutBitmapSize = 16;

DrawingContext* layoutDevice = nullptr;

void DropLayoutDevice() {
    if (!layoutDevice || layoutDevice == ReferenceContext()) return;
    // The font cache lets go of the context while it still exists; after the release it would hold
    // a dead one.
    DetachFontCacheFromDC(layoutDevice);
    ReleaseCreatedContext(layoutDevice);
    layoutDevice = nullptr;
}

}  // namespace

DrawingContext* LayoutDevice() { return layoutDevice; }

int SetCurrentPrinter(const char* printerText, int, int) {
    char name[kPrinterNameSize];
    if (!printerText) {
        GetDefaultPrinterName(name, sizeof name);
        printerText = name;
    }
    FreeScreenFonts(nullptr);
    DropLayoutDevice();
    int result = 0;
    layoutDevice = CreatePrinterContext(printerText);
    if (layoutDevice) {
        result = 1;
    } else {
        // The reference size is used only with a context and a positive width; otherwise the
        // bitmap is 16 by 16.
        const bool reference = ReferenceContext() && TheScreenMetrics().referenceWidth > 0;
        layoutDevice =
            CreateMemoryContext(ReferenceContext(), reference ? TheScreenMetrics().referenceWidth : kLayoutBitmapSize,
                                reference ? TheScreenMetrics().referenceHeight : kLayoutBitmapSize);
    }
    if (layoutDevice) SetContextLogicalResolution(layoutDevice, kLayoutResolution, kLayoutResolution, nullptr);
    FreeAppFontList();
    if (layoutDevice) EnumerateFonts(layoutDevice, nullptr, AddFontRecord, nullptr);
    SetIdleTargetWindow(TheProgramFacts()->frameWindow);
    // Every document moves to the new device, also those whose views come
    // after a view without a document: none may keep the released one.
    for (DocumentView* view = ViewListHead(); view; view = view->nextView) {
        Document* document = view->document;
        if (!document) continue;
        const bool held = AcquireViewContext(view) != nullptr;
        // Set before the reformatting, which selects its fonts in this context.
        document->fontContext = layoutDevice;
        ReformatDocument(document, view);
        // Released only when the acquisition above succeeded, so the two calls stay paired.
        if (held) ReleaseViewContext(view);
    }
    return result;
}

void ReleaseLayoutDevice() {
    FreeScreenFonts(nullptr);
    DropLayoutDevice();
}
