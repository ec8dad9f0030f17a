#include "interchange/interchange_hooks.h"

#include "editing/clipboard/clipboard_render.h"
#include "interchange/rtf_writer/rtf_writer.h"

namespace {

int WriteClipboardRtf(Document* document, const char* path, uint32_t* failureText) {
    return WriteRtfDocument(document, path, kRtfModeOrdinary, failureText);
}

}  // namespace

void RegisterInterchangeHooks() { SetClipboardRtfHooks({WriteClipboardRtf}); }
