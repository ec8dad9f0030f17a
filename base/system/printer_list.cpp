// The printer list over the registry profile section "devices": one value per
// printer, its driver followed by the printer's ports, each after a comma.
#include "base/system/printer_list.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/settings/registry_profile.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kNamesStep = 256;
// EnumPrinterDevices gives up when the names are not settled at this buffer size.
constexpr int kNamesLimit = 32768;
constexpr int kValueSize = 200;

}  // namespace

// Cuts the text itself: "Laser,LPT1:" becomes "Laser" and "LPT1:". Both results point into text
// and live only as long as it does; without a comma they are left unset.
int SplitPrinterText(char* text, char** name, char** port) {
    char* comma = StrFindChar(text, ',');
    if (!comma) return 0;
    *comma = 0;
    *name = text;
    *port = comma + 1;
    return 1;
}

// Reads all names first, then each printer's value, and calls back once per port. The callback's
// result is ignored, so it cannot stop the listing.
int EnumPrinterDevices(PrinterCallback callback, void* user) {
    // The registry profile leaves out names that do not fit, so the list is
    // whole once a larger buffer no longer makes it longer.
    char* names = nullptr;
    int size = kNamesStep, previous = -1;
    for (;;) {
        char* grown = static_cast<char*>(MemRealloc(names, uint32_t(size)));
        if (!grown) {
            MemFree(names);
            return 0;
        }
        names = grown;
        int length = RegProfileGet("devices", nullptr, "", names, size);
        // previous starts at -1, so at least two sizes are tried: 100 characters at size 256 and
        // again 100 at 512 end the loop.
        if (length == previous && length < size - 2) break;
        if (size >= kNamesLimit) {
            MemFree(names);
            return 0;
        }
        previous = length;
        size += kNamesStep;
    }
    // The names lie one after the other, and an empty name ends them.
    for (const char* name = names; *name; name += StrLen(name) + 1) {
        char value[kValueSize];
        // The default begins with a comma because the driver comes first; a printer without a
        // value thus gets the port LPT1:.
        RegProfileGet("devices", name, ",LPT1:", value, sizeof value);
        const char* ports = StrFindChar(value, ',');
        // For the printer "Laser", the value "drv,LPT1:,COM1:" calls back with "Laser,LPT1:" and
        // "Laser,COM1:". The last port has no comma after it, so end is NULL and the loop stops.
        while (ports) {
            const char* port = ports + 1;
            const char* end = StrFindChar(port, ',');
            int length = end ? int(end - port) : StrLen(port);
            char portText[kValueSize];
            if (length > kValueSize - 1) length = kValueSize - 1;
            memcpy(portText, port, size_t(length));
            portText[length] = 0;
            char printer[kPrinterTextSize];
            FormatText(printer, sizeof printer, "%s,%s", name, portText);
            callback(printer, user);
            ports = end;
        }
    }
    MemFree(names);
    return 1;
}

// Splits a copy, since splitting writes into the text and the list must keep it whole.
int AddPrinterListEntry(const char* printerText, PrinterList* list) {
    char copy[kPrinterTextSize];
    StrCopyN(copy, printerText, sizeof copy - 1);
    copy[sizeof copy - 1] = 0;
    char *name, *port;
    if (!SplitPrinterText(copy, &name, &port)) return 1;
    if (StrCmpNoCase(name, "Rendering Subsystem") == 0) return 0;
    int length = StrLen(printerText) + 1;
    // The list changes only after the block has grown, so a failure leaves its entries and
    // counters as they were. "A,LPT1:" adds 8 bytes, terminator included.
    char* grown = static_cast<char*>(MemRealloc(list->entries, uint32_t(list->used + length)));
    if (!grown) return 1;
    list->entries = grown;
    memcpy(list->entries + list->used, printerText, size_t(length));
    list->used += length;
    list->count++;
    return 0;
}

// Walks over the texts before the position. The pointer leads into entries, so adding another
// printer or freeing the list can invalidate it.
const char* PrinterListText(const PrinterList* list, int position) {
    if (position < 0 || position >= list->count) return nullptr;
    const char* text = list->entries;
    for (int i = 0; i < position; i++) text += StrLen(text) + 1;
    return text;
}

// Resets the counters with the block, so the same list can be filled again; its dialog fields
// stay.
void FreePrinterList(PrinterList* list) {
    MemFree(list->entries);
    list->entries = nullptr;
    list->count = list->used = 0;
}

void SaveDefaultPrinter(const char* printerText) {
    ProfileSetString(ProfileTextNumber(kTextSectionPrinter), "winprn", printerText);
}

// Gives 1 although the text is empty, so a caller has to look at the text to know whether there is
// a name.
int GetDefaultPrinterName(char* buffer, int size) {
    if (buffer && size > 0) buffer[0] = 0;
    return 1;
}

// The zero entry size and count send GetPaperList to the resource file's list.
void* GetPrinterPaperList(const char*, int, int* count, int* entrySize) {
    if (count) *count = 0;
    if (entrySize) *entrySize = 0;
    return nullptr;
}

int QueryPrinterCapability() { return 1; }

int PrinterSelectionChanged(HWND, const char*) { return 0; }
