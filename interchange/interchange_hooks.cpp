#include "interchange/interchange_hooks.h"

#include "editing/clipboard_render.h"
#include "interchange/rtf_writer/rtf_writer.h"

namespace {

int WriteClipboardRtf(Document* document, const char* path) {
    return WriteRtfDocument(document, path, kRtfModeOrdinary);
}

}  // namespace

void RegisterInterchangeHooks() { SetClipboardRtfHooks({WriteClipboardRtf}); }
