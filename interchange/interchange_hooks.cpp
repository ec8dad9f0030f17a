/*
 * Lets the clipboard reach the RTF writer through a registered function.
 */
#include "interchange/interchange_hooks.h"

#include "editing/clipboard/clipboard_render.h"
#include "interchange/rtf_writer/rtf_writer.h"

void RegisterInterchangeHooks() { SetClipboardRtfHooks({WriteRtfScratchFile}); }
