// The clipboard as byte streams: a reader over the block the clipboard holds
// for one format, or a writer that collects bytes and hands its block to the
// clipboard when it is closed. The main frame window owns the clipboard.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct ClipboardStream {
    uint32_t format;
    uint32_t readOnly;  // 1 reader, 0 writer
    uint32_t position;
    uint32_t length;  // a reader's size; a writer's highest position written
    HLOCAL block;     // a reader's belongs to the clipboard
    BYTE* data;
};

constexpr int32_t kMaxClipboardSeek = 64999;

BOOL OpenClipboardForApp();
BOOL CloseClipboardForApp();
BOOL EmptyClipboardForApp();
bool IsClipboardFormatReady(uint32_t format);
HWND GetClipboardOwnerWindow();
UINT RegisterAppClipboardFormat(const char* name);
// Offers the format; the data is rendered later on request. 1 or 0.
int AnnounceClipboardFormat(uint32_t format);

ClipboardStream* OpenClipboardReader(uint32_t format);
ClipboardStream* CreateClipboardWriter(uint32_t format);
int32_t WriteClipboardBytes(ClipboardStream* stream, const void* bytes, uint32_t count);
// Makes room for count bytes at once when the writer knows how much is
// coming; 1, or 0 when there is no memory for it (writing may still go on).
int ReserveClipboardBytes(ClipboardStream* stream, uint32_t count);
int PutClipboardByte(ClipboardStream* stream, int byte);
int32_t ReadClipboardBytes(ClipboardStream* stream, void* out, uint32_t count);
int GetClipboardByte(ClipboardStream* stream);
int32_t SeekClipboardStream(ClipboardStream* stream, int32_t offset, int origin);
// A writer hands its block (none when nothing was written) to the clipboard:
// 1 when the clipboard took it, 0 when not. A reader gives 1. Frees the stream.
int CloseClipboardStream(ClipboardStream* stream);

// Puts count bytes of 8-bit text on the clipboard as CF_TEXT with a
// terminator, and as UTF-16 when that writer can be made; the clipboard is
// opened, emptied and closed. 1, or 0 when the clipboard cannot be opened or
// the CF_TEXT writer fails.
int CopyTextToClipboard(const char* text, uint32_t count);
