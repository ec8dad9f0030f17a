/*
 * Packs a text and an optional value into one allocated block and hands out pointers to its parts.
 * The block is a header, then the text area, then the value area, with offsets counted from the
 * end of the header. Part pointers lead into the block, so they last only until it is freed.
 */
#include "datasources/named_value.h"

#include "base/memory/allocator.h"
#include "base/text/strings.h"

namespace {

char* TextArea(NamedValue* value) { return reinterpret_cast<char*>(value + 1); }

}  // namespace

NamedValue* NewNamedValue(const char* text, int32_t size, const void* data, uint32_t dataLength, uint32_t kind) {
    // The text "abc" with size 10 takes 4 bytes; with size 3 it takes 3 and is cut to "ab". A size
    // below 1 counts as 1.
    uint32_t textSize = size > 0 ? static_cast<uint32_t>(size) : 1;
    if (text) {
        uint32_t needed = static_cast<uint32_t>(StrLen(text)) + 1;
        if (needed < textSize) textSize = needed;
    }
    uint32_t valueSize = data ? dataLength + 1 : 0;
    // Summed in 64 bits, so the limit is tested before the total is narrowed to 32.
    uint64_t total = sizeof(NamedValue) + static_cast<uint64_t>(textSize) + valueSize;
    if (total > kMaxMemRequest) return nullptr;
    auto* value = static_cast<NamedValue*>(MemAlloc(static_cast<uint32_t>(total)));
    if (!value) return nullptr;
    value->totalSize = static_cast<uint32_t>(total);
    value->textOffset = 0;
    value->valueOffset = textSize;
    value->valueSize = valueSize;
    value->kind = kind;
    char* area = TextArea(value);
    if (text) {
        uint32_t length = textSize - 1;
        for (uint32_t i = 0; i < length; ++i) area[i] = text[i];
        area[length] = 0;
    }
    if (data) {
        const auto* bytes = static_cast<const char*>(data);
        for (uint32_t i = 0; i < dataLength; ++i) area[textSize + i] = bytes[i];
    }
    return value;
}

char* GetNamedValuePart(NamedValue* value, int part) {
    static char noValue[1] = {0};
    if (!value) return nullptr;
    char* valueArea = value->valueSize ? TextArea(value) + value->valueOffset : noValue;
    switch (part) {
        case kValuePartText:
            return TextArea(value);
        case kValuePartValue:
            return valueArea;
        case kValuePartShown:
            return value->kind == kValueDate ? valueArea : TextArea(value);
        default:
            return nullptr;
    }
}
